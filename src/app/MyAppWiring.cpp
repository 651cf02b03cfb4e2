/*
 * Connects the app to its platform: desktop adapters for the device ports, one cloud backend, the
 * notification answer path and the start of the services. installCloud picks a dev server address
 * first, then a configuration file, and falls back to the embedded cloud. Answers to local
 * notifications flow from the scheduler to answerNotification, which offers each to the therapy
 * engine first and otherwise opens the tab bar on the therapy it is about.
 */
#include "app/MyAppWiring.h"

#include <memory>

#include "account/MyApp.h"
#include "app/MyAppTabBarController.h"
#include "core/MyDateFormatter.h"
#include "core/MyPaths.h"
#include "core/MyUtils.h"
#include "data/MyAdminManager.h"
#include "data/MyDataManager.h"
#include "data/MyServiceHooks.h"
#include "platform/MyLocalNotifications.h"
#include "platform/MyPlatform.h"
#include "platform/desktop/MyDesktopBrowser.h"
#include "platform/desktop/MyDesktopMailComposer.h"
#include "platform/desktop/MyDesktopNotificationScheduler.h"
#include "platform/desktop/MyKeychainSecretStore.h"
#include "platform/desktop/MySettingsPreferences.h"
#include "platform/embedded/MyEmbeddedAuthService.h"
#include "platform/embedded/MyEmbeddedCloud.h"
#include "platform/embedded/MyEmbeddedMessaging.h"
#include "platform/embedded/MyEmbeddedRealtimeDatabase.h"
#include "platform/firebase/MyFirebaseBackend.h"
#include "screens/account/MyAccountLayouts.h"
#include "screens/catalogue/MyCatalogueLayouts.h"
#include "screens/episodes/MyEpisodeLayouts.h"
#include "screens/export/MyExportLayouts.h"
#include "screens/patient/MyPatientLayouts.h"
#include "screens/therapy/MyTherapyLayouts.h"
#include "therapy/MyTherapyManager.h"
#include "ui/MyLayoutMakers.h"
#include "ui/MyTextSize.h"
#include "ui/MyWindow.h"

namespace curavia {

namespace {
bool installEmbedded() {
    auto cloud = MyEmbeddedCloud::open(MyPaths::appDataDirectory(), MyAppWiring::embeddedCloudSettings());
    if (!cloud) return false;
    // The database is given the same auth object, so it acts for whoever that service has signed
    // in.
    auto auth = std::make_shared<MyEmbeddedAuthService>(cloud);
    MyPlatform::setAuth(auth);
    MyPlatform::setDatabase(std::make_shared<MyEmbeddedRealtimeDatabase>(cloud, auth));
    MyPlatform::setMessaging(std::make_shared<MyEmbeddedMessaging>(cloud));
    MyUtils::log("Cloud: embedded, in " + MyPaths::appDataDirectory().string());
    return true;
}

// Logs the error's description when one is set, else a general message; only an installed backend
// answers true.
bool installFirebase(std::optional<MyFirebaseConfig> config, MyOptionalError error) {
    if (!config) {
        MyUtils::log("Error: " + (error ? error->description : std::string("no cloud configuration")));
        return false;
    }
    auto backend = MyFirebaseBackend::make(*config, {}, error);
    if (!backend) {
        MyUtils::log("Error: " + (error ? error->description : std::string("the cloud could not be set up")));
        return false;
    }
    backend->install();
    return true;
}
}  // namespace

void MyAppWiring::answerNotification(const MyNotificationResponse& response) {
    // "Taken" and "Snooze" are the engine's; a tap on the body opens what it is about.
    if (MyTherapyManager::instance().answerReminder(response)) return;
    // Only a tap on the body goes on from here; other action identifiers the engine did not take
    // are dropped.
    if (response.actionIdentifier != kNotificationDefaultAction) return;
    // Three kinds qualify: userInfo holds the therapy key, the identifier begins with
    // "therapy-summary_" (rfind at 0 is a prefix test), or it equals the reminder category
    // followed by "-missed".
    const bool aboutTherapies = response.userInfo.count(kReminderTherapyKey) ||
                                response.identifier.rfind("therapy-summary_", 0) == 0 ||
                                response.identifier == std::string(kReminderCategory) + "-missed";
    if (!aboutTherapies) return;
    // Dropped when no tab bar is shown.
    if (MyAppTabBarController* tabs = MyAppTabBarController::shown()) tabs->openFromNotification(response);
}

MyEmbeddedCloudSettings MyAppWiring::embeddedCloudSettings() {
    MyEmbeddedCloudSettings settings;
    // The one channel to the patient the device has; the code is in no log and in no file beyond
    // the notification's own pending request.
    settings.deliverPasswordReset = [](const MyPasswordResetCode& reset) {
        // The code and its expiry, formatted as HH:mm (14:05, say), are the two arguments of the
        // localized body.
        MyLocalNotifications::showNow("strlocPasswordResetNotificationTitle",
                                      "strlocPasswordResetNotificationBody", "password-reset",
                                      {reset.code, MyDateFormatter::format(reset.expiry, "HH:mm")});
    };
    return settings;
}

void MyAppWiring::installDeviceAdapters() {
    MyPlatform::setPreferences(std::make_shared<MySettingsPreferences>());
    MyPlatform::setSecrets(std::make_shared<MyKeychainSecretStore>());
    auto notifications = std::make_shared<MyDesktopNotificationScheduler>(
        MyPaths::appDataDirectory() / MyDesktopNotificationScheduler::kFileName);
    // Without a desktop notification service a due reminder shows as a banner over the app, with
    // the same answers.
    notifications->setInAppPresenter([](const MyDesktopNotificationScheduler::InAppNotification& shown) {
        // With no key window the banner is not shown and the reminder goes unanswered here.
        MyWindow* window = MyWindow::keyWindow();
        if (!window) return;
        QStringList labels;
        for (const auto& action : shown.actions) labels << action.second;
        window->showBanner(shown.title, shown.body, labels,
                           [actions = shown.actions, respond = shown.respond](int action) {
                               // A negative index is a tap on the banner's body; others pick an
                               // action by position, so with two actions 1 answers the second's
                               // identifier and 2 answers nothing.
                               if (action < 0)
                                   respond(kNotificationDefaultAction);
                               else if (std::size_t(action) < actions.size())
                                   respond(actions[std::size_t(action)].first);
                           });
    });
    // The reminder categories and the response handler are set on the scheduler before it becomes
    // the platform's.
    notifications->setNotificationCategories(MyTherapyManager::reminderCategories());
    notifications->setResponseHandler(answerNotification);
    MyPlatform::setLocalNotifications(notifications);
    MyPlatform::setBrowser(std::make_shared<MyDesktopBrowser>());
    MyPlatform::setMailComposer(std::make_shared<MyDesktopMailComposer>(MyPaths::documentsDirectory()));
}

bool MyAppWiring::installCloud(const MyLaunchOptions& options) {
    // A dev server address wins even when a configuration file is given as well.
    if (options.cloudUrl) {
        MyFirebaseConfig config;
        // The dev server is reached with this fixed key and project id; no configuration file is
        // read.
        config.apiKey = "dev-key";
        config.projectId = "demo-curavia";
        config.devServerUrl = options.cloudUrl->toStdString();
        MyUtils::log("Cloud: dev server at " + *config.devServerUrl);
        return installFirebase(config, std::nullopt);
    }
    if (options.firebaseConfigFile) {
        MyOptionalError error;
        auto config = MyFirebaseConfig::fromFile(options.firebaseConfigFile->toStdString(), error);
        // Values from the environment are applied only to a configuration that loaded.
        if (config) config->applyEnvironment();
        if (config) MyUtils::log("Cloud: Firebase project " + config->projectId);
        return installFirebase(std::move(config), error);
    }
    return installEmbedded();
}

void MyAppWiring::startServices() {
    // QML modules and hooks come first, then the text size, the app's configuration and the data
    // manager; the device adapters and the cloud must already be installed.
    registerQmlModules();
    MyServiceHooks::install();
    // The patient's text size, or the platform's, before the first screen is drawn.
    MyTextSize::instance().restore();
    MyApp::configure();
    MyDataManager::instance().initialize();
    // Exports are patients' data: none is kept longer than a day.
    MyAdminManager::removeOldExports();
}

void MyAppWiring::registerQmlModules() {
    registerAccountQml();
    registerCatalogueQml();
    registerEpisodesQml();
    registerExportQml();
    registerPatientQml();
    registerTherapyQml();
}

void MyAppWiring::addLayoutMakers() {
    addAccountLayoutMakers();
    addCatalogueLayoutMakers();
    addEpisodeLayoutMakers();
    addExportLayoutMakers();
    addPatientLayoutMakers();
    addTherapyLayoutMakers();
    // The tab bar gets a plain maker under its class name, beside the screen rooms' makers.
    MyLayoutMakers::addPlain<MyAppTabBarController>("MyAppTabBarController");
}

}  // namespace curavia
