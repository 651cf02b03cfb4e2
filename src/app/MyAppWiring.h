#pragma once

#include <QString>
#include <optional>

#include "platform/MyLocalNotificationScheduler.h"
#include "platform/embedded/MyEmbeddedCloud.h"

namespace curavia {

// Which cloud the app talks to: the embedded one by default, the hosted project of a configuration
// file (google-services.json or GoogleService-Info.plist), or a dev server by address.
struct MyLaunchOptions {
    std::optional<QString> firebaseConfigFile;
    std::optional<QString> cloudUrl;
};

// The one place that wires the app: the adapters of the ports, the cloud backend, the hooks of the
// lower rooms and the services' start. The tab bar makes its roots and their routes through
// MyAppTabRoots, beside this.
class MyAppWiring {
  public:
    // The desktop adapters of the device services: preferences, secret store, local notifications,
    // browser and mail composer.
    static void installDeviceAdapters();
    // The embedded cloud's settings in the app: its reset codes reach the patient as a notification
    // of this device.
    static MyEmbeddedCloudSettings embeddedCloudSettings();
    // The cloud adapters the options name; false when the backend could not be set up.
    static bool installCloud(const MyLaunchOptions& options);
    // Installs the hooks of the lower rooms and the screen rooms' QML modules, then starts the services:
    // network, push and login, then the data manager with the shipped catalogue. The adapters come first.
    static void startServices();
    // Keeps every screen room's QML module in the program (each room's register<Room>Qml).
    static void registerQmlModules();
    // The patient's answer to a notification: "Taken" and "Snooze" go to the therapy engine, a tap
    // on a reminder's body opens its diary, on the morning summary the therapies list.
    static void answerNotification(const MyNotificationResponse& response);
    // The makers of every layout's class (the self-test): each screen room's, and the tab bar's.
    static void addLayoutMakers();
};

}  // namespace curavia
