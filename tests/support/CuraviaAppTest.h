#pragma once

#include <filesystem>
#include <memory>

#include "CuraviaTestEnvironment.h"
#include "MyFakeCloud.h"
#include "platform/MyMemoryPreferences.h"
#include "platform/MyMemorySecretStore.h"
#include "platform/MyRecordingNotificationScheduler.h"

namespace curavia::test {

// A fixture for the services: a fresh temporary app folder (entity store, outbox), the fake cloud,
// in-memory preferences and secret store, a recording notification scheduler, and fresh services.
class CuraviaAppTest : public CuraviaTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the auth service's current user `uid` without going through the login manager.
    void signIn(const std::string& uid);

    std::filesystem::path root;
    std::shared_ptr<MyFakeAuthService> auth = std::make_shared<MyFakeAuthService>();
    std::shared_ptr<MyFakeRealtimeDatabase> database = std::make_shared<MyFakeRealtimeDatabase>();
    std::shared_ptr<MyFakeMessaging> messaging = std::make_shared<MyFakeMessaging>();
    std::shared_ptr<MyMemoryPreferences> preferences = std::make_shared<MyMemoryPreferences>();
    std::shared_ptr<MyMemorySecretStore> secrets = std::make_shared<MyMemorySecretStore>();
    std::shared_ptr<MyRecordingNotificationScheduler> notifications =
        std::make_shared<MyRecordingNotificationScheduler>();
};

}  // namespace curavia::test
