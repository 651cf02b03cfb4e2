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
}  // namespace

bool MyTour::snap(const QString& name) {
    settle();
    const QString stem = QStringLiteral("%1-%2").arg(++shots_, 2, 10, QLatin1Char('0')).arg(name);
    const auto save = [this](const MySnapshot::Result& result, const QString& picture) {
        warnings_ << result.warnings;
        for (const auto& finding : result.accessibility)
            accessibility_ << picture + QStringLiteral(": ") + finding;
        const QString file = QDir(folder_).filePath(picture + QStringLiteral(".png"));
        if (result.image.isNull() || !result.image.save(file, "PNG")) return false;
        files_ << file;
        return true;
    };
    bool ok = save(MySnapshot::render(engine_, window_), stem);

    // The same screen at the largest text size: the components read the scale when drawn.
    MyTextSize& textSize = MyTextSize::instance();
    const MyTextSize::Choice chosen = textSize.choice();
    textSize.apply(MyTextSize::ExtraLarge);
    const auto large = MySnapshot::render(engine_, window_);
    textSize.apply(chosen);
    for (const auto& text : large.truncated) truncations_ << stem + QStringLiteral("-large: ") + text;
    ok = save(large, stem + QStringLiteral("-large")) && ok;

    const QSizeF size = window_.size();
    window_.setSize(QSizeF(kNarrowWidth, size.height()));
    const auto narrow = MySnapshot::render(engine_, window_);
    window_.setSize(size);
    for (const auto& text : narrow.truncated) narrowTruncations_ << stem + QStringLiteral("-narrow: ") + text;
    return save(narrow, stem + QStringLiteral("-narrow")) && ok;
}

}  // namespace curavia
