// The Firebase REST backend end to end against curavia-cloud, started by the CTest fixture
// (cloud-dev-server.sh), whose ID tokens live 2 s.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <tuple>

#include "MyDevServerBackend.h"
#include "MyIntegrationTest.h"
#include "MyScriptedServer.h"
#include "core/MyLog.h"
#include "platform/firebase/MyFirebaseBackend.h"

// Declared here for posix_spawn below, so the spawned account command runs with the test process's
// own environment.
extern char** environ;

namespace curavia {
namespace {

using namespace std::chrono_literals;

// Each test gets a backend connected to the dev server named in the CTest fixture's state. The
// helpers below wrap the callback API into blocking calls: each starts a request, waits with
// waitFor until its callback has run, and returns what the callback delivered.
class MyFirebaseDevServerTest : public test::IntegrationTest {
  protected:
    void SetUp() override {
        IntegrationTest::SetUp();
        // An absent value means the fixture did not start the dev server, which the assertion
        // message tells the reader.
        const auto url = fixtureValue("CURAVIA_CLOUD_STATE", "url");
        ASSERT_TRUE(url)
            << "curavia-cloud is not running: run these tests through ctest (fixture curavia_cloud)";
        backend = connect(*url);
        // connect only EXPECTs success and hands back an empty backend on failure, so this
        // assertion ends the test before any helper calls through a missing auth service.
        ASSERT_TRUE(backend.auth);
    }

    void TearDown() override {
        // The backend is released before the base class tears down, the reverse of the order SetUp
        // built them in.
        backend = {};
        IntegrationTest::TearDown();
    }

    // The backend on a dev server address, probing every 200 ms.
    MyFirebaseBackend connect(const std::string& url, std::chrono::milliseconds timeout = 10s) {
        MyOptionalError error;
        // The 200 ms is the probe interval and timeout the request limit. On failure
        // devServerBackend leaves its answer empty and fills error, whose description then goes
        // into the test output.
        auto made = test::devServerBackend(url, 200ms, error, timeout);
        EXPECT_TRUE(made) << (error ? error->description : "");
        // An empty backend on failure lets the caller's own assertions report the problem instead
        // of crashing here.
        return made ? *made : MyFirebaseBackend{};
    }

    // called tells a callback that has run apart from one still pending, since a run can leave
    // both user and error empty.
    struct UserAnswer {
        bool called = false;
        std::optional<MyAuthUser> user;
        MyOptionalError error;
    };

    UserAnswer signUp(MyFirebaseBackend& on, const std::string& email, const std::string& password) {
        UserAnswer answer;
        on.auth->signUp(email, password, [&](std::optional<MyAuthUser> u, MyOptionalError e) {
            // The whole answer is set in one assignment, with called true, which is the flag
            // waitFor watches.
            answer = {true, u, e};
        });
        EXPECT_TRUE(waitFor([&] { return answer.called; }));
        return answer;
    }

    UserAnswer signIn(MyFirebaseBackend& on, const std::string& email, const std::string& password) {
        UserAnswer answer;
        on.auth->signIn(email, password, [&](std::optional<MyAuthUser> u, MyOptionalError e) {
            answer = {true, u, e};
        });
        EXPECT_TRUE(waitFor([&] { return answer.called; }));
        return answer;
    }

    std::pair<MyJson, MyOptionalError> read(MyFirebaseBackend& on, const std::string& path) {
        bool called = false;
        std::pair<MyJson, MyOptionalError> result;
        // A location with nothing stored comes back as a null value with no error, as
        // ReadsAndMergeUpdatesOfTheOwnNode checks.
        on.database->readValue(path, [&](MyJson value, MyOptionalError error) {
            result = {std::move(value), std::move(error)};
            called = true;
        });
        EXPECT_TRUE(waitFor([&] { return called; }));
        return result;
    }

    MyOptionalError update(MyFirebaseBackend& on, const std::string& path, const MyJson& children) {
        bool called = false;
        MyOptionalError result;
        on.database->updateChildValues(path, children, [&](MyOptionalError error) {
            result = std::move(error);
            called = true;
        });
        EXPECT_TRUE(waitFor([&] { return called; }));
        return result;
    }

    // A new account, signed in; answers its uid.
    std::string newUser(const std::string& prefix, std::string* email = nullptr) {
        // uniqueEmail gives each run its own address, so repeated runs against the same dev server
        // data do not collide on EmailAlreadyInUse.
        const std::string address = uniqueEmail(prefix);
        if (email) *email = address;
        // Signing up leaves the fixture's backend signed in as the new account, so later reads and
        // writes through backend act as this uid. On failure the returned uid is empty.
        const auto answer = signUp(backend, address, "secret-123");
        EXPECT_TRUE(answer.user) << (answer.error ? answer.error->description : "");
        return answer.user ? answer.user->uid : std::string();
    }

    MyFirebaseBackend backend;
};

TEST_F(MyFirebaseDevServerTest, SignUpSignInAndTheSignInRefusals) {
    const std::string email = uniqueEmail("anna");
    const auto created = signUp(backend, email, "secret-123");
    ASSERT_TRUE(created.user) << created.error->description;
    EXPECT_FALSE(created.user->uid.empty());
    EXPECT_EQ(created.user->email, email);
    EXPECT_FALSE(created.user->emailVerified);
    // A second sign-up with the same address is refused, and so is a three-character password.
    EXPECT_EQ(signUp(backend, email, "secret-123").error->code, kAuthErrorEmailAlreadyInUse);
    EXPECT_EQ(signUp(backend, uniqueEmail("weak"), "123").error->code, kAuthErrorWeakPassword);

    backend.auth->signOut();
    const auto signedIn = signIn(backend, email, "secret-123");
    ASSERT_TRUE(signedIn.user) << signedIn.error->description;
    EXPECT_EQ(signedIn.user->uid, created.user->uid);
    // A successful sign-in becomes the backend's current user.
    EXPECT_EQ(backend.auth->currentUser(), signedIn.user);
    // The session secret is needed at the end, where the logs are searched for it.
    ASSERT_TRUE(backend.auth->sessionSecret());

    // Every refusal comes from signIn and is paired with the numeric code it must carry.
    const struct {
        std::string email;
        std::string password;
        long code;
    } refusals[] = {
        {email, "wrong-password", kAuthErrorWrongPassword},
        {uniqueEmail("nobody"), "secret-123", kAuthErrorUserNotFound},
        {"not-an-address", "secret-123", kAuthErrorInvalidEmail},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.email);
        const auto refused = signIn(backend, r.email, r.password);
        EXPECT_FALSE(refused.user);
        ASSERT_TRUE(refused.error);
        EXPECT_EQ(refused.error->domain, kAuthErrorDomain);
        EXPECT_EQ(refused.error->code, r.code) << refused.error->description;
        // An error description must never echo the password that was sent.
        EXPECT_EQ(refused.error->description.find(r.password), std::string::npos);
    }

    // The session secret is the refresh token, which like the password may appear in no log line
    // written during the test.
    const std::string refreshToken = *backend.auth->sessionSecret();
    for (const auto& line : logLines()) {
        EXPECT_EQ(line.find("secret-123"), std::string::npos) << line;
        EXPECT_EQ(line.find(refreshToken), std::string::npos) << line;
    }
}

TEST_F(MyFirebaseDevServerTest, ResetMailAndSessionRestoredFromTheRefreshToken) {
    std::string email;
    const std::string uid = newUser("reset", &email);
    // The outer optional records that the callback ran; the inner one is the error, if any. That
    // lets both requests be waited for together.
    std::optional<MyOptionalError> known, unknown;
    backend.auth->sendPasswordReset(email, [&](MyOptionalError e) { known = e; });
    backend.auth->sendPasswordReset(uniqueEmail("nobody"), [&](MyOptionalError e) { unknown = e; });
    // Both reset requests are in flight at once; the wait ends only when both callbacks have run.
    ASSERT_TRUE(waitFor([&] { return known && unknown; }));
    EXPECT_FALSE(*known) << (*known)->description;
    ASSERT_TRUE(*unknown);
    EXPECT_EQ((*unknown)->code, kAuthErrorUserNotFound);

    // A second instance of the app restores the session without the password.
    auto other = connect(*fixtureValue("CURAVIA_CLOUD_STATE", "url"));
    UserAnswer restored;
    // The second backend has never signed in; the first backend's secret alone must bring back the
    // same account.
    other.auth->restoreSession(*backend.auth->sessionSecret(),
                               [&](std::optional<MyAuthUser> u, MyOptionalError e) {
                                   restored = {true, u, e};
                               });
    ASSERT_TRUE(waitFor([&] { return restored.called; }));
    ASSERT_TRUE(restored.user) << restored.error->description;
    EXPECT_EQ(restored.user->uid, uid);
    EXPECT_EQ(restored.user->email, email);

    UserAnswer refused;
    // A string that is not a refresh token is refused as an invalid user token, not as a network
    // failure.
    other.auth->restoreSession("not-a-refresh-token", [&](std::optional<MyAuthUser> u, MyOptionalError e) {
        refused = {true, u, e};
    });
    ASSERT_TRUE(waitFor([&] { return refused.called; }));
    EXPECT_FALSE(refused.user);
    EXPECT_EQ(refused.error->code, kAuthErrorInvalidUserToken) << refused.error->description;
}

TEST_F(MyFirebaseDevServerTest, APasswordResetWithTheCodeFromTheOperatorsConsole) {
    std::string email;
    newUser("newpassword", &email);
    backend.auth->signOut();
    // The dev server mails nothing: its operator hands the code on.
    EXPECT_EQ(backend.auth->passwordResetChannel(), MyPasswordResetChannel::OperatorConsole);
    std::optional<MyOptionalError> sent;
    backend.auth->sendPasswordReset(email, [&](MyOptionalError e) { sent = e; });
    ASSERT_TRUE(waitFor([&] { return sent.has_value(); }));
    ASSERT_FALSE(*sent) << (*sent)->description;
    // The code is read from what the dev server showed for this address on its console.
    const std::string code = test::resetCodeOnTheConsole(email);
    ASSERT_FALSE(code.empty());

    // confirm turns the callback into a blocking call. On success the first member carries the
    // account's e-mail, as checked below; on failure the second holds the error.
    const auto confirm = [&](const std::string& oobCode, const std::string& password) {
        std::optional<std::pair<std::optional<std::string>, MyOptionalError>> answer;
        backend.auth->confirmPasswordReset(oobCode, password,
                                           [&](std::optional<std::string> e, MyOptionalError error) {
                                               answer = {e, error};
                                           });
        EXPECT_TRUE(waitFor([&] { return answer.has_value(); }));
        return answer.value_or(std::pair<std::optional<std::string>, MyOptionalError>{});
    };
    // A made-up code is refused. A weak password with the real code is refused too, without
    // spending the code, since the next call uses it successfully.
    EXPECT_EQ(confirm("NOT0-THIS", "brand-new-1").second->code, kAuthErrorInvalidActionCode);
    EXPECT_EQ(confirm(code, "123").second->code, kAuthErrorWeakPassword);
    const auto changed = confirm(code, "brand-new-1");
    ASSERT_FALSE(changed.second) << changed.second->description;
    EXPECT_EQ(changed.first, email);
    // Used once, the code is spent; the new password signs in, the old one no longer does.
    EXPECT_EQ(confirm(code, "brand-new-2").second->code, kAuthErrorInvalidActionCode);
    EXPECT_TRUE(signIn(backend, email, "brand-new-1").user);
    EXPECT_EQ(signIn(backend, email, "secret-123").error->code, kAuthErrorWrongPassword);
    // Neither the reset code nor the new password may appear in any log line.
    for (const auto& line : logLines()) {
        EXPECT_EQ(line.find(code), std::string::npos) << line;
        EXPECT_EQ(line.find("brand-new-1"), std::string::npos) << line;
    }
}

TEST_F(MyFirebaseDevServerTest, ReadsAndMergeUpdatesOfTheOwnNode) {
    const std::string uid = newUser("merge");
    const std::string node = "prod/users/" + uid;

    // Reading a child that was never written is not an error: the value is just null.
    const auto [missing, missingError] = read(backend, node + "/therapies/th_1");
    EXPECT_FALSE(missingError) << missingError->description;
    EXPECT_TRUE(missing.is_null());

    // updateChildValues merges into what is stored. After {therapyID th_1, status ENABLED, days 7}
    // and then {status DISABLED}, the node holds {therapyID th_1, status DISABLED, days 7}.
    EXPECT_FALSE(update(backend, node + "/therapies/th_1",
                        {{"therapyID", "th_1"}, {"status", "ENABLED"}, {"days", 7}}));
    EXPECT_FALSE(update(backend, node + "/therapies/th_1", {{"status", "DISABLED"}}));
    EXPECT_FALSE(update(backend, node + "/profile", {{"userID", uid}, {"name", "Anna"}}));

    const auto [value, error] = read(backend, node);
    ASSERT_FALSE(error) << error->description;
    // Key order is the server's; the keys of the first write stay.
    EXPECT_EQ(nlohmann::json::parse(value["therapies"]["th_1"].dump()),
              (nlohmann::json{{"therapyID", "th_1"}, {"status", "DISABLED"}, {"days", 7}}));
    EXPECT_EQ(value["profile"]["name"], "Anna");
}

TEST_F(MyFirebaseDevServerTest, AConditionalWriteTakesOnlyWhileTheLocationIsAtTheVersionRead) {
    const std::string path = "prod/users/" + newUser("etag") + "/therapies/th_1";
    // Returns the value, its version and any error in one tuple, so a test can read and later
    // write against the same version.
    const auto readVersioned = [&] {
        bool called = false;
        std::tuple<MyJson, std::string, MyOptionalError> result;
        backend.database->readVersioned(path, [&](MyJson value, std::string version, MyOptionalError error) {
            result = {std::move(value), std::move(version), std::move(error)};
            called = true;
        });
        EXPECT_TRUE(waitFor([&] { return called; }));
        return result;
    };
    // Writes only while the location is still at the given version; the returned error is empty on
    // success.
    const auto setIfVersion = [&](const MyJson& value, const std::string& version) {
        bool called = false;
        MyOptionalError result;
        backend.database->setValueIfVersion(path, value, version, [&](MyOptionalError error) {
            result = std::move(error);
            called = true;
        });
        EXPECT_TRUE(waitFor([&] { return called; }));
        return result;
    };

    // Nothing there yet: null has a version too.
    const auto [missing, nullVersion, missingError] = readVersioned();
    ASSERT_FALSE(missingError) << missingError->description;
    EXPECT_TRUE(missing.is_null());
    EXPECT_FALSE(nullVersion.empty());
    // The version of the empty location is enough to make the first write.
    EXPECT_FALSE(setIfVersion({{"status", "ENABLED"}, {"days", 7}}, nullVersion));

    const auto [value, version, error] = readVersioned();
    ASSERT_FALSE(error) << error->description;
    EXPECT_EQ(nlohmann::json::parse(value.dump()), (nlohmann::json{{"status", "ENABLED"}, {"days", 7}}));
    // A successful write gives the location a new version.
    EXPECT_NE(version, nullVersion);
    // Another writer changes it: the version read before no longer writes.
    EXPECT_FALSE(update(backend, path, {{"days", 8}}));
    const auto stale = setIfVersion({{"status", "DISABLED"}}, version);
    ASSERT_TRUE(stale);
    // The stale version is refused with DataStale, and nothing of the refused write is applied.
    EXPECT_EQ(stale->code, kDatabaseErrorDataStale) << stale->description;
    const auto [after, afterVersion, afterError] = readVersioned();
    // days holds the other writer's 8, and status is still ENABLED from before the refused write.
    EXPECT_EQ(after["days"], 8);
    EXPECT_EQ(after["status"], "ENABLED");
    // With the version just read, the same kind of write now succeeds.
    EXPECT_FALSE(setIfVersion({{"status", "DISABLED"}, {"days", 8}}, afterVersion));
    EXPECT_EQ(std::get<0>(readVersioned())["status"], "DISABLED");
}

TEST_F(MyFirebaseDevServerTest, AnotherUsersNodeIsRefused) {
    // The owner writes its own profile first, so the node exists when the intruder tries to read
    // it.
    const std::string first = newUser("owner");
    EXPECT_FALSE(update(backend, "prod/users/" + first + "/profile", {{"name", "Owner"}}));
    backend.auth->signOut();
    // Signing up the second account makes the fixture's backend act as the intruder from here on.
    newUser("intruder");

    const auto [value, readError] = read(backend, "prod/users/" + first);
    ASSERT_TRUE(readError);
    EXPECT_EQ(readError->code, kDatabaseErrorPermissionDenied) << readError->description;
    EXPECT_TRUE(value.is_null());
    const auto writeError = update(backend, "prod/users/" + first + "/profile", {{"name", "Intruder"}});
    ASSERT_TRUE(writeError);
    EXPECT_EQ(writeError->code, kDatabaseErrorPermissionDenied);
    // Reading every user's node at once is refused as well.
    const auto [all, allError] = read(backend, "prod/users");
    EXPECT_EQ(allError->code, kDatabaseErrorPermissionDenied);
}

TEST_F(MyFirebaseDevServerTest, ExpiredIdTokenIsRenewedOnceAndTheRequestRepeated) {
    const std::string uid = newUser("expiry");
    std::optional<std::string> before;
    // With false, the callback evidently runs before idToken returns, as the ASSERT right after it
    // relies on: the cached token comes back at once.
    backend.auth->idToken(false, [&](std::optional<std::string> token, MyOptionalError) { before = token; });
    ASSERT_TRUE(before);

    // The server's tokens live 2 s; the app's clock stands still, so the app still trusts its token.
    std::this_thread::sleep_for(2500ms);
    // The write still succeeds: the backend renews the rejected token and repeats the request.
    EXPECT_FALSE(update(backend, "prod/users/" + uid + "/profile", {{"name", "Late"}}));

    std::optional<std::string> after;
    backend.auth->idToken(false, [&](std::optional<std::string> token, MyOptionalError) { after = token; });
    // The renewed token replaced the one held before the sleep.
    EXPECT_NE(after, before);
    const auto [value, error] = read(backend, "prod/users/" + uid + "/profile/name");
    EXPECT_FALSE(error);
    // Reading back the name shows that the repeated write took effect.
    EXPECT_EQ(value, "Late");
}

TEST_F(MyFirebaseDevServerTest, DisabledAccountCannotSignInAgain) {
    std::string email;
    newUser("disabled", &email);
    backend.auth->signOut();

    // The dev server's own account command, on the same data folder.
    const std::string binary = *fixtureValue("CURAVIA_CLOUD_STATE", "binary");
    const std::string data = *fixtureValue("CURAVIA_CLOUD_STATE", "data");
    // The dev server binary and its data folder both come from the fixture state, so the command
    // changes the same accounts the running server uses.
    std::vector<std::string> args = {binary, "--data", data, "--disable-account", email};
    std::vector<char*> argv;
    // data() on each string gives the non-const char* that posix_spawn's argv needs; args stays
    // alive until the spawn has copied them. The array ends with a null pointer, as exec-style
    // argument lists must.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns 0 on success and fills pid with the child's process ID.
    ASSERT_EQ(posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The command must have exited normally with status 0, otherwise the account may not be
    // disabled.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const auto refused = signIn(backend, email, "secret-123");
    ASSERT_TRUE(refused.error);
    // The disabled account is refused with its own code, not as a wrong password.
    EXPECT_EQ(refused.error->code, kAuthErrorUserDisabled) << refused.error->description;
}

TEST_F(MyFirebaseDevServerTest, ConnectionReportsOfAReachableServer) {
    std::vector<bool> reports;
    backend.database->observeConnected([&](bool connected) { reports.push_back(connected); });
    // The first probe against a running server reports connected, and nothing else has been
    // reported by then.
    ASSERT_TRUE(waitFor([&] { return !reports.empty(); }));  // the first probe
    EXPECT_EQ(reports, (std::vector<bool>{true}));
}

// A separate name groups the transport tests. SetUp is inherited, so these tests still need the
// dev server running even though they talk to scripted servers.
class MyFirebaseTransportFaultTest : public MyFirebaseDevServerTest {};

TEST_F(MyFirebaseTransportFaultTest, ServerDroppingTheConnectionIsANetworkErrorAndADisconnection) {
    test::MyScriptedServer dropping;
    ASSERT_GT(dropping.port(), 0);
    // connect is pointed at the scripted server instead of the dev server.
    auto dropped = connect(dropping.baseUrl());
    std::vector<bool> reports;
    dropped.database->observeConnected([&](bool connected) { reports.push_back(connected); });

    const auto refused = signIn(dropped, "anna@example.org", "secret-123");
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code, kAuthErrorNetwork) << refused.error->description;
    // Even a network failure must not put the password into the error description.
    EXPECT_EQ(refused.error->description.find("secret-123"), std::string::npos);

    const auto [value, error] = read(dropped, "prod/users/u1");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, kDatabaseErrorNetwork) << error->description;
    ASSERT_TRUE(waitFor([&] { return !reports.empty(); }));
    // The first connection report is false, and no report at all says connected.
    EXPECT_EQ(reports.front(), false);
    EXPECT_TRUE(std::all_of(reports.begin(), reports.end(), [](bool r) { return !r; }));
    // At least two connections were counted: the sign-in's and the read's.
    EXPECT_GE(dropping.connections(), 2);
}

TEST_F(MyFirebaseTransportFaultTest, ServerThatNeverAnswersTimesOut) {
    test::MyScriptedServer silent({}, 50, true);
    // The 300 ms passed to connect is the request timeout given to devServerBackend.
    auto waiting = connect(silent.baseUrl(), 300ms);
    const auto started = std::chrono::steady_clock::now();
    const auto refused = signIn(waiting, "anna@example.org", "secret-123");
    // The sign-in must give up within 5 s, well inside the time waitFor allows, instead of hanging
    // on the silent server.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code, kAuthErrorNetwork) << refused.error->description;
}

TEST_F(MyFirebaseTransportFaultTest, MalformedJsonAnswersAreClearErrors) {
    test::MyScriptedServer broken(
        test::MyScriptedServer::httpAnswer("200 OK", R"({"profile": {"name": "Anna")"));
    auto answering = connect(broken.baseUrl());
    std::vector<bool> reports;
    answering.database->observeConnected([&](bool connected) { reports.push_back(connected); });

    const auto [value, error] = read(answering, "prod/users/u1");
    ASSERT_TRUE(error);
    // The database service reports an unparseable body as invalid data and leaves the value null.
    EXPECT_EQ(error->code, kDatabaseErrorInvalidData) << error->description;
    EXPECT_TRUE(value.is_null());

    const auto signedIn = signIn(answering, "anna@example.org", "secret-123");
    ASSERT_TRUE(signedIn.error);
    // The auth service reports the same body as an internal error and signs nobody in.
    EXPECT_EQ(signedIn.error->code, kAuthErrorInternal);
    EXPECT_FALSE(answering.auth->currentUser());

    ASSERT_TRUE(waitFor([&] { return !reports.empty(); }));
    EXPECT_EQ(reports.front(), true);  // an answer, however bad, means the server is there
}

TEST_F(MyFirebaseTransportFaultTest, ServerGoneIsReportedByTheIdleProbes) {
    // Held in an optional so the server can be destroyed in the middle of the test; std::in_place
    // builds it there directly.
    std::optional<test::MyScriptedServer> server(
        std::in_place,
        test::MyScriptedServer::httpAnswer("401 Unauthorized", R"({"error":"Permission denied"})"));
    auto probed = connect(server->baseUrl());
    std::vector<bool> reports;
    probed.database->observeConnected([&](bool connected) { reports.push_back(connected); });
    ASSERT_TRUE(waitFor([&] { return reports.size() == 1; }));
    server.reset();  // nobody listens on the port any more
    // No request is made after the server goes; the second report can only come from the probes
    // run while idle.
    ASSERT_TRUE(waitFor([&] { return reports.size() == 2; }));
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace curavia
