#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "MyFakeCloud.h"
#include "core/MyDispatch.h"
#include "platform/MyMemoryPreferences.h"
#include "platform/MyMemorySecretStore.h"
#include "platform/MyRecordingNotificationScheduler.h"

namespace curavia::test {

// Everything a test of the services or the screens needs around it, usable from GoogleTest and Qt
// Test alike: the clock fixed at 12 March 2021 09:00 Rome time, Europe/Rome and it_IT, manual main
// and background queues and timer, a fresh temporary app folder (entity store, outbox), the fake
// cloud, in-memory preferences and secret store, a recording notification scheduler, and fresh
// services with the hooks of the lower rooms installed.
// Ends the app's services (login, network, data manager, entity store) and unsets every platform
// service and the folders' root, as at the end of a test that set them up.
void endAppServices();

class MyTestServices {
  public:
    MyTestServices();
    ~MyTestServices();
    MyTestServices(const MyTestServices&) = delete;
    MyTestServices& operator=(const MyTestServices&) = delete;

    // Runs both queues until neither has work.
    void drainQueues();
    // Makes the auth service's current user `uid` without going through the login manager.
    void signIn(const std::string& uid);

    std::filesystem::path root;
    std::shared_ptr<MyManualQueue> mainQueue = std::make_shared<MyManualQueue>();
    std::shared_ptr<MyManualQueue> backgroundQueue = std::make_shared<MyManualQueue>();
    std::shared_ptr<MyManualTimer> timer = std::make_shared<MyManualTimer>();
    std::shared_ptr<MyFakeAuthService> auth = std::make_shared<MyFakeAuthService>();
    std::shared_ptr<MyFakeRealtimeDatabase> database = std::make_shared<MyFakeRealtimeDatabase>();
    std::shared_ptr<MyFakeMessaging> messaging = std::make_shared<MyFakeMessaging>();
    std::shared_ptr<MyMemoryPreferences> preferences = std::make_shared<MyMemoryPreferences>();
    std::shared_ptr<MyMemorySecretStore> secrets = std::make_shared<MyMemorySecretStore>();
    std::shared_ptr<MyRecordingNotificationScheduler> notifications =
        std::make_shared<MyRecordingNotificationScheduler>();
};

}  // namespace curavia::test
