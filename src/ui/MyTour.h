#pragma once

#include <QString>
#include <QStringList>

class QQmlEngine;

namespace curavia {

class MyWindow;

// The tour: screenshots of every screen, taken offscreen while steps drive the app's screens the
// way a patient would. Each room offers a step function `void run<Room>Tour(MyTour&)` that the app
// calls in order; a step moves the screens and calls snap().
class MyTour {
  public:
    MyTour(QQmlEngine& engine, MyWindow& window, const QString& folder);

    // Lets pending work and events run, then saves what the window shows as "<NN>-<name>.png".
    // Answers false when the picture could not be written.
    bool snap(const QString& name);
    // Runs pending events and main-queue work until the app is idle (bounded).
    void settle();

    MyWindow& window() { return window_; }
    QQmlEngine& engine() { return engine_; }
    // QML warnings met while drawing, what the accessibility audit found on each picture, and the
    // pictures written.
    const QStringList& warnings() const { return warnings_; }
    const QStringList& accessibility() const { return accessibility_; }
    const QStringList& files() const { return files_; }

  private:
    QQmlEngine& engine_;
    MyWindow& window_;
    QString folder_;
    QStringList warnings_;
    QStringList accessibility_;
    QStringList files_;
};

}  // namespace curavia
