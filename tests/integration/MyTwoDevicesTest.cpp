// One patient on two devices against curavia-cloud: the changes of both devices reach the cloud and
// each other, whatever the order in which they were made and sent.

#include "MyTwoDevicesFixture.h"
#include "account/MyLiveUpdates.h"
#include "account/MyLoginManager.h"
#include "account/MyLoginUser.h"
#include "data/MyDataManager.h"
#include "data/MyServiceHooks.h"
#include "platform/MyRecordingNotificationScheduler.h"
#include "records/MyRecordHooks.h"
#include "records/MyTherapyDiary.h"
#include "therapy/MyTherapyHooks.h"

namespace curavia {
namespace {

using test::MyTwoDevicesTest;

// Live updates: A runs and listens while the other device's app, B (a REST client of its own),
// writes the therapy as its merge writes do: a conditional read, a change, a conditional write.
class MyTwoDevicesLiveTest : public MyTwoDevicesTest {
  protected:
    void TearDown() override {
        MyApp::reset();
        MyHooks<MyRecordHooks>::install({});
        MyHooks<MyTherapyHooks>::install({});
        MyTwoDevicesTest::TearDown();
    }

    MyLiveUpdates& live() { return MyApp::networkManager().liveUpdates(); }

    void listenOnA() {
        MyServiceHooks::install();
        MyPlatform::setLocalNotifications(notifications);
        live().start(uid);
        ASSERT_TRUE(waitFor([&] { return live().isLive(); }));
    }

    void writeOnB(const std::function<void(MyJson& therapy)>& change) {
        auto& b = devices["B"].backend;
        if (!b.auth->currentUser()) {
            bool called = false;
            b.auth->signIn(email, test::kPassword,
                           [&](std::optional<MyAuthUser>, MyOptionalError) { called = true; });
            ASSERT_TRUE(waitFor([&] { return called; }));
        }
        const std::string path = MyNetworkUserManager::getUserTherapy(uid, kTherapy);
        for (int attempt = 0; attempt < 5; ++attempt) {
            std::optional<MyOptionalError> answer;
            b.database->readVersioned(path, [&](MyJson value, std::string version, MyOptionalError error) {
                if (error) {
                    MyDispatch::main().async([&answer, error] { answer = error; });
                    return;
                }
                change(value);
                b.database->setValueIfVersion(path, value, version, [&](MyOptionalError e) { answer = e; });
            });
            ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
            if (!*answer) return;
        }
        FAIL() << "device B could not write the therapy";
    }

    // B marks the intake `index` of day `day` in its copy of the diary.
    void markOnB(int day, int index) {
        writeOnB([&](MyJson& therapy) {
            MyTherapyDiary diary;
            diary.setFromJson(therapy["diary"].get<std::string>());
            diary.elements.at(static_cast<std::size_t>(day * 2 + index)).status = std::string(kStatusEnabled);
            therapy["diary"] = diary.getJson();
        });
    }

    std::shared_ptr<MyRecordingNotificationScheduler> notifications =
        std::make_shared<MyRecordingNotificationScheduler>();
};

TEST_F(MyTwoDevicesTest, MarksOfDifferentIntakesOnTwoDevicesBothStay) {
    createTherapy();
    signIn("B");
    mark(0, 0, true);  // B: Saturday 11:00
    settle();
    use("A");          // A still shows the therapy without B's mark
    mark(1, 1, true);  // A: Sunday 12:00
    settle();
    EXPECT_EQ(marks(), (std::vector<std::string>{"0_0", "1_1"}));
    signIn("B");
    EXPECT_EQ(marks(), (std::vector<std::string>{"0_0", "1_1"}));
}

TEST_F(MyTwoDevicesTest, AnOfflineChangeReplayedLaterKeepsTheOtherDevicesNewerChange) {
    createTherapy();
    mark(0, 0, true);
    settle();
    signIn("B");
    use("A");
    cutOff("A");
    mark(1, 0, true);  // A, offline, then quits with the change in its outbox
    EXPECT_FALSE(MyApp::networkManager().outbox().empty());
    use("B");
    mark(0, 0, false);  // B, online, unmarks Saturday 11:00
    settle();
    devices["A"].proxy->clear();
    signIn("A");
    EXPECT_EQ(marks(), std::vector<std::string>{"1_0"});
    signIn("B");
    EXPECT_EQ(marks(), std::vector<std::string>{"1_0"});
}

TEST_F(MyTwoDevicesTest, ATherapyDeletedOnOneDeviceStaysDeletedWhenTheOtherMarksItsStaleCopy) {
    createTherapy();
    signIn("B");
    engine().deleteTherapy(*therapy());
    settle();
    use("A");  // A still shows the therapy
    ASSERT_EQ(therapy()->status(), std::string(kStatusEnabled));
    mark(0, 1, true);
    settle();
    EXPECT_EQ(therapy()->status(), std::string(kStatusDisabled));  // A now shows it gone
    signIn("B");
    EXPECT_EQ(therapy()->status(), std::string(kStatusDisabled));
}

TEST_F(MyTwoDevicesTest, AnEditOfTheTimesOnOneDeviceAndMarksOnTheOtherAreBothKept) {
    createTherapy();
    signIn("B");
    mark(0, 0, true);  // B: Saturday 11:00 and Sunday 12:00
    mark(1, 1, true);
    settle();
    use("A");  // A, not having seen the marks, keeps only the 11:00 intake
    auto t = therapy();
    t->setTimesDaily(MyNumber(1));
    t->setReminderDailyTimings(std::string("11:00"));
    engine().updateCreateDiary(*t);
    settle();
    EXPECT_EQ(intakes(false), (std::vector<std::string>{"0_0", "1_0"}));
    EXPECT_EQ(marks(), std::vector<std::string>{"0_0"});  // the intake that still exists keeps B's mark
    signIn("B");
    EXPECT_EQ(therapy()->reminderDailyTimings(), std::string("11:00"));
    EXPECT_EQ(intakes(false), (std::vector<std::string>{"0_0", "1_0"}));
    EXPECT_EQ(marks(), std::vector<std::string>{"0_0"});
}

// The newest action wins, whichever device reaches the cloud last: B acts offline, A acts two
// minutes later online, then B comes back. Both devices and the cloud end with A's change.
class MyTwoDevicesNewestTest : public MyTwoDevicesTest {
  protected:
    void TearDown() override {
        MyHooks<MyRecordHooks>::install({});
        MyHooks<MyTherapyHooks>::install({});
        MyTwoDevicesTest::TearDown();
    }

    MyJson cloudAt(const std::string& path) {
        bool called = false;
        MyJson found;
        MyPlatform::database()->readValue(path, [&](MyJson value, MyOptionalError error) {
            EXPECT_FALSE(error) << error->description;
            found = std::move(value);
            called = true;
        });
        EXPECT_TRUE(waitFor([&] { return called; }));
        return found;
    }

    void setDays(int days) {
        auto t = therapy();
        t->setDurationDays(MyNumber(days - 1));
        engine().updateCreateDiary(*t);
    }
    int days() { return static_cast<int>(therapy()->durationDays().value_or(MyNumber(-2)).intValue()) + 1; }

    void setName(const std::string& name) { MyApp::loginManager().loginUser().saveName(name, uid, true); }
    std::string name() { return MyApp::loginManager().loginUser().getName(uid); }

    // B, offline, does `stale`; two minutes later A, online, does `newer`; then B returns and signs in,
    // and A signs in again.
    void staleThenNewer(const std::function<void()>& stale, const std::function<void()>& newer) {
        signIn("B");
        cutOff("B");
        stale();
        ASSERT_FALSE(MyApp::networkManager().outbox().empty());
        use("A");
        later(std::chrono::minutes(2));
        newer();
        settle();
        devices["B"].proxy->clear();
        signIn("B");
    }
};

TEST_F(MyTwoDevicesNewestTest, DaysChangedOfflineLoseToALaterChangeOnline) {
    createTherapy(kTherapy, 7);
    staleThenNewer([&] { setDays(8); }, [&] { setDays(10); });
    EXPECT_EQ(days(), 10);
    EXPECT_EQ(intakes(false).size(), 20u);
    signIn("A");
    EXPECT_EQ(days(), 10);
    const MyJson cloud = cloudAt(MyNetworkUserManager::getUserTherapy(uid, kTherapy));
    EXPECT_EQ(cloud.value("durationDays", MyJson()), MyJson(9)) << cloud.dump();
}

TEST_F(MyTwoDevicesNewestTest, AProfileNameChangedOfflineLosesToALaterChangeOnline) {
    MyServiceHooks::install();
    setName("Anna");
    settle();
    staleThenNewer([&] { setName("Marta"); }, [&] { setName("Giulia"); });
    EXPECT_EQ(name(), "Giulia");
    signIn("A");
    EXPECT_EQ(name(), "Giulia");
    EXPECT_EQ(cloudAt(MyNetworkUserManager::getUserProfile(uid)).value("name", ""), "Giulia");
}

TEST_F(MyTwoDevicesNewestTest, AnUnmarkOfflineLosesToALaterUnmarkAndMarkOnline) {
    createTherapy();
    mark(1, 0, true);  // Sunday 11:00
    settle();
    staleThenNewer([&] { mark(1, 0, false); },
                   [&] {
                       mark(1, 0, false);
                       later(std::chrono::seconds(30));
                       mark(1, 0, true);
                   });
    EXPECT_EQ(marks(), std::vector<std::string>{"1_0"});
    signIn("A");
    EXPECT_EQ(marks(), std::vector<std::string>{"1_0"});
    MyTherapyDiary cloud;
    cloud.setFromJson(
        cloudAt(MyNetworkUserManager::getUserTherapy(uid, kTherapy))["diary"].get<std::string>());
    EXPECT_EQ(cloud.elements.at(2).status, std::string(kStatusEnabled));
}

// A write that reached the cloud but whose answer was lost stays in the outbox and goes again at the
// next start: by then the other device changed the same mark, later, and the replay must not undo it.
// Disabled: the held write outlives the dev server's 2 s ID token and is answered 401, so the
// lost-answer write does not land; the test needs a way to hold only the answer.
TEST_F(MyTwoDevicesNewestTest, DISABLED_AWriteReplayedAfterItsAnswerWasLostLosesToANewerChange) {
    createTherapy();
    signIn("B");
    signIn("A");  // a fresh ID token: the dev server's live 2 s
    auto& proxyA = *devices["A"].proxy;
    const auto landed = [&] {
        const auto passed = proxyA.passed();
        return std::count_if(passed.begin(), passed.end(),
                             [](const auto& p) { return p.method == "PUT" && p.status == 200; });
    };
    const auto before = landed();
    proxyA.inject(test::Fault::Hold, "PUT", "/prod/", 1);
    mark(1, 0, true);
    ASSERT_TRUE(waitFor([&] { return proxyA.held() == 1; }));
    use("B");  // A quits with its write in flight, still in its outbox
    proxyA.lift("PUT", "/prod/");
    ASSERT_TRUE(waitFor([&] { return landed() > before; }));
    later(std::chrono::minutes(1));
    signIn("B");
    ASSERT_EQ(marks(), std::vector<std::string>{"1_0"});
    mark(1, 0, false);
    settle();
    later(std::chrono::minutes(1));
    signIn("A");  // the kept write goes again
    EXPECT_TRUE(marks().empty());
    signIn("B");
    EXPECT_TRUE(marks().empty());
}

TEST_F(MyTwoDevicesLiveTest, AMarkOnTheOtherDeviceReachesTheRunningAppWithoutASignIn) {
    createTherapy();
    listenOnA();
    markOnB(0, 0);
    EXPECT_TRUE(waitFor([&] { return marks() == std::vector<std::string>{"0_0"}; }));
    // The next change of A starts from what it was told.
    const std::string path = MyNetworkUserManager::getUserTherapy(uid, kTherapy);
    const MyJson base = MyApp::networkManager().recordBases().get(path);
    ASSERT_TRUE(base.is_object());
    MyTherapyDiary told;
    told.setFromJson(base["diary"].get<std::string>());
    EXPECT_EQ(told.elements.at(0).status, std::string(kStatusEnabled));
    mark(1, 1, true);
    settle();
    EXPECT_EQ(marks(), (std::vector<std::string>{"0_0", "1_1"}));
}

TEST_F(MyTwoDevicesLiveTest, ATherapyDeletedOnTheOtherDeviceIsGoneFromTheRunningApp) {
    createTherapy();
    listenOnA();
    ASSERT_EQ(MyDataManager::instance().allTherapies().size(), 1u);
    writeOnB([](MyJson& therapy) { therapy["status"] = kStatusDisabled; });
    EXPECT_TRUE(waitFor([&] { return MyDataManager::instance().allTherapies().empty(); }));
    EXPECT_EQ(therapy()->status(), std::string(kStatusDisabled));
}

TEST_F(MyTwoDevicesLiveTest, TheRunningAppRebuildsItsRemindersWhenTheOtherDeviceChangesATherapy) {
    createTherapy();  // over before the test's today: no reminder
    listenOnA();
    ASSERT_TRUE(notifications->pendingRequests().empty());
    writeOnB([](MyJson& therapy) {
        therapy["durationDays"] = 30;
        therapy["reminderDailyEnabled"] = kStatusEnabled;
    });
    EXPECT_TRUE(waitFor([&] { return !notifications->pendingRequests().empty(); }));
}

TEST_F(MyTwoDevicesLiveTest, AfterTheStreamDropsTheAppListensAgainAndReadsWhatItMissed) {
    createTherapy();
    listenOnA();
    // A's connection drops, and stays down while B marks.
    devices["A"].proxy->inject(test::Fault::DropConnection, "GET", "/prod/", 1000);
    ASSERT_GE(devices["A"].proxy->cutStreams(), 1);
    ASSERT_TRUE(waitFor([&] { return devices["A"].proxy->faultsServed() > 0; }));
    EXPECT_FALSE(live().isLive());
    markOnB(1, 0);
    EXPECT_TRUE(marks().empty());
    // Back: the new stream starts with the whole node.
    devices["A"].proxy->clear();
    EXPECT_TRUE(waitFor([&] { return marks() == std::vector<std::string>{"1_0"}; }));
    EXPECT_GE(live().connections(), 2);
}

}  // namespace
}  // namespace curavia
