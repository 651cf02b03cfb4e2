#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "CuraviaAppTest.h"
#include "account/MyApp.h"
#include "account/MyLiveUpdates.h"
#include "account/MyLoginManager.h"
#include "account/MyLoginUser.h"
#include "account/MyNetworkManager.h"
#include "core/MyClock.h"
#include "core/MyNotificationCenter.h"
#include "data/MyDataManager.h"
#include "records/MyTherapyDiary.h"
#include "records/MyUserTherapy.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"

namespace curavia {
namespace {

using Kind = MyDatabaseEvent::Kind;
using test::romeTime;

// The reminder rules, played against the scheduler port: a reminder exists for an intake that is
// due and not taken, whoever marked it and however the mark came; a signed-out user has none.
// The clock stands at 12 March 2021 09:00 in Rome.
class MyReminderRulesTest : public test::CuraviaAppTest {
  protected:
    void SetUp() override {
        CuraviaAppTest::SetUp();
        observer = MyNotificationCenter::instance().addObserver(kEventUserDataChanged,
                                                                [this](const MyUserInfo&) { ++announced; });
        signInWithFlow("uA", {{"th_1", therapy("th_1", "10:00,20:00")}});
    }
    void TearDown() override {
        MyNotificationCenter::instance().removeObserver(observer);
        CuraviaAppTest::TearDown();
    }

  public:
    // The cases below act through these.
    MyTherapyManager& engine() { return MyTherapyManager::instance(); }

    // A therapy of two days from today, two intakes a day, reminders on; `taken` lists the marked
    // intakes as "yyyy_MM_dd_index".
    static MyJson therapy(const std::string& id, const std::string& timings,
                          const std::set<std::string>& taken = {}) {
        MyUserTherapy record;
        record.therapyID = id;
        record.productID = "p1";
        record.durationDays = MyNumber(2);
        record.timesDaily = MyNumber(2);
        record.reminderDailyTimings = timings;
        record.reminderDailyEnabled = "ENABLED";
        record.reminderDailyText = "Prendi " + id;
        record.startDate = test::utcTime(2021, 3, 12, 0, 0, 0);
        record.endDate = test::utcTime(2021, 3, 14, 0, 0, 0);
        record.status = "ENABLED";
        // The diary the engine plans: the two days and the end day, two intakes each.
        MyTherapyDiary diary;
        for (int day = 12; day <= 14; ++day)
            for (int index = 0; index < 2; ++index) {
                MyTherapyDiaryElement element;
                const std::string key = "2021_03_" + std::to_string(day) + "_" + std::to_string(index);
                element.elementID = id + "_" + key;
                element.timing = timings.substr(std::size_t(index) * 6, 5);
                element.timingDate = test::utcTime(2021, 3, day, 0, 0, 0);
                element.index = MyNumber(index);
                element.status = taken.count(key) ? "ENABLED" : "DISABLED";
                diary.elements.push_back(element);
            }
        record.diary = diary.toJsonText();
        return record.getDictionary("");
    }

    // The user's node in the cloud, then the sign-in flow as the app runs it.
    void signInWithFlow(const std::string& uid, const MyJson& therapies) {
        database->tree["prod"]["users"][uid]["profile"] = {{"userID", uid}, {"name", "Anna"}};
        database->tree["prod"]["users"][uid]["therapies"] = therapies;
        signIn(uid);
        MyDataManager::instance().initializeProfileJustLoggedIn(nullptr);
        drainQueues();
    }

    std::shared_ptr<MyTherapies> stored(const std::string& id) {
        return MyCoreDataManager::instance().fetch<MyTherapies>(id);
    }

    void mark(const std::string& id, const std::string& element, bool taken) {
        auto entity = stored(id);
        MyTherapyDiary diary = engine().getTherapyDiary(*entity);
        ASSERT_TRUE(engine().setIntakeTaken(*entity, diary, id + "_" + element, taken));
        drainQueues();
    }

    void tell(Kind kind, const std::string& path, MyJson data) {
        database->tell({kind, path, std::move(data)});
        drainQueues();
    }

    // The pending reminders (not their repeats, snoozes or summaries).
    std::set<std::string> reminders() const {
        std::set<std::string> ids;
        for (const auto& request : notifications->pendingRequests())
            if (request.categoryIdentifier == kReminderCategory && !request.userInfo.count("snoozed") &&
                request.identifier == request.threadIdentifier)
                ids.insert(request.identifier);
        return ids;
    }
    std::set<std::string> pendingIds() const {
        std::set<std::string> ids;
        for (const auto& request : notifications->pendingRequests()) ids.insert(request.identifier);
        return ids;
    }

    MyNotificationCenter::Token observer = 0;
    int announced = 0;
};

const std::set<std::string> kAllOfA{"th_1_12-03-2021_10:00", "th_1_12-03-2021_20:00", "th_1_13-03-2021_10:00",
                                    "th_1_13-03-2021_20:00"};

TEST_F(MyReminderRulesTest, AReminderExistsOnlyForAnIntakeDueAndNotTaken) {
    struct Case {
        const char* what;
        std::function<void(MyReminderRulesTest&)> act;
        std::set<std::string> expected;
    };
    const auto without = [](std::set<std::string> ids, const std::set<std::string>& gone) {
        for (const auto& id : gone) ids.erase(id);
        return ids;
    };
    const Case cases[] = {
        {"marked on this device", [](MyReminderRulesTest& t) { t.mark("th_1", "2021_03_12_0", true); },
         without(kAllOfA, {"th_1_12-03-2021_10:00"})},
        {"marked on another device, through the live stream",
         [](MyReminderRulesTest& t) {
             t.tell(Kind::Put, "/therapies/th_1", therapy("th_1", "10:00,20:00", {"2021_03_13_1"}));
         },
         without(kAllOfA, {"th_1_13-03-2021_20:00"})},
        {"marked, then unmarked before its time",
         [](MyReminderRulesTest& t) {
             t.mark("th_1", "2021_03_12_0", true);
             MyClock::setFixed(romeTime(2021, 3, 12, 9, 50));
             t.mark("th_1", "2021_03_12_0", false);
         },
         kAllOfA},
        {"marked, then unmarked after its time",
         [](MyReminderRulesTest& t) {
             t.mark("th_1", "2021_03_12_0", true);
             MyClock::setFixed(romeTime(2021, 3, 12, 10, 30));
             t.mark("th_1", "2021_03_12_0", false);
         },
         without(kAllOfA, {"th_1_12-03-2021_10:00"})},
        {"marked on another device while signed out: the sign-in brings the mark",
         [](MyReminderRulesTest& t) {
             MyApp::loginManager().logout(nullptr);
             t.signInWithFlow("uA", {{"th_1", therapy("th_1", "10:00,20:00", {"2021_03_12_1"})}});
         },
         without(kAllOfA, {"th_1_12-03-2021_20:00"})},
        {"logout", [](MyReminderRulesTest&) { MyApp::loginManager().logout(nullptr); }, {}},
        {"logout, then another account",
         [](MyReminderRulesTest& t) {
             MyApp::loginManager().logout(nullptr);
             t.signInWithFlow("uB", {{"th_2", therapy("th_2", "11:00,12:00", {"2021_03_12_0"})}});
         },
         {"th_2_12-03-2021_12:00", "th_2_13-03-2021_11:00", "th_2_13-03-2021_12:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(reminders(), kAllOfA);
        c.act(*this);
        EXPECT_EQ(reminders(), c.expected);
        if (c.expected.empty()) {
            EXPECT_TRUE(notifications->pendingRequests().empty());  // nothing at all
        }
        // The next case starts from uA signed in with no mark.
        MyApp::loginManager().logout(nullptr);
        MyClock::setFixed(romeTime(2021, 3, 12, 9, 0));
        signInWithFlow("uA", {{"th_1", therapy("th_1", "10:00,20:00")}});
    }
}

// "Taken" on a reminder is a tap in the diary: the mark is stored, sent, counted and announced,
// and the intake's reminder and repeats are gone from the screen and the schedule.
TEST_F(MyReminderRulesTest, TakenFromTheNotificationMarksLikeTheDiary) {
    MyClock::setFixed(romeTime(2021, 3, 12, 9, 58));
    const MyNotificationResponse taken{"th_1_12-03-2021_10:00",
                                       kReminderActionTaken,
                                       {{kReminderTherapyKey, "th_1"},
                                        {kReminderElementKey, "th_1_2021_03_12_0"},
                                        {kReminderDayKey, "2021-03-12"}}};
    announced = 0;
    ASSERT_TRUE(engine().answerReminder(taken));
    drainQueues();

    const auto therapy = stored("th_1");
    const MyTherapyDiary diary = engine().getTherapyDiary(*therapy);
    EXPECT_EQ(engine().getDiaryElementByID("th_1_2021_03_12_0", diary)->status, "ENABLED");
    EXPECT_FALSE(therapy->hasChanges());
    EXPECT_EQ(engine().getTherapyFigures(*therapy).taken, 1);
    const MyJson sent = database->valueAt("prod/users/uA/therapies/th_1");
    EXPECT_EQ(sent["diary"], *therapy->diary());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(reminders(), (std::set<std::string>{"th_1_12-03-2021_20:00", "th_1_13-03-2021_10:00",
                                                  "th_1_13-03-2021_20:00"}));
    for (const char* id :
         {"th_1_12-03-2021_10:00", "th_1_12-03-2021_10:00_nudge1", "th_1_12-03-2021_10:00_nudge2"}) {
        EXPECT_FALSE(pendingIds().count(id)) << id;
        EXPECT_NE(
            std::find(notifications->removedDelivered.begin(), notifications->removedDelivered.end(), id),
            notifications->removedDelivered.end())
            << id;
    }
    // Another answer, of a therapy that is gone, marks nothing.
    EXPECT_TRUE(engine().answerReminder({"x", kReminderActionTaken, {{kReminderTherapyKey, "th_gone"}}}));
    EXPECT_FALSE(engine().answerReminder({"x", kNotificationDefaultAction, {}}));
}

// Snooze brings the reminder back once, ten minutes on, instead of its repeats; a rebuild keeps
// it while the intake is open, and marking it ends it.
TEST_F(MyReminderRulesTest, SnoozeComesBackInTenMinutesInsteadOfTheRepeats) {
    MyClock::setFixed(romeTime(2021, 3, 12, 9, 58));
    const MyNotificationResponse snooze{"th_1_12-03-2021_10:00",
                                        kReminderActionSnooze,
                                        {{kReminderTherapyKey, "th_1"},
                                         {kReminderElementKey, "th_1_2021_03_12_0"},
                                         {kReminderDayKey, "2021-03-12"}}};
    ASSERT_TRUE(engine().answerReminder(snooze));
    const auto find = [&](const std::string& id) -> std::optional<MyNotificationRequest> {
        for (const auto& request : notifications->pendingRequests())
            if (request.identifier == id) return request;
        return std::nullopt;
    };
    const auto again = find("th_1_12-03-2021_10:00_snooze");
    ASSERT_TRUE(again);
    EXPECT_EQ((std::array{again->trigger.hour, again->trigger.minute}), (std::array{10, 8}));
    EXPECT_EQ(again->categoryIdentifier, kReminderCategory);
    EXPECT_EQ(again->userInfo.at(kReminderElementKey), "th_1_2021_03_12_0");
    EXPECT_FALSE(find("th_1_12-03-2021_10:00_nudge1"));
    EXPECT_FALSE(find("th_1_12-03-2021_10:00_nudge2"));

    // Another intake is marked: the rebuild keeps the snooze and adds no repeats to it.
    mark("th_1", "2021_03_13_0", true);
    EXPECT_TRUE(find("th_1_12-03-2021_10:00_snooze"));
    EXPECT_FALSE(find("th_1_12-03-2021_10:00_nudge1"));
    mark("th_1", "2021_03_12_0", true);
    EXPECT_FALSE(find("th_1_12-03-2021_10:00_snooze"));
}

// Unanswered, a reminder comes back 15 and 45 minutes later, never once the next intake's
// reminder is due; the user can turn that off.
TEST_F(MyReminderRulesTest, AnUnansweredReminderComesBackUntilTheNextIntake) {
    MyApp::loginManager().logout(nullptr);
    signInWithFlow("uA", {{"th_1", therapy("th_1", "10:00,10:30")}});
    std::vector<std::pair<std::string, std::array<int, 2>>> times;
    for (const auto& request : notifications->pendingRequests())
        if (request.identifier.rfind("th_1_12-03-2021", 0) == 0)
            times.push_back({request.identifier, {request.trigger.hour, request.trigger.minute}});
    std::sort(times.begin(), times.end());
    using Time = std::array<int, 2>;
    EXPECT_EQ(times, (std::vector<std::pair<std::string, Time>>{
                         {"th_1_12-03-2021_10:00", Time{9, 58}},
                         {"th_1_12-03-2021_10:00_nudge1", Time{10, 13}},  // 10:43 would be after 10:28
                         {"th_1_12-03-2021_10:30", Time{10, 28}},
                         {"th_1_12-03-2021_10:30_nudge1", Time{10, 43}},
                         {"th_1_12-03-2021_10:30_nudge2", Time{11, 13}},  // the next is tomorrow
                     }));

    MyApp::loginManager().loginUser().saveReminderNudge(false, "uA");
    engine().createAllReminders();
    for (const auto& id : pendingIds()) EXPECT_EQ(id.find("_nudge"), std::string::npos) << id;
    EXPECT_EQ(reminders().size(), 4u);
}

// The morning after a day with intakes left unmarked, one notification says how many; a day
// all marked has none. It counts at the time it is made, which every mark renews.
TEST_F(MyReminderRulesTest, TheMorningSummaryCountsTheDayBeforesOpenIntakes) {
    const auto summaries = [&] {
        std::map<std::string, std::string> found;
        for (const auto& request : notifications->pendingRequests())
            if (request.categoryIdentifier == kReminderSummaryCategory) {
                EXPECT_EQ((std::array{request.trigger.hour, request.trigger.minute}), (std::array{8, 0}));
                found[request.identifier] = request.bodyArguments.at(0);
            }
        return found;
    };
    EXPECT_EQ(summaries(), (std::map<std::string, std::string>{{"therapy-summary_12-03-2021", "2"},
                                                               {"therapy-summary_13-03-2021", "2"}}));
    mark("th_1", "2021_03_12_0", true);
    mark("th_1", "2021_03_13_0", true);
    mark("th_1", "2021_03_13_1", true);
    EXPECT_EQ(summaries(), (std::map<std::string, std::string>{{"therapy-summary_12-03-2021", "1"}}));

    // The next morning before eight, yesterday's summary is still to come; a rebuild keeps it.
    MyClock::setFixed(romeTime(2021, 3, 13, 7, 0));
    engine().createAllReminders();
    EXPECT_EQ(summaries(), (std::map<std::string, std::string>{{"therapy-summary_12-03-2021", "1"}}));
    MyClock::setFixed(romeTime(2021, 3, 13, 8, 30));
    engine().createAllReminders();
    EXPECT_TRUE(summaries().empty());
}

}  // namespace
}  // namespace curavia
