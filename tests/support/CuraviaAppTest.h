#pragma once

#include <memory>

#include "CuraviaTestEnvironment.h"
#include "MyTestServices.h"

namespace curavia::test {

// GoogleTest fixture over MyTestServices: the services of the app around each test, with the fake
// cloud and in-memory device services reachable by the names below.
class CuraviaAppTest : public CuraviaTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    void signIn(const std::string& uid) { services_->signIn(uid); }

    std::unique_ptr<MyTestServices> services_;
    std::filesystem::path root;
    std::shared_ptr<MyManualTimer> timer;
    std::shared_ptr<MyFakeAuthService> auth;
    std::shared_ptr<MyFakeRealtimeDatabase> database;
    std::shared_ptr<MyFakeMessaging> messaging;
    std::shared_ptr<MyMemoryPreferences> preferences;
    std::shared_ptr<MyMemorySecretStore> secrets;
    std::shared_ptr<MyRecordingNotificationScheduler> notifications;
    // The pending reminders of intakes themselves, without their repeats and the morning summaries.
    std::vector<MyNotificationRequest> intakeReminders() const {
        std::vector<MyNotificationRequest> reminders;
        for (const auto& request : notifications->pendingRequests())
            if (request.identifier.find("_nudge") == std::string::npos &&
                !request.identifier.starts_with("therapy-summary_"))
                reminders.push_back(request);
        return reminders;
    }
};

}  // namespace curavia::test
