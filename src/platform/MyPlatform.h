#pragma once

#include <memory>

namespace curavia {

class MyLocalNotificationScheduler;
class MyAuthService;
class MyRealtimeDatabase;
class MyMessaging;
class MyPreferences;
class MySecretStore;
class MyBrowser;
class MyMailComposer;

// Where the adapters of the device and cloud services are installed. The core only calls the
// ports; src/app (or a test) installs the adapters at start. An empty slot means the service is
// not available, and callers then do nothing.
class MyPlatform {
  public:
    static std::shared_ptr<MyLocalNotificationScheduler> localNotifications();
    static void setLocalNotifications(std::shared_ptr<MyLocalNotificationScheduler> scheduler);

    static std::shared_ptr<MyAuthService> auth();
    static void setAuth(std::shared_ptr<MyAuthService> auth);

    static std::shared_ptr<MyRealtimeDatabase> database();
    static void setDatabase(std::shared_ptr<MyRealtimeDatabase> database);

    static std::shared_ptr<MyMessaging> messaging();
    static void setMessaging(std::shared_ptr<MyMessaging> messaging);

    static std::shared_ptr<MyPreferences> preferences();
    static void setPreferences(std::shared_ptr<MyPreferences> preferences);

    static std::shared_ptr<MySecretStore> secrets();
    static void setSecrets(std::shared_ptr<MySecretStore> secrets);

    static std::shared_ptr<MyBrowser> browser();
    static void setBrowser(std::shared_ptr<MyBrowser> browser);

    static std::shared_ptr<MyMailComposer> mailComposer();
    static void setMailComposer(std::shared_ptr<MyMailComposer> composer);
};

}  // namespace curavia
