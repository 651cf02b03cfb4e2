#include "ui/MyTour.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include "ui/MySnapshot.h"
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

bool MyTour::snap(const QString& name) {
    settle();
    const auto result = MySnapshot::render(engine_, window_);
    warnings_ << result.warnings;
    for (const auto& finding : result.accessibility) accessibility_ << name + QStringLiteral(": ") + finding;
    const QString file = QDir(folder_).filePath(
        QStringLiteral("%1-%2.png").arg(files_.size() + 1, 2, 10, QLatin1Char('0')).arg(name));
    if (result.image.isNull() || !result.image.save(file, "PNG")) return false;
    files_ << file;
    return true;
}

}  // namespace curavia
