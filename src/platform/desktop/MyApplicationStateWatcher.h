#pragma once

#include <QObject>
#include <functional>

namespace curavia {

// The app's life-cycle events, told from Qt's application state: active, resigning active, in the
// background, back in the foreground, terminating.
class MyApplicationStateWatcher : public QObject {
    Q_OBJECT

  public:
    struct Handlers {
        std::function<void()> willResignActive;
        std::function<void()> didEnterBackground;
        std::function<void()> willEnterForeground;
        std::function<void()> didBecomeActive;
        std::function<void()> willTerminate;
    };

    // Watches the running QGuiApplication, when there is one.
    explicit MyApplicationStateWatcher(Handlers handlers, QObject* parent = nullptr);

    // One change of Qt's state, as the application reports it.
    void stateChanged(Qt::ApplicationState state);

  private:
    void call(const std::function<void()>& handler) const {
        if (handler) handler();
    }
    Handlers handlers_;
    Qt::ApplicationState state_ = Qt::ApplicationInactive;
    bool background_ = false;
};

}  // namespace curavia
