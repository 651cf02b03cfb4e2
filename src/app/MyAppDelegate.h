#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "app/MyAppTabBarController.h"
#include "app/MyAppWiring.h"
#include "ui/MyWindow.h"

namespace curavia {

class MyApplicationStateWatcher;

// The application delegate: the launch sequence, the window and its root screen, and the answers
// to the life-cycle events.
class MyAppDelegate : public QObject {
    Q_OBJECT

  public:
    static MyAppDelegate* instance();

    // Runs the launch sequence: the cloud backend, the services, the window with the tab bar; answers
    // false when the backend could not be set up. The device adapters are installed before.
    bool didFinishLaunching(const MyLaunchOptions& options);

    void applicationWillResignActive();
    void stopBackgroundTask();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground() {}
    void applicationDidBecomeActive();
    void applicationWillTerminate();
    void messagingDidReceiveRegistrationToken(const std::string& token);

    void setWindowColor();
    void resetWindowColor();

    MyWindow* window() const { return window_.get(); }
    MyAppTabBarController* mainViewController() const { return mainViewController_; }
    unsigned backgroundTaskId() const { return backgroundTaskId_; }

  private:
    std::unique_ptr<MyWindow> window_;
    QPointer<MyAppTabBarController> mainViewController_;
    MyApplicationStateWatcher* stateWatcher_ = nullptr;
    unsigned backgroundTaskId_ = 0;
    unsigned nextBackgroundTaskId_ = 1;
};

}  // namespace curavia
