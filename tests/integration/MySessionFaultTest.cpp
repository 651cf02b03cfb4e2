// The app's sign-in and sync against curavia-cloud (started by the CTest fixture), through the fault
// proxy, when the session is ended from another client or the server answers errors at launch: no
// change of the patient is refused for good because of it, and the device's data stays open.

#include <gtest/gtest.h>

#include <filesystem>

#include "MyDevServerBackend.h"
#include "MyFaultProxy.h"
#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "account/MyNetworkManager.h"
#include "account/MyNetworkUserManager.h"
#include "core/MyClock.h"
#include "core/MyPaths.h"
#include "data/MyDataManager.h"
#include "data/MyServiceHooks.h"
#include "platform/MyMemoryPreferences.h"
#include "platform/MyMemorySecretStore.h"
#include "platform/MyPlatform.h"
#include "platform/MyRecordingNotificationScheduler.h"
#include "platform/embedded/MyEmbeddedCloud.h"
#include "platform/firebase/MyFirebaseBackend.h"
#include "records/MyRecord.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"

namespace curavia {
namespace {

using namespace std::chrono_literals;
using Fault = test::MyFaultProxy::Fault;
constexpr const char* kPassword = "secret-123";
constexpr const char* kNewPassword = "brand-new-456";

class MySessionFaultTest : public test::DevServerTest {
  protected:
    void SetUp() override {
        DevServerTest::SetUp();
        if (HasFatalFailure()) return;
        proxy = std::make_unique<test::MyFaultProxy>(serverUrl);
        MyPaths::setRoot(freshFolder("session-faults"));
        MyCoreDataManager::resetInstance();
        MyPlatform::setPreferences(preferences);
        MyPlatform::setSecrets(secrets);
        MyPlatform::setLocalNotifications(notifications);
        MyServiceHooks::install();
        launch();

        email = uniqueEmail("session");
        bool called = false;
        std::optional<std::string> id;
        MyApp::loginManager().registerNewUser("Anna", "Rossi", email, kPassword, "333",
                                              [&](std::optional<std::string> made, MyOptionalError) {
                                                  id = made;
                                                  called = true;
                                              });
        ASSERT_TRUE(waitFor([&] { return called; }));
        ASSERT_TRUE(id);
        uid = *id;
        auto therapy = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>(kTherapy);
        therapy->setTherapyID(std::string(kTherapy));
        therapy->setUserID(uid);
        therapy->setProductID(std::string("p1"));
        therapy->setStartDate(MyClock::now());
        therapy->setDurationDays(MyNumber(10));
        therapy->setTimesDaily(MyNumber(1));
        therapy->setReminderDailyTimings(std::string("23:59"));
        therapy->setStatus(std::string(kStatusEnabled));
        MyTherapyManager::instance().updateCreateDiary(*therapy);
        ASSERT_TRUE(waitFor([] { return MyApp::networkManager().outbox().empty(); }));
    }

    void endServers() override {
        backend = {};
        proxy.reset();
    }

    // The app starts (again) on the same data folder, with a backend of its own through the proxy.
    void launch() {
        MyApp::reset();
        MyCoreDataManager::resetInstance();
        MyOptionalError error;
        auto made = test::devServerBackend(proxy->baseUrl(), 0ms, error);
        ASSERT_TRUE(made) << (error ? error->description : "");
        backend = *made;
        backend.install();
    }

    // The sign-in flow of the login screen (or of the launch, with the kept session) after the
    // service said yes: pending writes, then the user's node.
    MyOptionalError loadProfile() {
        bool called = false;
        MyOptionalError result;
        MyDataManager::instance().initializeProfileJustLoggedIn([&](MyOptionalError error) {
            result = error;
            called = true;
        });
        EXPECT_TRUE(waitFor([&] { return called; }));
        return result;
    }

    MyOptionalError signIn(const std::string& password) {
        bool called = false;
        MyOptionalError result;
        MyApp::loginManager().login(email, password, [&](MyOptionalError error) {
            result = error;
            called = true;
        });
        EXPECT_TRUE(waitFor([&] { return called; }));
        return result ? result : loadProfile();
    }

    MyOptionalError signInWithTheKeptSession() {
        bool called = false;
        MyOptionalError result;
        MyApp::loginManager().loginWithSavedSession([&](MyOptionalError error) {
            result = error;
            called = true;
        });
        EXPECT_TRUE(waitFor([&] { return called; }));
        return result ? result : loadProfile();
    }

    // Marks (or unmarks) the first intake on the device, as the therapy screen does.
    void markFirstIntake(bool taken) {
        auto therapy = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>(kTherapy);
        auto diary = MyTherapyManager::instance().getTherapyDiary(*therapy);
        diary.elements.at(0).status = std::string(taken ? kStatusEnabled : kStatusDisabled);
        MyTherapyManager::instance().saveTherapy(*therapy, diary);
    }

    // The first intake's mark in the cloud's copy, read by an administrator of the dev server's own file.
    std::optional<std::string> firstMarkInCloud() {
        const auto data = fixtureValue("CURAVIA_CLOUD_STATE", "data");
        EXPECT_TRUE(data);
        MyEmbeddedCloudSettings settings;
        const std::string admin = uniqueEmail("session-admin");
        settings.adminEmails = {admin};
        settings.fastPasswordHashing = true;
        const auto cloud = MyEmbeddedCloud::open(*data, settings);
        EXPECT_TRUE(cloud);
        const auto session = cloud->signUp(admin, kPassword);
        EXPECT_TRUE(session.value);
        EXPECT_TRUE(cloud->setEmailVerified(admin, true));
        const auto value = cloud->read(session.value->idToken,
                                       MyNetworkUserManager::getUserPath(uid) + "/therapies/" + kTherapy);
        if (!value.value || !value.value->is_object()) return std::nullopt;
        MyTherapyDiary diary;
        diary.setFromJson(MyUtils::getJsonString(*value.value, "diary"));
        if (diary.elements.empty()) return std::nullopt;
        return diary.elements.front().status;
    }

    // Another client of the same account sets a new password, which ends every session of it.
    void newPasswordFromAnotherClient() {
        MyOptionalError error;
        auto other = test::devServerBackend(serverUrl, 0ms, error);
        ASSERT_TRUE(other) << (error ? error->description : "");
        std::optional<MyOptionalError> sent;
        other->auth->sendPasswordReset(email, [&](MyOptionalError e) { sent = e; });
        ASSERT_TRUE(waitFor([&] { return sent.has_value(); }));
        ASSERT_FALSE(*sent) << (*sent)->description;
        const std::string code = test::resetCodeOnTheConsole(email);
        ASSERT_FALSE(code.empty());
        std::optional<MyOptionalError> changed;
        other->auth->confirmPasswordReset(
            code, kNewPassword, [&](std::optional<std::string>, MyOptionalError e) { changed = e; });
        ASSERT_TRUE(waitFor([&] { return changed.has_value(); }));
        ASSERT_FALSE(*changed) << (*changed)->description;
    }

    static constexpr const char* kTherapy = "th_1615500000000";
    std::unique_ptr<test::MyFaultProxy> proxy;
    MyFirebaseBackend backend;
    std::shared_ptr<MyMemoryPreferences> preferences = std::make_shared<MyMemoryPreferences>();
    std::shared_ptr<MyMemorySecretStore> secrets = std::make_shared<MyMemorySecretStore>();
    std::shared_ptr<MyRecordingNotificationScheduler> notifications =
        std::make_shared<MyRecordingNotificationScheduler>();
    std::string email, uid;
};

TEST_F(MySessionFaultTest, AMarkMadeAfterThePasswordChangedElsewhereGoesOutAfterTheNextSignIn) {
    ASSERT_FALSE(signIn(kPassword));
    newPasswordFromAnotherClient();

    markFirstIntake(true);
    auto& network = MyApp::networkManager();
    ASSERT_TRUE(waitFor([&] { return network.syncState().signInNeeded; }));
    // The patient is asked to sign in again; the mark waits on the device, refused by nobody.
    EXPECT_EQ(network.syncState().waiting, 1u);
    EXPECT_FALSE(std::filesystem::exists(network.outbox().refusedFile()));
    EXPECT_EQ(firstMarkInCloud(), std::string(kStatusDisabled));
    // A change made meanwhile waits with it.
    auto therapy = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>(kTherapy);
    therapy->setReminderDailyTimings(std::string("21:30"));
    MyTherapyManager::instance().updateCreateDiary(*therapy);
    EXPECT_EQ(network.syncState().waiting, 2u);

    ASSERT_FALSE(signIn(kNewPassword));
    ASSERT_TRUE(waitFor([&] { return network.outbox().empty(); }));
    EXPECT_FALSE(network.syncState().signInNeeded);
    EXPECT_FALSE(std::filesystem::exists(network.outbox().refusedFile()));
    EXPECT_EQ(firstMarkInCloud(), std::string(kStatusEnabled));
    EXPECT_EQ(MyCoreDataManager::instance().fetchOrCreate<MyTherapies>(kTherapy)->reminderDailyTimings(),
              std::string("21:30"));
}

// With a kept session, any answer of the server at launch that is not a refusal for good opens the
// device's data, as no network does; the changes made then go out once the server answers again.
TEST_F(MySessionFaultTest, ServerErrorsAtLaunchOpenTheDevicesDataAndSyncResumesAfter) {
    const struct {
        const char* name;
        Fault fault;
        const char* method;
        std::string path;
    } cases[] = {
        {"500 on reading the node", Fault::ServerError, "GET", "/prod/"},
        {"429 on reading the node", Fault::TooManyRequests, "GET", "/prod/"},
        {"408 on reading the node", Fault::RequestTimeout, "GET", "/prod/"},
        {"redirect on reading the node", Fault::Redirect, "GET", "/prod/"},
        {"500 on renewing the session", Fault::ServerError, "POST", "/securetoken.googleapis.com/"},
        {"500 on looking up the account", Fault::ServerError, "POST", "/identitytoolkit.googleapis.com/"},
    };
    bool taken = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        launch();
        proxy->inject(c.fault, c.method, c.path, 1000);
        const auto error = signInWithTheKeptSession();
        ASSERT_FALSE(error) << error->description;
        EXPECT_EQ(MyApp::loginManager().getUserLoggedId(), uid);
        ASSERT_EQ(MyDataManager::instance().allTherapies().size(), 1u);

        taken = !taken;
        markFirstIntake(taken);
        EXPECT_EQ(MyApp::networkManager().syncState().waiting, 1u);
        proxy->clear();
        ASSERT_TRUE(waitFor([] { return MyApp::networkManager().outbox().empty(); }));
        EXPECT_EQ(firstMarkInCloud(), std::string(taken ? kStatusEnabled : kStatusDisabled));
        EXPECT_FALSE(std::filesystem::exists(MyApp::networkManager().outbox().refusedFile()));
    }
}

}  // namespace
}  // namespace curavia
