#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "screens/account/MyAppTabBarController.h"
#include "ui/MyWindow.h"

namespace curavia {

class MyApplicationStateWatcher;

// Which cloud the app talks to: the embedded one by default, the hosted project of a configuration
// file (google-services.json or GoogleService-Info.plist), or a dev server by address.
struct MyLaunchOptions {
    std::optional<QString> firebaseConfigFile;
    std::optional<QString> cloudUrl;
    // The launch screen's pause; the tour and the self-test skip it.
    bool pause = true;
};

// The application delegate: the launch sequence, the window and its root screen, and the answers
// to the life-cycle events.
class MyAppDelegate : public QObject {
    Q_OBJECT

  public:
    static MyAppDelegate* instance();

    // Runs the launch sequence; answers false when the cloud backend could not be set up.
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

    // Installs the cloud adapters the options name.
    static bool configureCloud(const MyLaunchOptions& options);

  private:
    std::unique_ptr<MyWindow> window_;
    QPointer<MyAppTabBarController> mainViewController_;
    MyApplicationStateWatcher* stateWatcher_ = nullptr;
    unsigned backgroundTaskId_ = 0;
    unsigned nextBackgroundTaskId_ = 1;
};

}  // namespace curavia
