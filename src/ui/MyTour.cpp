#include "ui/MyTour.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include "ui/MySnapshot.h"
#include "ui/MyTextSize.h"
#include "ui/MyWindow.h"

namespace curavia {

MyTour::MyTour(QQmlEngine& engine, MyWindow& window, const QString& folder)
    : engine_(engine), window_(window), folder_(folder) {
    QDir().mkpath(folder_);
}

void MyTour::settle() {
    // Work queued on the main queue runs on the event loop; a few quiet turns mean the app is idle.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 400) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

namespace {
// The narrow phone of the checks, in points.
constexpr double kNarrowWidth = 360;
// The corner every screen must still work in: the largest font scale a platform reports, on the
// narrowest phone.
constexpr double kNarrowestWidth = 320;
}  // namespace

MySnapshot::Result MyTour::renderAt(double scale, double width) {
    // The components read the scale and the window's width when drawn; both go back afterwards.
    MyTextSize& textSize = MyTextSize::instance();
    const QSizeF size = window_.size();
    textSize.applyCheckScale(scale);
    window_.setSize(QSizeF(width, size.height()));
    auto result = MySnapshot::render(engine_, window_);
    window_.setSize(size);
    textSize.endCheckScale();
    return result;
}

bool MyTour::snap(const QString& name) {
    settle();
    const QString stem = QStringLiteral("%1-%2").arg(++shots_, 2, 10, QLatin1Char('0')).arg(name);
    const auto save = [this](const MySnapshot::Result& result, const QString& picture, QStringList& cut) {
        warnings_ << result.warnings;
        for (const auto& finding : result.accessibility)
            accessibility_ << picture + QStringLiteral(": ") + finding;
        for (const auto& text : result.truncated) cut << picture + QStringLiteral(": ") + text;
        const QString file = QDir(folder_).filePath(picture + QStringLiteral(".png"));
        if (result.image.isNull() || !result.image.save(file, "PNG")) return false;
        files_ << file;
        return true;
    };
    // As the patient sees it: a text cut here is cut at the larger sizes too, where it is counted.
    QStringList seen;
    const auto asSeen = MySnapshot::render(engine_, window_);
    for (const auto& shown : asSeen.shown)
        if (const QStringList words = language_.strangeWords(shown.text); !words.isEmpty())
            foreignTexts_ << QStringLiteral("%1: \"%2\" in %3: %4")
                                 .arg(stem, shown.text.left(60), shown.place,
                                      words.join(QStringLiteral(", ")));
    bool ok = save(asSeen, stem, seen);
    const double width = window_.size().width();
    ok = save(renderAt(MyTextSize::scaleOf(MyTextSize::ExtraLarge), width), stem + QStringLiteral("-large"),
              truncations_) &&
         ok;
    ok = save(renderAt(MyTextSize::instance().scale(), kNarrowWidth), stem + QStringLiteral("-narrow"),
              narrowTruncations_) &&
         ok;
    return save(renderAt(MyTextSize::kLargestScale, kNarrowestWidth), stem + QStringLiteral("-largest"),
                truncations_) &&
           ok;
}

}  // namespace curavia
