// Deleting an account against curavia-cloud (started by the CTest fixture), through the fault proxy:
// the node goes, then the account, then the device's data of that user and nothing of another user's;
// a cloud that fails removes nothing of the device; a deletion cut off after the node is finished
// at the next sign-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "MyDevServerBackend.h"
#include "MyFaultProxy.h"
#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "account/MyNetworkManager.h"
#include "account/MyNetworkUserManager.h"
#include "core/MyClock.h"
#include "core/MyLog.h"
#include "core/MyPaths.h"
#include "data/MyAccountDeletion.h"
#include "data/MyAdminManager.h"
#include "data/MyDataManager.h"
#include "data/MyPatientData.h"
#include "data/MyServiceHooks.h"
#include "platform/MyMailComposer.h"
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
constexpr const char* kAccountsDelete = "/identitytoolkit.googleapis.com/v1/accounts:delete";

class MyAccountDeletionTest : public test::DevServerTest {
  protected:
    void SetUp() override {
        DevServerTest::SetUp();
        if (HasFatalFailure()) return;
        proxy = std::make_unique<test::MyFaultProxy>(serverUrl);
        MyPaths::setRoot(freshFolder("deletion"));
        // The log is one of the device's files: it must not name the patient either.
        MyLog::setFile(MyPaths::appDataDirectory());
        MyCoreDataManager::resetInstance();

        MyOptionalError error;
        auto made = test::devServerBackend(proxy->baseUrl(), 0ms, error);
        ASSERT_TRUE(made) << (error ? error->description : "");
        backend = *made;
        backend.install();
        MyPlatform::setPreferences(preferences);
        MyPlatform::setSecrets(secrets);
        MyPlatform::setLocalNotifications(notifications);
        MyServiceHooks::install();
        MyApp::reset();

        otherEmail = uniqueEmail("deletion-other");
        patientEmail = uniqueEmail("deletion-patient");
        otherUid = signUpAndFill(otherEmail);
        patientUid = signUpAndFill(patientEmail);
    }

    void endServers() override {
        backend = {};
        proxy.reset();
    }
    void TearDown() override {
        MyLog::setFile({});
        DevServerTest::TearDown();
    }

    // Every file below the app's data and documents folders, with its bytes.
    static std::map<std::filesystem::path, std::string> filesOnDevice() {
        std::map<std::filesystem::path, std::string> files;
        for (const auto& folder : {MyPaths::appDataDirectory(), MyPaths::documentsDirectory()}) {
            std::error_code error;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
                if (!entry.is_regular_file()) continue;
                std::ifstream in(entry.path(), std::ios::binary);
                files[entry.path()] = std::string(std::istreambuf_iterator<char>(in), {});
            }
        }
        return files;
    }
    // The files whose name or bytes hold one of the (ASCII) texts, in UTF-8 or UTF-16 (the exports).
    static std::vector<std::string> filesNaming(const std::map<std::filesystem::path, std::string>& files,
                                                const std::vector<std::string>& texts) {
        const auto utf16 = [](const std::string& text) {
            std::string wide;
            for (const char c : text) wide.append({c, '\0'});
            return wide;
        };
        std::vector<std::string> naming;
        for (const auto& [path, bytes] : files)
            for (const auto& text : texts)
                if (path.string().find(text) != std::string::npos || bytes.find(text) != std::string::npos ||
                    bytes.find(utf16(text)) != std::string::npos) {
                    naming.push_back(path.string() + " (" + text + ")");
                    break;
                }
        return naming;
    }

    MyOptionalError signIn(const std::string& email) {
        bool called = false;
        MyOptionalError result;
        MyApp::loginManager().login(email, kPassword, [&](MyOptionalError error) {
            result = error;
            called = true;
        });
        EXPECT_TRUE(waitFor([&] { return called; }));
        return result;
    }
    // The sign-in flow of the login screen after the service said yes.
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

    // A user with a profile, a therapy with reminders in the store and in the cloud, and a kept session.
    std::string signUpAndFill(const std::string& email) {
        bool called = false;
        std::optional<std::string> uid;
        MyApp::loginManager().registerNewUser("Anna", "Rossi", email, kPassword, "333",
                                              [&](std::optional<std::string> id, MyOptionalError) {
                                                  uid = id;
                                                  called = true;
                                              });
        EXPECT_TRUE(waitFor([&] { return called; }));
        EXPECT_TRUE(uid);
        if (!uid) return {};
        auto therapy = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>("therapy-" + *uid);
        therapy->setTherapyID("therapy-" + *uid);
        therapy->setUserID(*uid);
        therapy->setProductID(std::string("p1"));
        therapy->setStartDate(MyClock::now());
        therapy->setDurationDays(MyNumber(10));
        therapy->setTimesDaily(MyNumber(1));
        therapy->setReminderDailyTimings(std::string("23:59"));
        therapy->setReminderDailyEnabled(std::string(kStatusEnabled));
        therapy->setStatus(std::string(kStatusEnabled));
        MyTherapyManager::instance().updateCreateDiary(*therapy);
        EXPECT_TRUE(waitFor([] { return MyApp::networkManager().outbox().empty(); }));
        return *uid;
    }

    // The cloud's copy of a node, read by an administrator of the dev server's own file.
    MyJson nodeInCloud(const std::string& uid) {
        const auto data = fixtureValue("CURAVIA_CLOUD_STATE", "data");
        EXPECT_TRUE(data);
        MyEmbeddedCloudSettings settings;
        const std::string admin = uniqueEmail("deletion-admin");
        settings.adminEmails = {admin};
        settings.fastPasswordHashing = true;
        const auto cloud = MyEmbeddedCloud::open(*data, settings);
        EXPECT_TRUE(cloud);
        const auto session = cloud->signUp(admin, kPassword);
        EXPECT_TRUE(session.value);
        EXPECT_TRUE(cloud->setEmailVerified(admin, true));
        const auto value = cloud->read(session.value->idToken, MyNetworkUserManager::getUserPath(uid));
        EXPECT_FALSE(value.failure) << (value.failure ? value.failure->message : "");
        return value.value.value_or(MyJson());
    }

    // Runs the queues' work until `done` holds, for a state that no queued work announces (the
    // proxy's); false when `limit` passed first.
    bool within(std::chrono::milliseconds limit, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            queues.runUntil([] { return false; }, 10ms);
        }
        return true;
    }

    std::size_t entitiesOf(const std::string& uid) {
        return MyDataManager::instance().allTherapiesByUser(uid).size();
    }
    std::size_t pendingWritesOf(const std::string& uid) {
        return MyApp::networkManager().outbox().pending(MyNetworkUserManager::getUserPath(uid)).size();
    }
    bool remembered(const std::string& uid) {
        for (const auto& [key, value] : preferences->allTexts())
            if (key.starts_with(uid)) return true;
        return secrets->read("session_" + uid).has_value();
    }

    // The patient signed in again, with a write that the cloud does not take yet and reminders set.
    void patientSignedInWithAPendingWrite() {
        ASSERT_FALSE(signIn(patientEmail));
        ASSERT_FALSE(loadProfile());
        ASSERT_FALSE(notifications->pendingRequests().empty());
        const std::string node = MyNetworkUserManager::getUserPath(patientUid);
        proxy->inject(Fault::ServerError, "PATCH", "/" + node + "/notes", 1000);
        MyApp::networkManager().updateChildValuesOnRef(node + "/notes", {{"n", 1}}, nullptr);
        ASSERT_EQ(pendingWritesOf(patientUid), 1u);
    }

    MyOptionalError deleteAccount(const std::string& password = kPassword) {
        bool called = false;
        MyOptionalError result;
        MyAccountDeletion::deleteSignedInAccount(password, [&](MyOptionalError error) {
            result = error;
            called = true;
        });
        EXPECT_TRUE(waitFor([&] { return called; }));
        return result;
    }

    void expectPatientKeptEverything() {
        EXPECT_EQ(entitiesOf(patientUid), 1u);
        EXPECT_EQ(pendingWritesOf(patientUid), 1u);
        EXPECT_TRUE(remembered(patientUid));
        EXPECT_FALSE(notifications->pendingRequests().empty());
        EXPECT_EQ(MyApp::loginManager().getUserLoggedId(), patientUid);
    }
    void expectPatientGoneFromDevice() {
        EXPECT_EQ(entitiesOf(patientUid), 0u);
        EXPECT_EQ(pendingWritesOf(patientUid), 0u);
        EXPECT_FALSE(remembered(patientUid));
        EXPECT_TRUE(notifications->pendingRequests().empty());
        EXPECT_FALSE(MyApp::loginManager().getUserLoggedId());
        EXPECT_FALSE(std::filesystem::exists(MyPaths::appDataDirectory() / MyRecordBases::kFolderName /
                                             ("prod%2Fusers%2F" + patientUid + "%2Fprofile.json")));
        // The other user of this device keeps everything.
        EXPECT_EQ(entitiesOf(otherUid), 1u);
        EXPECT_TRUE(remembered(otherUid));
        EXPECT_FALSE(nodeInCloud(otherUid).is_null());
    }

    std::unique_ptr<test::MyFaultProxy> proxy;
    MyFirebaseBackend backend;
    std::shared_ptr<MyMemoryPreferences> preferences = std::make_shared<MyMemoryPreferences>();
    std::shared_ptr<MyMemorySecretStore> secrets = std::make_shared<MyMemorySecretStore>();
    std::shared_ptr<MyRecordingNotificationScheduler> notifications =
        std::make_shared<MyRecordingNotificationScheduler>();
    std::string otherEmail, patientEmail, otherUid, patientUid;
};

TEST_F(MyAccountDeletionTest, RemovesTheNodeTheAccountAndTheDeviceDataOfThatUserOnly) {
    patientSignedInWithAPendingWrite();
    ASSERT_FALSE(nodeInCloud(patientUid).is_null());
    ASSERT_TRUE(std::filesystem::exists(MyPaths::appDataDirectory() / MyRecordBases::kFolderName /
                                        ("prod%2Fusers%2F" + patientUid + "%2Fprofile.json")));

    // A wrong password deletes nothing.
    const auto refused = deleteAccount("not-the-password");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->domain, kAuthErrorDomain);
    EXPECT_EQ(refused->code, kAuthErrorWrongPassword) << refused->description;
    expectPatientKeptEverything();
    EXPECT_FALSE(nodeInCloud(patientUid).is_null());

    const auto error = deleteAccount();
    ASSERT_FALSE(error) << error->description;
    EXPECT_TRUE(nodeInCloud(patientUid).is_null());
    expectPatientGoneFromDevice();
    const auto again = signIn(patientEmail);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->code, kAuthErrorUserNotFound) << again->description;
}

TEST_F(MyAccountDeletionTest, LeavesNoFileOnTheDeviceThatNamesThePatient) {
    patientSignedInWithAPendingWrite();
    // What the app writes in its folders from the patient's data: a report, the attachments of a
    // mail that no mail program took, an export. And a copy the patient saved into a folder of
    // their choosing, outside the app's: that one is theirs.
    const auto copy = MyPatientCopy::files(MyPatientCopy::gather());
    ASSERT_FALSE(
        MyPaths::writeFileAtomically(MyDoctorReport::folder() / "report.pdf", "Anna Rossi " + patientEmail));
    ASSERT_FALSE(MyPatientCopy::write(
        MyPaths::documentsDirectory() / (std::string(kMailFolderPrefix) + "1765756800000"), copy));
    MyAdminManager::instance().writeOnFileCsvAllPatientProfiles();
    const auto ownFolder = MyPaths::userDocumentsDirectory() / MyPatientCopy::folderName();
    ASSERT_FALSE(MyPatientCopy::write(ownFolder, copy));

    const std::vector<std::string> patient{patientUid, patientEmail};
    const auto before = filesNaming(filesOnDevice(), patient);
    // The store, the pending write, the record bases, the report, the mail, the export at least.
    EXPECT_GE(before.size(), 6u) << ::testing::PrintToString(before);

    const auto error = deleteAccount();
    ASSERT_FALSE(error) << error->description;
    expectPatientGoneFromDevice();
    const auto files = filesOnDevice();
    EXPECT_EQ(filesNaming(files, patient), std::vector<std::string>()) << ::testing::PrintToString(before);
    // What stays is the app's, with the other user's data in it.
    EXPECT_FALSE(filesNaming(files, {otherUid}).empty());
    EXPECT_TRUE(std::filesystem::exists(ownFolder / MyPatientCopy::kNodeFile));
}

TEST_F(MyAccountDeletionTest, AnotherUserCannotDeleteTheNode) {
    ASSERT_FALSE(signIn(otherEmail));
    bool called = false;
    MyOptionalError error;
    backend.database->setValueIfVersion(MyNetworkUserManager::getUserPath(patientUid), nullptr, "any",
                                        [&](MyOptionalError e) {
                                            error = e;
                                            called = true;
                                        });
    ASSERT_TRUE(waitFor([&] { return called; }));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, kDatabaseErrorPermissionDenied) << error->description;
    EXPECT_FALSE(nodeInCloud(patientUid).is_null());
}

TEST_F(MyAccountDeletionTest, ACloudThatFailsRemovesNothing) {
    patientSignedInWithAPendingWrite();
    const std::string node = "/" + MyNetworkUserManager::getUserPath(patientUid) + ".json";
    const struct {
        const char* name;
        Fault fault;
        const char* method;
        std::string path;
        bool nodeGone;  // then the mark stays, and the next sign-in finishes the deletion
    } cases[] = {
        {"500 on reading the node", Fault::ServerError, "GET", node, false},
        {"dropped connection on removing the node", Fault::DropConnection, "PUT", node, false},
        {"500 on deleting the account", Fault::ServerError, "POST", kAccountsDelete, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        proxy->inject(c.fault, c.method, c.path, 1000);
        const auto error = deleteAccount();
        ASSERT_TRUE(error);
        expectPatientKeptEverything();
        EXPECT_EQ(MyAccountDeletion::isPending(patientUid), c.nodeGone);
        proxy->lift(c.method, c.path);
    }
}

TEST_F(MyAccountDeletionTest, AFailedRemovalResumesTheUsersWrites) {
    patientSignedInWithAPendingWrite();
    const std::string node = MyNetworkUserManager::getUserPath(patientUid);
    proxy->inject(Fault::DropConnection, "PUT", "/" + node + ".json", 1000);
    ASSERT_TRUE(deleteAccount());
    proxy->clear();
    EXPECT_TRUE(waitFor([&] { return pendingWritesOf(patientUid) == 0; }));
    EXPECT_EQ(nodeInCloud(patientUid).value("notes", MyJson()), MyJson({{"n", 1}}));
}

// A write already sent when the deletion starts is answered before the node goes; otherwise it could
// land after the removal and bring the node back. The proxy holds the write, and the account's
// deletion too, so that a write let through after the removal would land while the account exists.
TEST_F(MyAccountDeletionTest, AWriteInFlightLandsBeforeTheNodeGoes) {
    ASSERT_FALSE(signIn(patientEmail));
    ASSERT_FALSE(loadProfile());
    const std::string node = MyNetworkUserManager::getUserPath(patientUid);
    const std::string notes = "/" + node + "/notes";
    proxy->inject(Fault::Hold, "PATCH", notes, 1);
    proxy->inject(Fault::Hold, "POST", kAccountsDelete, 1);
    MyApp::networkManager().updateChildValuesOnRef(node + "/notes", {{"n", 1}}, nullptr);
    ASSERT_TRUE(within(5s, [&] { return proxy->held() == 1; }));

    bool called = false;
    MyOptionalError error;
    MyAccountDeletion::deleteSignedInAccount(kPassword, [&](MyOptionalError e) {
        error = e;
        called = true;
    });
    const auto passed = [&](const char* method, const std::string& path) {
        return [this, method, path] {
            const auto requests = proxy->passed();
            return std::any_of(requests.begin(), requests.end(),
                               [&](const auto& r) { return r.method == method && r.path.starts_with(path); });
        };
    };
    // Time enough for a removal that does not wait to reach the cloud.
    within(3s, passed("PUT", "/" + node + ".json"));
    proxy->lift("PATCH", notes);
    ASSERT_TRUE(within(10s, passed("PATCH", notes)));
    proxy->lift("POST", kAccountsDelete);
    ASSERT_TRUE(waitFor([&] { return called; }));
    ASSERT_FALSE(error) << error->description;
    EXPECT_TRUE(nodeInCloud(patientUid).is_null());
    expectPatientGoneFromDevice();
}

TEST_F(MyAccountDeletionTest, ADeletionCutOffAfterTheNodeIsFinishedAtTheNextSignIn) {
    patientSignedInWithAPendingWrite();
    proxy->inject(Fault::DropConnection, "POST", "/identitytoolkit.googleapis.com/v1/accounts:delete", 1000);
    ASSERT_TRUE(deleteAccount());
    EXPECT_TRUE(nodeInCloud(patientUid).is_null());
    expectPatientKeptEverything();

    // The app quits; at the next start the patient signs in, the connection back.
    MyApp::networkManager().liveUpdates().stop();
    MyApp::reset();
    MyCoreDataManager::resetInstance();
    proxy->clear();
    ASSERT_FALSE(signIn(patientEmail));
    const auto finished = loadProfile();
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->domain, kAccountDeletionDomain);
    EXPECT_TRUE(nodeInCloud(patientUid).is_null());  // the pending write did not bring it back
    expectPatientGoneFromDevice();
    const auto again = signIn(patientEmail);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->code, kAuthErrorUserNotFound) << again->description;
}

}  // namespace
}  // namespace curavia
