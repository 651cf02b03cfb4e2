// One patient on two devices (two data folders, each with its own store, outbox and record bases)
// against curavia-cloud: the changes of both devices reach the cloud and each other, whatever the
// order in which they were made and sent. Each device goes through its own fault proxy, which can
// cut it off. Switching devices is what quitting the app on one and starting it on the other does.

#include <gtest/gtest.h>

#include <unistd.h>

#include "MyFaultProxy.h"
#include "MyIntegrationTest.h"
#include "account/MyApp.h"
#include "account/MyLiveUpdates.h"
#include "account/MyNetworkManager.h"
#include "account/MyNetworkUserManager.h"
#include "core/MyPaths.h"
#include "data/MyDataManager.h"
#include "data/MyServiceHooks.h"
#include "platform/MyPlatform.h"
#include "platform/MyRecordingNotificationScheduler.h"
#include "platform/firebase/MyFirebaseBackend.h"
#include "records/MyRecord.h"
#include "records/MyRecordHooks.h"
#include "records/MyTherapyDiary.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyHooks.h"
#include "therapy/MyTherapyManager.h"

namespace curavia {
namespace {

using namespace std::chrono_literals;
using Fault = test::MyFaultProxy::Fault;

constexpr const char* kPassword = "secret-123";

class MyTwoDevicesTest : public test::IntegrationTest {
  protected:
    struct Device {
        std::filesystem::path root;
        std::unique_ptr<test::MyFaultProxy> proxy;
        MyFirebaseBackend backend;
    };

    void SetUp() override {
        IntegrationTest::SetUp();
        const auto url = fixtureValue("CURAVIA_CLOUD_STATE", "url");
        ASSERT_TRUE(url)
            << "curavia-cloud is not running: run these tests through ctest (fixture curavia_cloud)";
        savedDelays = MyNetworkManager::retryDelays();
        MyNetworkManager::retryDelays() = {50ms, 400ms, 2s};
        email = uniqueEmail("two-devices");
        for (const char* name : {"A", "B"}) {
            Device& device = devices[name];
            device.root = std::filesystem::temp_directory_path() /
                          ("curavia-two-devices-" + std::to_string(::getpid()) + "-" + name);
            std::filesystem::remove_all(device.root);
            device.proxy = std::make_unique<test::MyFaultProxy>(*url);
            MyFirebaseConfig config;
            config.apiKey = "dev-key";
            config.projectId = "demo-curavia";
            config.devServerUrl = device.proxy->baseUrl();
            MyFirebaseBackendOptions options;
            options.http.connectTimeout = 5s;
            options.http.timeout = 10s;
            options.database.probeInterval = 0ms;
            MyOptionalError error;
            auto made = MyFirebaseBackend::make(config, options, error);
            ASSERT_TRUE(made) << (error ? error->description : "");
            device.backend = *made;
        }
        use("A");
        bool called = false;
        std::optional<MyAuthUser> user;
        devices["A"].backend.auth->signUp(email, kPassword,
                                          [&](std::optional<MyAuthUser> u, MyOptionalError) {
                                              user = u;
                                              called = true;
                                          });
        ASSERT_TRUE(waitFor([&] { return called; }));
        ASSERT_TRUE(user);
        uid = user->uid;
    }

    void TearDown() override {
        MyApp::reset();
        MyHooks<MyRecordHooks>::install({});
        MyHooks<MyTherapyHooks>::install({});
        MyPlatform::setLocalNotifications(nullptr);
        MyDataManager::resetInstance();
        MyCoreDataManager::resetInstance();
        MyPlatform::setAuth(nullptr);
        MyPlatform::setDatabase(nullptr);
        MyPlatform::setMessaging(nullptr);
        for (auto& [name, device] : devices) {
            device.backend = {};
            device.proxy.reset();
            std::filesystem::remove_all(device.root);
        }
        MyPaths::setRoot(std::nullopt);
        MyNetworkManager::retryDelays() = savedDelays;
        IntegrationTest::TearDown();
    }

    // The app quits on the device in use and starts on `name`.
    void use(const std::string& name) {
        MyApp::reset();
        MyPaths::setRoot(devices[name].root);
        MyCoreDataManager::resetInstance();
        devices[name].backend.install();
    }

    // Starts on `name` and signs in: pending writes go, then the user's node is read into the store.
    void signIn(const std::string& name) {
        use(name);
        bool called = false;
        devices[name].backend.auth->signIn(
            email, kPassword, [&](std::optional<MyAuthUser>, MyOptionalError) { called = true; });
        ASSERT_TRUE(waitFor([&] { return called; }));
        // The dev server's ID tokens live 2 s: on a loaded machine a request can meet an expired one
        // twice and wait for its retry; the sign-in then reads again, as a user would sign in again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            bool answered = false;
            MyOptionalError readError;
            MyApp::networkManager().userManager().checkUser(uid,
                                                            [&](std::shared_ptr<MyUser>, MyOptionalError e) {
                                                                readError = e;
                                                                answered = true;
                                                            });
            ASSERT_TRUE(waitFor([&] { return answered; }));
            if (!readError && MyApp::networkManager().outbox().empty()) return;
            settle();
        }
        FAIL() << "the user's node could not be read on device " << name;
    }

    void settle() {
        ASSERT_TRUE(waitFor([] { return MyApp::networkManager().outbox().empty(); }));
    }

    std::shared_ptr<MyTherapies> therapy() {
        return MyCoreDataManager::instance().fetchOrCreate<MyTherapies>(kTherapy);
    }
    MyTherapyManager& engine() { return MyTherapyManager::instance(); }

    // Two days from Saturday 6 March 2021, intakes at 11:00 and 12:00.
    void createTherapy() {
        auto t = therapy();
        t->setTherapyID(std::string(kTherapy));
        t->setUserID(uid);
        t->setProductID(std::string("p1"));
        t->setStartDate(test::utcTime(2021, 3, 6, 0, 0, 0));
        t->setDurationDays(MyNumber(1));
        t->setTimesDaily(MyNumber(2));
        t->setReminderDailyTimings(std::string("11:00,12:00"));
        t->setStatus(std::string(kStatusEnabled));
        engine().updateCreateDiary(*t);
        settle();
    }

    std::size_t intakesADay() {
        return static_cast<std::size_t>(therapy()->timesDaily().value_or(MyNumber(1)).intValue());
    }

    // Marks (or unmarks) the intake `index` of day `day` (0: Saturday) on the device in use.
    void mark(int day, int index, bool taken) {
        auto t = therapy();
        auto diary = engine().getTherapyDiary(*t);
        diary.elements.at(static_cast<std::size_t>(day) * intakesADay() + static_cast<std::size_t>(index))
            .status = std::string(taken ? kStatusEnabled : kStatusDisabled);
        engine().saveTherapy(*t, diary);
    }

    // The intakes of the diary the device in use shows, and the marked ones, as "<day>_<index>".
    std::vector<std::string> intakes(bool onlyMarked = true) {
        std::vector<std::string> found;
        const auto diary = engine().getTherapyDiary(*therapy());
        const auto perDay = intakesADay();
        for (std::size_t i = 0; i < diary.elements.size(); ++i)
            if (!onlyMarked || diary.elements[i].status == kStatusEnabled)
                found.push_back(std::to_string(i / perDay) + "_" + std::to_string(i % perDay));
        return found;
    }
    std::vector<std::string> marks() { return intakes(true); }

    void cutOff(const std::string& name) {
        for (const char* method : {"GET", "PUT", "PATCH"})
            devices[name].proxy->inject(Fault::DropConnection, method, "/prod/", 1000);
    }

    // --- Live updates: A runs and listens while the other device's app, B (a REST client of its
    // own), writes the therapy as its merge writes do: a conditional read, a change, a conditional write.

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
            b.auth->signIn(email, kPassword,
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

    static constexpr const char* kTherapy = "th_1615000000000";
    std::map<std::string, Device> devices;
    std::string email;
    std::string uid;
    MyNetworkManager::RetryDelays savedDelays;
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

TEST_F(MyTwoDevicesTest, AMarkOnTheOtherDeviceReachesTheRunningAppWithoutASignIn) {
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

TEST_F(MyTwoDevicesTest, ATherapyDeletedOnTheOtherDeviceIsGoneFromTheRunningApp) {
    createTherapy();
    listenOnA();
    ASSERT_EQ(MyDataManager::instance().allTherapies().size(), 1u);
    writeOnB([](MyJson& therapy) { therapy["status"] = kStatusDisabled; });
    EXPECT_TRUE(waitFor([&] { return MyDataManager::instance().allTherapies().empty(); }));
    EXPECT_EQ(therapy()->status(), std::string(kStatusDisabled));
}

TEST_F(MyTwoDevicesTest, TheRunningAppRebuildsItsRemindersWhenTheOtherDeviceChangesATherapy) {
    createTherapy();  // over before the test's today: no reminder
    listenOnA();
    ASSERT_TRUE(notifications->pendingRequests().empty());
    writeOnB([](MyJson& therapy) {
        therapy["durationDays"] = 30;
        therapy["reminderDailyEnabled"] = kStatusEnabled;
    });
    EXPECT_TRUE(waitFor([&] { return !notifications->pendingRequests().empty(); }));
}

TEST_F(MyTwoDevicesTest, AfterTheStreamDropsTheAppListensAgainAndReadsWhatItMissed) {
    createTherapy();
    listenOnA();
    // A's connection drops, and stays down while B marks.
    devices["A"].proxy->inject(Fault::DropConnection, "GET", "/prod/", 1000);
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
