/*
 * Installs a recording scheduler as the platform's local notification scheduler around each test,
 * then checks when `setLocalNotification` schedules, what it records, and how replacement,
 * scheduler errors and a full reset behave.
 */
#include <gtest/gtest.h>

#include "CuraviaTestEnvironment.h"
#include "core/MyClock.h"
#include "platform/MyLocalNotifications.h"
#include "platform/MyPlatform.h"
#include "platform/MyRecordingNotificationScheduler.h"

namespace curavia {
namespace {

using test::romeTime;

class MyLocalNotificationsTest : public test::CuraviaTest {
  protected:
    void SetUp() override {
        CuraviaTest::SetUp();
        // The scheduler is global platform state, so TearDown clears it and no later test can see
        // this recorder.
        MyPlatform::setLocalNotifications(scheduler);
    }
    void TearDown() override {
        MyPlatform::setLocalNotifications(nullptr);
        CuraviaTest::TearDown();
    }
    std::shared_ptr<MyRecordingNotificationScheduler> scheduler =
        std::make_shared<MyRecordingNotificationScheduler>();
};

TEST_F(MyLocalNotificationsTest, SchedulesAtFireTimeUnlessInThePast) {
    const MyDate now = MyClock::now();  // 12 March 2021 09:00
    // The fire time is the given date minus the given minutes: now + 1 min − 2 min is a minute in
    // the past, so it is skipped. The next call lands exactly on now and is kept.
    MyLocalNotifications::setLocalNotification(now + std::chrono::minutes(1), 2, "title", "body",
                                               "past");  // fires a minute ago
    MyLocalNotifications::setLocalNotification(now + std::chrono::minutes(2), 2, "title", "body",
                                               "now");  // fires exactly now
    MyLocalNotifications::setLocalNotification(romeTime(2021, 3, 14, 11, 0), 2, "strlocT", "strlocB",
                                               "later");
    const auto pending = scheduler->pendingRequests();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].identifier, "now");
    EXPECT_EQ(pending[1].identifier, "later");
    EXPECT_EQ(pending[1].titleKey, "strlocT");
    EXPECT_EQ(pending[1].bodyKey, "strlocB");
    // Each request carries a badge of 1 and does not repeat.
    EXPECT_EQ(pending[1].badge, 1);
    EXPECT_FALSE(pending[1].repeats);
    // 14 March 2021 was a Sunday (weekday 1).
    EXPECT_EQ(pending[1].trigger, (MyDateComponents{2021, 3, 14, 10, 58, 0, 1}));
}

TEST_F(MyLocalNotificationsTest, SameIdentifierReplacesAndErrorsAreLogged) {
    MyLocalNotifications::setLocalNotification(romeTime(2021, 3, 14, 11, 0), 2, "t", "first", "id");
    MyLocalNotifications::setLocalNotification(romeTime(2021, 3, 14, 12, 0), 2, "t", "second", "id");
    ASSERT_EQ(scheduler->pendingRequests().size(), 1u);
    // A request with the same identifier replaces the earlier one, so only the second body stays.
    EXPECT_EQ(scheduler->pendingRequests()[0].bodyKey, "second");

    // With `failWith` set, the scheduler refuses the request; the error is logged, not thrown or
    // returned.
    scheduler->failWith = MyError{"scheduler", 1, "Notifications are not allowed"};
    MyLocalNotifications::setLocalNotification(romeTime(2021, 3, 14, 13, 0), 2, "t", "b", "other");
    EXPECT_TRUE(logged("Notifications are not allowed"));

    MyLocalNotifications::resetAllLocalNotifications();
    EXPECT_TRUE(scheduler->pendingRequests().empty());
    // The reset clears pending requests and removes delivered ones in a single call.
    EXPECT_EQ(scheduler->removeAllDeliveredCalls, 1);
}

}  // namespace
}  // namespace curavia
