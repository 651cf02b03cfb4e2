#pragma once

// One patient on two devices (two data folders, each with its own store, outbox and record bases)
// against curavia-cloud. Each device goes through its own fault proxy, which can cut it off.
// Switching devices is what quitting the app on one and starting it on the other does. Each device
// has its own preferences and its own clock, `skew` off the patient's time (which the test moves on).

#include <gtest/gtest.h>

#include "MyDevServerBackend.h"
#include "MyFaultProxy.h"
#include "account/MyApp.h"
#include "account/MyNetworkManager.h"
#include "account/MyNetworkUserManager.h"
#include "core/MyClock.h"
#include "core/MyPaths.h"
#include "platform/MyMemoryPreferences.h"
#include "platform/MyPlatform.h"
#include "platform/firebase/MyFirebaseBackend.h"
#include "records/MyRecord.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"

namespace curavia::test {

using namespace std::chrono_literals;
using Fault = MyFaultProxy::Fault;

constexpr const char* kPassword = "secret-123";

class MyTwoDevicesTest : public DevServerTest {
  protected:
    struct Device {
        std::filesystem::path root;
        std::unique_ptr<MyFaultProxy> proxy;
        MyFirebaseBackend backend;
        std::shared_ptr<MyMemoryPreferences> preferences = std::make_shared<MyMemoryPreferences>();
        std::chrono::milliseconds skew{0};
    };

    void SetUp() override {
        DevServerTest::SetUp();
        if (HasFatalFailure()) return;
        email = uniqueEmail("two-devices");
        patientTime = MyClock::now();
        for (const auto& name : deviceNames()) {
            Device& device = devices[name];
            device.root = freshFolder("two-devices-" + name);
            device.proxy = std::make_unique<MyFaultProxy>(serverUrl);
            MyOptionalError error;
            auto made = devServerBackend(device.proxy->baseUrl(), 0ms, error);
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

    void endServers() override {
        for (auto& [name, device] : devices) {
            device.backend = {};
            device.proxy.reset();
        }
    }

    virtual std::vector<std::string> deviceNames() const { return {"A", "B"}; }

    // The app quits on the device in use and starts on `name`, a second later.
    void use(const std::string& name) {
        MyApp::reset();
        current = name;
        later(std::chrono::seconds(1));
        MyPaths::setRoot(devices[name].root);
        MyPlatform::setPreferences(devices[name].preferences);
        MyCoreDataManager::resetInstance();
        devices[name].backend.install();
    }

    // The patient's time moves on; the device in use reads it off by its skew.
    void later(std::chrono::milliseconds by) {
        patientTime += by;
        MyClock::setFixed(patientTime + devices[current].skew);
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
            if (!readError && MyApp::networkManager().outbox().empty()) {
                // The record bases are written on the background queue: done before the app quits.
                queues.runUntil([] { return false; }, 0ms);
                return;
            }
            settle();
        }
        FAIL() << "the user's node could not be read on device " << name;
    }

    void settle() {
        ASSERT_TRUE(waitFor([] { return MyApp::networkManager().outbox().empty(); }));
    }

    std::shared_ptr<MyTherapies> therapy(const std::string& id = kTherapy) {
        return MyCoreDataManager::instance().fetchOrCreate<MyTherapies>(id);
    }
    MyTherapyManager& engine() { return MyTherapyManager::instance(); }

    // `days` days from Saturday 6 March 2021, intakes at 11:00 and 12:00.
    void createTherapy(const std::string& id = kTherapy, int days = 2) {
        auto t = therapy(id);
        t->setTherapyID(id);
        t->setUserID(uid);
        t->setProductID(std::string("p1"));
        t->setStartDate(utcTime(2021, 3, 6, 0, 0, 0));
        t->setDurationDays(MyNumber(days - 1));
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

    static constexpr const char* kTherapy = "th_1615000000000";
    std::map<std::string, Device> devices;
    std::string current;
    MyDate patientTime;
    std::string email;
    std::string uid;
};

}  // namespace curavia::test
