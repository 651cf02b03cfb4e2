/*
 * Tests the cloud side of the account layer against the fake cloud of CuraviaAppTest. It covers
 * connection events and the outbox, which keeps writes made offline or refused for now and replays
 * them in order. It also covers retry back-off with jitter, and the sign-in read that stores a
 * user's node, the profile credentials and the record bases. Record merges that read the cloud
 * again when it changed meanwhile close the file. Each test drives the network manager through
 * MyApp and runs the manual queues and timer by hand. Then it checks the fake database's operation
 * log, its tree and the files under the app folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "CuraviaAppTest.h"
#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "account/MyNetworkManager.h"
#include "account/MyNetworkUserManager.h"
#include "account/MyOutbox.h"
#include "account/MyPushManager.h"
#include "account/MyRecordBases.h"
#include "core/MyNotificationCenter.h"
#include "core/MyPaths.h"
#include "records/MyRecordMerge.h"
#include "records/MyUser.h"
#include "store/MyCoreDataManager.h"

namespace curavia {
namespace {

// Helpers that make a call and then drain the queues, so each test can check the outcome right
// away.
class MyCloudSyncTest : public test::CuraviaAppTest {
  protected:
    MyNetworkManager& network() { return MyApp::networkManager(); }
    MyNetworkUserManager& users() { return network().userManager(); }

    // Sends a merge of children at path and drains both queues. When answers is given, each
    // completion appends the path with " ok" or " failed", as in "prod/users/uA/profile failed".
    void write(const std::string& path, MyJson children, std::vector<std::string>* answers = nullptr) {
        network().updateChildValuesOnRef(path, children,
                                         [answers, path](MyOptionalError error, const std::string&) {
                                             if (answers)
                                                 answers->push_back(path + (error ? " failed" : " ok"));
                                         });
        drainQueues();
    }

    struct CheckResult {
        bool called = false;
        std::shared_ptr<MyUser> user;
        MyOptionalError error;
    };
    // The completion captures result by reference and runs while drainQueues works, before result
    // is returned; called stays false if no answer came.
    CheckResult checkUser(const std::string& uid) {
        CheckResult result;
        users().checkUser(uid, [&](std::shared_ptr<MyUser> user, MyOptionalError error) {
            result = {true, user, error};
        });
        drainQueues();
        return result;
    }
};

// One observer per event records each post in the order it comes.
TEST_F(MyCloudSyncTest, EveryConnectionReportPostsItsEvent) {
    std::vector<std::string> events;
    std::vector<MyNotificationCenter::Token> tokens;
    for (const char* name : {kEventConnected, kEventDisconnected})
        tokens.push_back(MyNotificationCenter::instance().addObserver(
            name, [&, name](const MyUserInfo&) { events.push_back(name); }));
    // Calling network() builds the manager first, so the reports below reach it.
    network();
    // Two true reports in a row give two EVENT_CONNECTED posts, so a repeated state is not
    // dropped.
    for (bool state : {true, true, false}) database->reportConnected(state);
    drainQueues();
    // The observers are removed before the checks, so the center keeps no lambda that captures the
    // local events.
    for (auto token : tokens) MyNotificationCenter::instance().removeObserver(token);
    EXPECT_EQ(events, (std::vector<std::string>{"EVENT_CONNECTED", "EVENT_CONNECTED", "EVENT_DISCONNECTED"}));
    // The report of a lost connection is also logged.
    EXPECT_TRUE(logged("setConnectionCheck:not connected"));
}

// Three writes are made while offline, two of them to the same record.
TEST_F(MyCloudSyncTest, WritesMadeOfflineReachTheCloudInOrderWhenTheConnectionReturns) {
    signIn("uA");
    database->offline = true;
    std::vector<std::string> answers;
    write("prod/users/uA/therapies/th_1", {{"status", "ENABLED"}, {"productID", "p1"}}, &answers);
    write("prod/users/uA/therapies/th_1", {{"status", "DISABLED"}}, &answers);
    write("prod/users/uA/favorites/fav_1", {{"status", "ENABLED"}}, &answers);
    // Only the first write answers while offline, yet all three wait in the outbox.
    EXPECT_EQ(answers, std::vector<std::string>{"prod/users/uA/therapies/th_1 failed"});
    EXPECT_EQ(network().outbox().pending().size(), 3u);

    // Going online and reporting the connection replays the outbox in the order the writes were
    // made.
    database->offline = false;
    database->reportConnected(true);
    drainQueues();
    EXPECT_TRUE(network().outbox().empty());
    EXPECT_EQ(database->operations, (std::vector<std::string>{"update prod/users/uA/therapies/th_1",
                                                              "update prod/users/uA/therapies/th_1",
                                                              "update prod/users/uA/favorites/fav_1"}));
    // The later merge wins where it names a key; the earlier key it does not name stays.
    EXPECT_EQ(database->valueAt("prod/users/uA/therapies/th_1"),
              (MyJson{{"status", "DISABLED"}, {"productID", "p1"}}));
    EXPECT_EQ(answers.size(), 3u);
}

// MyApp::reset drops the services but not the outbox file. A fresh network manager then sends uA's
// waiting write before the sign-in read of uA's node, and keeps uB's write.
TEST_F(MyCloudSyncTest, PendingWritesSurviveAQuitAndGoOutBeforeTheNextSignInRead) {
    signIn("uA");
    database->offline = true;
    write("prod/users/uA/profile", {{"name", "Anna"}});
    write("prod/users/uB/profile", {{"name", "Bruno"}});  // another user's write waits for their sign-in
    MyApp::reset();                                       // the app quits; the outbox stays in its file

    database->offline = false;
    const auto result = checkUser("uA");
    ASSERT_TRUE(result.called);
    EXPECT_EQ(database->operations,
              (std::vector<std::string>{"update prod/users/uA/profile", "read prod/users/uA"}));
    ASSERT_TRUE(result.user);
    EXPECT_EQ(result.user->profile.name, "Anna");
    // uB's write stays pending until uB signs in.
    ASSERT_EQ(network().outbox().pending().size(), 1u);
    EXPECT_EQ(network().outbox().pending()[0].path, "prod/users/uB/profile");
}

// The outbox file holds JSON cut off in the middle of an object, which cannot be parsed.
TEST_F(MyCloudSyncTest, AnUnreadableOutboxFileIsKeptAsideAndWritesGoOn) {
    std::filesystem::create_directories(root / "data");
    { std::ofstream(root / "data" / "outbox.json") << "[{\"path\": 12"; }
    signIn("uA");
    write("prod/users/uA/profile", {{"name", "Anna"}});
    // The damaged file is moved aside under the .unreadable name rather than lost, and a new write
    // still reaches the cloud.
    EXPECT_TRUE(std::filesystem::exists(root / "data" / "outbox.json.unreadable"));
    EXPECT_EQ(database->valueAt("prod/users/uA/profile/name"), "Anna");
}

// Six cloud answers, each queued as the next write error. Network failure, throttling with a
// retry-after, a redirect and an ended session keep the write for later; permission denied and
// invalid data drop it.
TEST_F(MyCloudSyncTest, AWriteLeavesTheOutboxOnlyWhenTakenOrRefusedForGood) {
    using namespace std::chrono_literals;
    signIn("uA");
    const struct {
        const char* name;
        MyError answer;
        bool refusedForGood;
    } cases[] = {
        {"unreachable", {kDatabaseErrorDomain, kDatabaseErrorNetwork, "no route"}, false},
        {"busy, come back in 30 s", {kDatabaseErrorDomain, kDatabaseErrorNetwork, "HTTP 429", 30s}, false},
        {"redirected", {kDatabaseErrorDomain, kDatabaseErrorOperationFailed, "HTTP 307"}, false},
        {"session ended", {kDatabaseErrorDomain, kDatabaseErrorExpiredToken, "renewal refused"}, false},
        {"rules refuse it",
         {kDatabaseErrorDomain, kDatabaseErrorPermissionDenied, "Permission denied"},
         true},
        {"invalid data", {kDatabaseErrorDomain, kDatabaseErrorInvalidData, "Invalid data"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("prod/users/uA/notes/") + c.name;
        // Clearing the log lets each case count only its own lines.
        clearLog();
        database->writeErrors.push_back(c.answer);
        std::vector<std::string> answers;
        // Each case writes its own path under notes, named after the case.
        write(path, {{"text", c.name}}, &answers);
        EXPECT_EQ(answers, std::vector<std::string>{path + " failed"});
        // Refused for good means out of the outbox, no retry scheduled and exactly one log line.
        // The path and the cloud's description are written to the refused file.
        if (c.refusedForGood) {
            EXPECT_TRUE(network().outbox().empty());
            EXPECT_TRUE(timer->delays().empty());
            const auto lines = logLines();
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [](const std::string& line) {
                                        return line.find("refused for good") != std::string::npos;
                                    }),
                      1);
            std::ifstream aside(network().outbox().refusedFile());
            std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
            EXPECT_NE(kept.find(path), std::string::npos);
            EXPECT_NE(kept.find(c.answer.description), std::string::npos);
            continue;
        }
        ASSERT_EQ(network().outbox().pending().size(), 1u);
        // A session ended elsewhere: no retry can pass; the write waits for the next sign-in.
        if (c.answer.code == kDatabaseErrorExpiredToken) {
            EXPECT_TRUE(timer->delays().empty());
            EXPECT_TRUE(network().syncState().signInNeeded);
            write("prod/users/uA/notes/meanwhile", {{"text", "meanwhile"}});
            EXPECT_EQ(network().outbox().pending().size(), 2u);
            EXPECT_FALSE(std::filesystem::exists(network().outbox().refusedFile()));
            network().sessionStarted();
            network().replayOutbox(nullptr);
            drainQueues();
            EXPECT_TRUE(network().outbox().empty());
            EXPECT_FALSE(network().syncState().signInNeeded);
            EXPECT_EQ(database->valueAt(path + "/text"), c.name);
            continue;
        }
        // The remaining cases schedule exactly one retry, no sooner than the cloud's retry-after:
        // 30 s for the busy case, and zero where none was given. Firing it sends the write.
        const auto delays = timer->delays();
        ASSERT_EQ(delays.size(), 1u);
        EXPECT_GE(delays[0], c.answer.retryAfter.value_or(std::chrono::milliseconds(0)));
        timer->fire();
        drainQueues();
        EXPECT_TRUE(network().outbox().empty());
        EXPECT_EQ(database->valueAt(path + "/text"), c.name);
    }
}

// Twelve 503 answers in a row meet two writes to the same path.
TEST_F(MyCloudSyncTest, RetriesBackOffWithinBoundsAndKeepTheOrder) {
    signIn("uA");
    const auto& delays = MyNetworkManager::retryDelays();
    for (int i = 0; i < 12; ++i)
        database->writeErrors.push_back({kDatabaseErrorDomain, kDatabaseErrorNetwork, "HTTP 503"});
    write("prod/users/uA/profile", {{"name", "Anna"}});
    write("prod/users/uA/profile", {{"name", "Anna Maria"}});
    // While a retry waits nothing else goes out, so the cloud never sees the second before the first.
    EXPECT_EQ(database->operations, std::vector<std::string>{"refused prod/users/uA/profile"});
    // Delays start at delays.first and double until they reach delays.longest, and each actual
    // delay lies between half of the expected delay and the expected delay itself. With a first of
    // 1 s and a longest of 60 s, the upper bounds go 1, 2, 4, 8, 16, 32, 60, 60 s.
    auto expected = delays.first;
    for (int attempt = 1; attempt <= 12; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_EQ(timer->delays().size(), 1u);
        const auto delay = timer->delays()[0];
        EXPECT_LE(delay, expected);
        EXPECT_GE(delay, expected / 2);  // jitter takes at most half
        expected = std::min(expected * 2, delays.longest);
        timer->fire();
        drainQueues();
    }
    // Once the twelve refusals are used up, both writes go out, first then second, so the cloud
    // holds the later name and no retry is left.
    EXPECT_TRUE(timer->delays().empty());
    EXPECT_TRUE(network().outbox().empty());
    // Exactly two updates, because each refused attempt is logged as "refused", not "update".
    EXPECT_EQ(
        std::count(database->operations.begin(), database->operations.end(), "update prod/users/uA/profile"),
        2);
    EXPECT_EQ(database->valueAt("prod/users/uA/profile/name"), "Anna Maria");
}

// An offline write schedules a retry, but the returning connection sends the write at once.
TEST_F(MyCloudSyncTest, TheReturningConnectionSendsAtOnceWhatWaitedForARetry) {
    signIn("uA");
    database->offline = true;
    write("prod/users/uA/profile", {{"name", "Anna"}});
    EXPECT_EQ(timer->delays().size(), 1u);
    database->offline = false;
    database->reportConnected(true);
    drainQueues();
    EXPECT_TRUE(network().outbox().empty());
    // The retry that was waiting finds nothing to do.
    timer->fire();
    drainQueues();
    // One update only, so the fired retry did not send the write again.
    EXPECT_EQ(database->operations, std::vector<std::string>{"update prod/users/uA/profile"});
}

// The node holds a profile, one therapy, one favorite and an unknown child. The read stores an
// entity for each known record and copies name and phone into the login credentials.
TEST_F(MyCloudSyncTest, CheckUserStoresTheNodeAndTheProfileCredentials) {
    signIn("uA");
    database->tree = MyJson::parse(R"({"prod":{"users":{"uA":{
        "profile":{"userID":"uA","name":"Anna","surname":"Bianchi","email":"anna@example.org","phone":"333"},
        "therapies":{"th_1":{"therapyID":"th_1","productID":"p1","status":"ENABLED","timesDaily":2}},
        "favorites":{"fav_1":{"favoriteID":"fav_1","elementID":"p1","elementType":"ELEMENT_TYPE_PRODUCT","status":"ENABLED"}},
        "unknown":{"x":1}}}}})");
    const auto result = checkUser("uA");
    ASSERT_TRUE(result.called);
    EXPECT_EQ(result.error, std::nullopt);
    ASSERT_TRUE(result.user);
    EXPECT_EQ(result.user->therapies.elements.size(), 1u);

    auto& store = MyCoreDataManager::instance();
    const auto therapy = store.fetch<MyTherapies>("th_1");
    ASSERT_TRUE(therapy);
    // The therapy is tied to the node's user, and its timesDaily is read as a number.
    EXPECT_EQ(therapy->userID(), "uA");
    EXPECT_EQ(therapy->timesDaily(), MyNumber(2));
    ASSERT_TRUE(store.fetch<MyFavorite>("fav_1"));
    ASSERT_TRUE(store.fetch<MyUserDetails>("uA"));
    auto& credentials = MyApp::loginManager().loginUser();
    EXPECT_EQ(credentials.getName("uA"), "Anna");
    EXPECT_EQ(credentials.getPhone("uA"), "333");
    EXPECT_EQ(credentials.getEmail("uA"), "");  // the e-mail is not copied into the credentials

    // Reading the same node again updates the same entities.
    checkUser("uA");
    // Still one therapy entity, because the second read found th_1 and updated it.
    EXPECT_EQ(store.fetchAllEntitiesOfType("MyTherapies")->size(), 1u);
}

// The records of the node a sign-in read are the bases of the device's next changes, also for the
// next launch: a fresh reader of the data folder finds each of them, and the empty profile.
TEST_F(MyCloudSyncTest, TheSignInReadIsEveryRecordsBaseAfterARestart) {
    // A fresh MyRecordBases over the same folder reads it as the next launch would.
    signIn("uA");
    database->tree = MyJson::parse(R"({"prod":{"users":{"uA":{
        "therapies":{"th_1":{"therapyID":"th_1","diary":"{\"e\":{\"status\":\"ENABLED\"}}"},
                     "th_2":{"therapyID":"th_2","timesDaily":2}},
        "episodes":{"ep_1":{"episodeID":"ep_1","categoryID":"ARTROSI"}},
        "favorites":{"fav_1":{"favoriteID":"fav_1","elementID":"p1"}}}}}})");
    ASSERT_TRUE(checkUser("uA").called);
    const MyRecordBases restarted(MyPaths::appDataDirectory());
    // A node without a profile still leaves an empty object as the profile's base.
    EXPECT_EQ(restarted.get("prod/users/uA/profile"), MyJson::object());
    for (const char* record : {"therapies/th_1", "therapies/th_2", "episodes/ep_1", "favorites/fav_1"}) {
        const std::string path = std::string("prod/users/uA/") + record;
        EXPECT_EQ(restarted.get(path), database->valueAt(path)) << path;
    }
    // A record the read did not contain has no base, and get answers null.
    EXPECT_EQ(restarted.get("prod/users/uA/therapies/th_3"), nullptr);
}

// The sign-in does not wait for the bases' files: its completion finds every base known, and their
// files, owner-only, come with the background queue's next turn.
TEST_F(MyCloudSyncTest, TheSignInReadsBasesAreKnownAtItsCompletionAndOnDiskAfterTheBackgroundQueue) {
    signIn("uA");
    database->tree = MyJson::parse(
        R"({"prod":{"users":{"uA":{"therapies":{"th_1":{"therapyID":"th_1","timesDaily":2}}}}}})");
    const std::string path = "prod/users/uA/therapies/th_1";
    // The file name is the record's path with each slash percent-encoded as %2F, placed inside the
    // bases folder.
    const auto file = MyPaths::appDataDirectory() / MyRecordBases::kFolderName /
                      "prod%2Fusers%2FuA%2Ftherapies%2Fth_1.json";
    bool completed = false;
    MyJson baseAtCompletion;
    users().checkUser("uA", [&](std::shared_ptr<MyUser>, MyOptionalError) {
        completed = true;
        baseAtCompletion = network().recordBases().get(path);
    });
    // Runs one task at a time, main queue first, and stops as soon as the completion has run, so
    // later background work stays undone.
    while (!completed && (mainQueue->runOne() || backgroundQueue->runOne())) {
    }
    ASSERT_TRUE(completed);
    EXPECT_EQ(baseAtCompletion, database->valueAt(path));
    // At completion the base is known in memory, but its file is not written yet.
    EXPECT_FALSE(std::filesystem::exists(file));

    drainQueues();
    ASSERT_TRUE(std::filesystem::exists(file));
    // Masking with perms::all keeps only the permission bits; the file may be read and written by
    // its owner alone.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(MyRecordBases(MyPaths::appDataDirectory()).get(path), database->valueAt(path));
}

// A base set, or a user's bases removed, while the files of a sign-in read still wait: the waiting
// write neither puts the older version back over the newer one nor brings back removed records.
TEST_F(MyCloudSyncTest, AWaitingWriteOfBasesLeavesNewerAndRemovedOnesAlone) {
    // setAll schedules the files of three bases. Before that write runs, th_1 is set anew and uB's
    // bases are removed.
    MyRecordBases bases(MyPaths::appDataDirectory());
    bases.setAll({{"prod/users/uA/therapies/th_1", MyJson{{"timesDaily", 1}}},
                  {"prod/users/uA/therapies/th_2", MyJson{{"timesDaily", 2}}},
                  {"prod/users/uB/profile", MyJson{{"name", "Bruno"}}}});
    bases.set("prod/users/uA/therapies/th_1", MyJson{{"timesDaily", 3}});
    bases.removeUnder("prod/users/uB");
    // Draining runs the waiting write, which must not restore th_1 at 1 or bring back uB's
    // profile.
    drainQueues();

    const MyRecordBases restarted(MyPaths::appDataDirectory());
    EXPECT_EQ(restarted.get("prod/users/uA/therapies/th_1"), (MyJson{{"timesDaily", 3}}));
    EXPECT_EQ(restarted.get("prod/users/uA/therapies/th_2"), (MyJson{{"timesDaily", 2}}));
    EXPECT_EQ(restarted.get("prod/users/uB/profile"), nullptr);
    EXPECT_EQ(bases.get("prod/users/uB/profile"), nullptr);
}

// Three answers of the sign-in read are checked: an empty node, a refused read, and a node whose
// children have odd kinds.
TEST_F(MyCloudSyncTest, CheckUserAnswersNoRecordRefusalAndOddNodes) {
    signIn("uA");
    auto missing = checkUser("uA");
    ASSERT_TRUE(missing.error);
    // With no node, the error carries the no-record code and an empty domain.
    EXPECT_EQ(missing.error->code, kCloudNoRecordCode);
    EXPECT_EQ(missing.error->domain, "");

    database->refuseReads = true;
    auto refused = checkUser("uA");
    ASSERT_TRUE(refused.called);  // a refused read no longer leaves its caller waiting
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code, kDatabaseErrorPermissionDenied);
    // The refusal is passed to the caller and logged with its description.
    EXPECT_TRUE(logged("MyNetworkUserManager:CheckUser with error: Permission denied"));
    database->refuseReads = false;

    // No profile: the records still belong to the node's user. Wrong kinds read as absent.
    database->tree = MyJson::parse(R"({"prod":{"users":{"uA":{
        "therapies":{"th_9":{"therapyID":"th_9","status":"ENABLED","durationDays":"7"}},
        "episodes":[1,2,3], "favorites":"nope"}}}})");
    // The episodes as an array and the favorites as a string read as absent, and durationDays
    // given as a string does not read as a number.
    auto odd = checkUser("uA");
    ASSERT_TRUE(odd.user);
    EXPECT_TRUE(odd.user->episodes.elements.empty());
    const auto therapy = MyCoreDataManager::instance().fetch<MyTherapies>("th_9");
    ASSERT_TRUE(therapy);
    EXPECT_EQ(therapy->userID(), "uA");
    EXPECT_EQ(therapy->durationDays(), std::nullopt);
}

// Reading all users stores each user's details, but unlike the sign-in read it leaves the login
// credentials alone.
TEST_F(MyCloudSyncTest, AllUsersAreStoredWithoutTouchingCredentials) {
    signIn("admin");
    std::optional<std::vector<std::shared_ptr<MyUser>>> users;
    MyOptionalError error;
    auto read = [&] {
        users.reset();
        error.reset();
        MyApp::networkManager().userManager().getAllUsersWithCompletion([&](auto list, MyOptionalError e) {
            users = list;
            error = e;
        });
        drainQueues();
    };
    // An empty tree answers with the no-record error.
    read();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, kCloudNoRecordCode);

    database->tree = MyJson::parse(R"({"prod":{"users":{
        "u1":{"profile":{"userID":"u1","name":"Uno","surname":"Rossi"}},
        "u2":{"other":true}}}})");
    read();
    ASSERT_TRUE(users);
    ASSERT_EQ(users->size(), 2u);
    // u2 has no profile, so it reads with an empty name.
    EXPECT_EQ((*users)[1]->profile.name, "");
    EXPECT_TRUE(MyCoreDataManager::instance().fetch<MyUserDetails>("u1"));
    // u1's name, Uno, is not copied into the credentials.
    EXPECT_EQ(MyApp::loginManager().loginUser().getName("u1"), "");
}

// A therapy entity made on the device, with an id and a status, is sent through the user manager.
TEST_F(MyCloudSyncTest, RecordWritesGoUnderTheSignedInUsersNode) {
    auto& store = MyCoreDataManager::instance();
    auto therapy = store.fetchOrCreate<MyTherapies>("th_5");
    therapy->setTherapyID("th_5");
    therapy->setStatus("DISABLED");

    MyOptionalError error;
    users().updateMyUserTherapy(*therapy, [&](MyOptionalError e) { error = e; });
    drainQueues();
    ASSERT_TRUE(error);  // nobody signed in: nothing can be addressed
    EXPECT_TRUE(network().outbox().empty());

    signIn("uA");
    error.reset();
    users().updateMyUserTherapy(*therapy, [&](MyOptionalError e) { error = e; });
    drainQueues();
    EXPECT_EQ(error, std::nullopt);
    // Signed in as uA, the record lands under its id inside uA's therapies.
    EXPECT_EQ(database->valueAt("prod/users/uA/therapies/th_5/status"), "DISABLED");
    EXPECT_TRUE(logged("MyNetworkUserManager:updateMyUserTherapy:response"));

    // A record without an id would merge into the whole collection: refused.
    auto anonymous = store.createEntity("MyTherapies");
    error.reset();
    // The entity was created without setTherapyID, so it has no id and the write answers with an
    // error.
    users().updateMyUserTherapy(*entityAs<MyTherapies>(anonymous), [&](MyOptionalError e) { error = e; });
    drainQueues();
    EXPECT_TRUE(error);
}

// With every subscription failing, both topics are still requested in order, and each one is
// logged.
TEST_F(MyCloudSyncTest, EveryTokenSubscribesBothTopicsEvenWhenSubscriptionFails) {
    messaging->failSubscriptions = true;
    MyApp::pushManager().initializePushToken("");
    drainQueues();
    EXPECT_EQ(messaging->topics, (std::vector<std::string>{"news", "default"}));
    EXPECT_TRUE(logged("Subscribed to channel news"));
    EXPECT_TRUE(logged("Subscribed to channel default"));
}

}  // namespace
}  // namespace curavia

namespace curavia {
namespace {

// The device read the profile with Roma and phone 1. Another device changes the city before the
// write, and the phone between the write's versioned read and the write itself. The merge must
// keep the device's new name together with the other device's city and phone.
TEST_F(MyCloudSyncTest, ARecordWriteMergesOntoTheCloudsCopyAndReadsAgainWhenItChangedMeanwhile) {
    signIn("uA");
    const std::string path = "prod/users/uA/profile";
    database->tree["prod"]["users"]["uA"]["profile"] = {{"name", "Anna"}, {"city", "Roma"}, {"phone", "1"}};
    ASSERT_TRUE(checkUser("uA").called);  // the device's base is the cloud's copy
    // Another device changes the city, and then the phone between this device's read and write.
    database->tree["prod"]["users"]["uA"]["profile"]["city"] = "Milano";
    // The hook runs after the next versioned read and clears itself first, so the read that
    // follows the stale write finds the phone already at 2.
    database->afterVersionedRead = [this] {
        database->afterVersionedRead = nullptr;
        database->tree["prod"]["users"]["uA"]["profile"]["phone"] = "2";
    };
    std::vector<std::string> answers;
    network().mergeRecordOnRef(path, {{"name", "Anna Maria"}, {"city", "Roma"}, {"phone", "1"}},
                               [&](MyOptionalError error, const std::string&) {
                                   answers.push_back(error ? error->description : "ok");
                               });
    drainQueues();
    EXPECT_EQ(answers, std::vector<std::string>{"ok"});
    // One write was stale and was sent again after a fresh read.
    EXPECT_EQ(database->staleWrites, 1);
    MyJson merged = database->valueAt(path);
    // The device's change carries its stamp; the fields the other device changed keep none.
    EXPECT_EQ(merged[MyRecordMerge::kStampsKey], (MyJson{{"name", MyRecordMerge::latestStamp(merged)}}));
    // The stamps are removed before the plain values are compared.
    merged.erase(MyRecordMerge::kStampsKey);
    EXPECT_TRUE(
        MyRecordMerge::sameValue(merged, {{"name", "Anna Maria"}, {"city", "Milano"}, {"phone", "2"}}));
    // The merged record is the base of the next change, which still reads as a change of the name only.
    EXPECT_TRUE(MyRecordMerge::sameValue(network().recordBases().get(path), database->valueAt(path)));
    // Nothing is left waiting, because the merge completed on its second attempt.
    EXPECT_TRUE(network().outbox().empty());
}

}  // namespace
}  // namespace curavia
