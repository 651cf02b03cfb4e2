/*
 * Launches the app in a fixed order: the cloud backend first, then the messaging token handler,
 * the services and the push permission, then the window with the tab bar. The tab bar is then told
 * once that nobody is signed in, so it presents the sign-in screen. A state watcher turns the
 * desktop's life-cycle changes into the delegate's methods, which save the local store when the
 * app goes to the background and when it quits. The shared delegate is made on first demand and
 * replaced by the one that runs the launch.
 */
#include "app/MyAppDelegate.h"

#include <mutex>

#include "account/MyApp.h"
#include "account/MyPushManager.h"
#include "app/MyAppTabBarController.h"
#include "app/MyAppWiring.h"
#include "core/MyNotificationCenter.h"
#include "core/MyPaths.h"
#include "core/MyUtils.h"
#include "platform/MyMessaging.h"
#include "platform/MyPlatform.h"
#include "platform/desktop/MyApplicationStateWatcher.h"
#include "store/MyCoreDataManager.h"
#include "ui/MyQt.h"

namespace curavia {

namespace {
std::mutex instanceMutex;
MyAppDelegate* sharedDelegate = nullptr;

// A registration token identifies the installation to the push service: only its end is logged.
std::string shortened(const std::string& token) {
    // Example: the token "abcdefghij" is logged as "...efghij". A token of six characters or fewer
    // shows nothing of itself.
    return token.size() <= 6 ? std::string("<redacted>") : "..." + token.substr(token.size() - 6);
}
}  // namespace

MyAppDelegate* MyAppDelegate::instance() {
    std::lock_guard lock(instanceMutex);
    if (!sharedDelegate) sharedDelegate = new MyAppDelegate();
    return sharedDelegate;
}

bool MyAppDelegate::didFinishLaunching(const MyLaunchOptions& options) {
    MyUtils::logCurrentMethod("MyAppDelegate:didFinishLaunching");
    {
        std::lock_guard lock(instanceMutex);
        sharedDelegate = this;
    }
    window_ = std::make_unique<MyWindow>();

    // When the backend cannot be set up, nothing else starts and the window is never shown.
    if (!MyAppWiring::installCloud(options)) return false;
    if (const auto messaging = MyPlatform::messaging()) {
        messaging->setTokenHandler([](const std::string& token) {
            // The handler goes through instance() rather than capturing this, so it reaches
            // whichever delegate is shared when a token arrives.
            MyAppDelegate::instance()->messagingDidReceiveRegistrationToken(token);
        });
    }
    MyAppWiring::startServices();
    MyApp::pushManager().registerForPushNotification();

    auto* tabBar = new MyAppTabBarController(this);
    mainViewController_ = tabBar;
    window_->setRootViewController(tabBar);
    // The tab bar loads with the window, so it observes the event before it is posted.
    tabBar->loadViewIfNeeded();
    // The app starts signed out, and the tab bar's observer answers this by presenting the sign-in
    // screen.
    MyNotificationCenter::instance().post("EVENT_LOGGED_OUT");

    window_->setTintColor(MyQt::toQColor(MyUtils::colorFromHexString("#009fe3")));
    window_->setBackgroundColor(Qt::white);
    window_->makeKeyAndVisible();
    MyCoreDataManager::instance();

    stateWatcher_ = new MyApplicationStateWatcher(
        {[this] { applicationWillResignActive(); }, [this] { applicationDidEnterBackground(); },
         [this] { applicationWillEnterForeground(); }, [this] { applicationDidBecomeActive(); },
         [this] { applicationWillTerminate(); }},
        this);
    return true;
}

void MyAppDelegate::applicationWillResignActive() {
    // A desktop app keeps running in the background; the id only pairs the begin with its end.
    backgroundTaskId_ = nextBackgroundTaskId_++;
}

void MyAppDelegate::stopBackgroundTask() {
    backgroundTaskId_ = 0;
}

void MyAppDelegate::applicationDidEnterBackground() {
    MyCoreDataManager::instance().save();
}

void MyAppDelegate::applicationDidBecomeActive() {
    // A desktop has no badge to clear.
    stopBackgroundTask();
}

void MyAppDelegate::applicationWillTerminate() {
    MyCoreDataManager::instance().save();
}

void MyAppDelegate::messagingDidReceiveRegistrationToken(const std::string& token) {
    MyUtils::log("FCM registration token: " + shortened(token));
    // Observers receive the full token; only the log gets the shortened one.
    MyNotificationCenter::instance().post("FCMToken", {{"token", token}});
    MyApp::pushManager().initializePushToken(token);
}

void MyAppDelegate::setWindowColor() {
    if (window_) window_->setTintColor(Qt::white);
}

void MyAppDelegate::resetWindowColor() {
    if (window_) window_->setTintColor(Qt::black);
}

}  // namespace curavia
