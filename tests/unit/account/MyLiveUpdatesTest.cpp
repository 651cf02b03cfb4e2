/*
 * Checks that live updates for the signed-in user carry changes from the realtime database into
 * the local store, the screens' change announcements, the reminders and the record bases. They
 * also check that the device's own echoed writes are ignored and that the stream starts again
 * after a cut. The fixture signs in "uA", starts listening and keeps every user-data-changed
 * announcement. Each `tell` feeds one fake database event and then drains the queues, so the next
 * expectation sees every effect of that event.
 */
#include <gtest/gtest.h>

#include "CuraviaAppTest.h"
#include "account/MyApp.h"
#include "account/MyLiveUpdates.h"
#include "account/MyNetworkManager.h"
#include "core/MyNotificationCenter.h"
#include "records/MyRecord.h"
#include "records/MyRecordMerge.h"
#include "records/MyUserTherapy.h"
#include "store/MyCoreDataManager.h"

namespace curavia {
namespace {

using Kind = MyDatabaseEvent::Kind;

class MyLiveUpdatesTest : public test::CuraviaAppTest {
  protected:
    void SetUp() override {
        CuraviaAppTest::SetUp();
        // The observer is added before signing in and starting, so an announcement made during
        // start would also be recorded.
        observer = MyNotificationCenter::instance().addObserver(
            kEventUserDataChanged, [this](const MyUserInfo& kinds) { announced.push_back(kinds); });
        signIn("uA");
        live().start("uA");
        // Draining here lets the listen request reach the fake database before any test counts
        // listeners or operations.
        drainQueues();
    }
    void TearDown() override {
        // The notification center is a shared instance that outlives the fixture, and the
        // observer's lambda captures `this`, so it must be removed before the fixture goes.
        MyNotificationCenter::instance().removeObserver(observer);
        CuraviaAppTest::TearDown();
    }

    MyLiveUpdates& live() { return MyApp::networkManager().liveUpdates(); }

    // A two-day therapy from today (12 March 2021) at 11:00, with its reminder on.
    static MyJson therapy(const std::string& status = "ENABLED") {
        MyUserTherapy record;
        record.therapyID = "th_1";
        record.productID = "p1";
        record.durationDays = MyNumber(1);
        record.timesDaily = MyNumber(1);
        record.reminderDailyTimings = "11:00";
        record.reminderDailyEnabled = "ENABLED";
        record.startDate = test::utcTime(2021, 3, 12, 0, 0, 0);
        record.status = status;
        // The record's dictionary form is both the value fed to the fake database and the value
        // the record bases are compared with.
        return record.getDictionary("");
    }

    std::optional<std::string> storedStatus() {
        // `fetchOrCreate` creates the entry if it is absent, so this reads the stored status
        // without a separate existence check.
        return MyCoreDataManager::instance().fetchOrCreate<MyTherapies>(std::string("th_1"))->status();
    }

    void tell(Kind kind, const std::string& path, MyJson data) {
        database->tell({kind, path, std::move(data)});
        drainQueues();
    }

    MyNotificationCenter::Token observer = 0;
    std::vector<MyUserInfo> announced;
};

TEST_F(MyLiveUpdatesTest, AnotherDevicesChangesReachTheStoreTheScreensAndTheReminders) {
    // Exactly one listener on the whole user node, and no other database operation, after SetUp.
    EXPECT_EQ(database->listenerCount(), 1u);
    EXPECT_EQ(database->operations, std::vector<std::string>{"listen prod/users/uA"});
    // A Put at "/" is relative to the listened node, so it replaces the whole of prod/users/uA.
    tell(Kind::Put, "/", {{"therapies", {{"th_1", therapy()}}}});
    EXPECT_EQ(storedStatus(), "ENABLED");
    ASSERT_EQ(announced.size(), 1u);
    // The announcement names the changed collection, here only "therapies".
    EXPECT_EQ(announced[0], (MyUserInfo{{"therapies", "true"}}));
    EXPECT_FALSE(notifications->pendingRequests().empty());  // reminders rebuilt
    // The base key is the listened path joined with the event path and the record id; it holds the
    // value the cloud last sent.
    EXPECT_EQ(MyApp::networkManager().recordBases().get("prod/users/uA/therapies/th_1"), therapy());

    // The other device deletes it.
    tell(Kind::Patch, "/therapies/th_1", {{"status", "DISABLED"}});
    // A Patch changes only the fields it carries, so the rest of the record stays and the base
    // equals the disabled copy.
    EXPECT_EQ(storedStatus(), "DISABLED");
    EXPECT_EQ(announced.size(), 2u);
    // A disabled therapy leaves no reminder pending.
    EXPECT_TRUE(notifications->pendingRequests().empty());
    EXPECT_EQ(MyApp::networkManager().recordBases().get("prod/users/uA/therapies/th_1"), therapy("DISABLED"));
}

TEST_F(MyLiveUpdatesTest, TheDevicesOwnWriteDoesNotComeBackAndAWaitingChangeIsNotOverwritten) {
    const std::string path = "prod/users/uA/therapies/th_1";
    tell(Kind::Put, "/", {{"therapies", {{"th_1", therapy()}}}});
    announced.clear();
    // A change of this device, sent: the cloud tells it back, equal to the base it left.
    MyApp::networkManager().mergeRecordOnRef(path, therapy("DISABLED"), nullptr);
    drainQueues();
    // An empty outbox means the write reached the fake database, so the base was updated to what
    // was sent.
    ASSERT_TRUE(MyApp::networkManager().outbox().empty());
    // The echo carries exactly what the base already holds, so nothing is announced.
    tell(Kind::Put, "/therapies/th_1", database->valueAt(path));
    EXPECT_TRUE(announced.empty());

    // Offline, this device changes it again; another device's older copy arrives meanwhile and
    // waits for the merge write, which brings it in.
    database->offline = true;
    MyApp::networkManager().mergeRecordOnRef(path, therapy("ENABLED"), nullptr);
    drainQueues();
    ASSERT_FALSE(MyApp::networkManager().outbox().empty());
    MyJson theirs = therapy("DISABLED");
    theirs["reminderDailyTimings"] = "12:00";
    // The other device's copy arrives while the local write still waits; the test expects neither
    // an announcement nor a replaced base.
    tell(Kind::Put, "/therapies/th_1", theirs);
    EXPECT_TRUE(announced.empty());
    MyJson base = MyApp::networkManager().recordBases().get(path);
    base.erase(MyRecordMerge::kStampsKey);  // the base keeps the stamps of the change
    EXPECT_EQ(base, therapy("ENABLED"));
}

TEST_F(MyLiveUpdatesTest, AnEndedListeningStartsAgainAfterABackoffWithTheWholeNodeButARefusalEndsIt) {
    database->end(MyError{kDatabaseErrorDomain, kDatabaseErrorNetwork, "The stream was cut."});
    drainQueues();
    EXPECT_FALSE(live().isListening());
    // A network cut schedules exactly one retry delay on the fake timer.
    ASSERT_EQ(timer->delays().size(), 1u);
    database->end(MyError{kDatabaseErrorDomain, kDatabaseErrorNetwork, "unused"});  // nobody listens
    timer->fire();
    drainQueues();
    EXPECT_TRUE(live().isListening());
    // Two connections: the one from SetUp and the one started when the timer fired.
    EXPECT_EQ(live().connections(), 2);
    // The new connection's first event is the whole node: what changed meanwhile comes in.
    tell(Kind::Put, "/", {{"therapies", {{"th_1", therapy()}}}});
    EXPECT_EQ(storedStatus(), "ENABLED");

    // The connection returns before the retry is due: it goes at once.
    database->end(MyError{kDatabaseErrorDomain, kDatabaseErrorNetwork, "The stream was cut."});
    drainQueues();
    // A reported reconnection starts listening at once instead of waiting for the pending retry
    // delay.
    database->reportConnected(true);
    drainQueues();
    EXPECT_EQ(live().connections(), 3);

    // A permission error ends listening for good: the later timer firing opens no fourth
    // connection and no user is listened to.
    database->end(MyError{kDatabaseErrorDomain, kDatabaseErrorPermissionDenied, "Permission denied"});
    drainQueues();
    timer->fire();
    drainQueues();
    EXPECT_EQ(live().connections(), 3);
    EXPECT_FALSE(live().listenedUser());
}

}  // namespace
}  // namespace curavia
