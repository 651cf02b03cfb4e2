/*
 * Tests the embedded cloud's e-mail and password accounts from two sides: through
 * MyEmbeddedAuthService, whose calls answer through completions, and directly on MyEmbeddedCloud,
 * whose calls return results with a failure message as the reason. The cases cover sign-up and
 * sign-in checks, lockouts after repeated failures, e-mail enumeration protection, refresh token
 * rotation, password reset codes, restoring and ending sessions, account deletion, migration of an
 * older data file, and what reaches disk and logs. Concurrency cases open a second cloud on the
 * same folder with default settings and release several threads together through a latch. Time
 * moves only through MyClock::advance, so expiry and lockout checks rely on the fixture's
 * settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <thread>

#include "EmbeddedCloudTest.h"
#include "core/MyClock.h"
#include "core/MySqlite.h"
#include "platform/MyAuthErrors.h"

namespace curavia::test {
namespace {

// Fixture over EmbeddedCloudTest; each service made by newAuth sits on the fixture's one cloud, so
// several services act like separate launches of the app that share accounts and sessions.
class MyEmbeddedAuthTest : public EmbeddedCloudTest {
  protected:
    // Returns a fresh service over the fixture's cloud; tests make more than one to model a later
    // launch or a second device.
    std::shared_ptr<MyEmbeddedAuthService> newAuth() {
        return std::make_shared<MyEmbeddedAuthService>(cloud);
    }

    // Wraps the callback-style signIn in the fixture's run, so a test gets the answer as a value
    // and can read its called, user and error fields.
    AuthAnswer signIn(MyEmbeddedAuthService& auth, const std::string& email, const std::string& password) {
        return run([&](auto completion) { auth.signIn(email, password, std::move(completion)); });
    }

    // The answer's error code, 0 on success.
    static long code(const AuthAnswer& answer) { return answer.error ? answer.error->code : 0; }
    // The service's error text of a failed call, empty on success.
    template <typename T>
    static std::string reason(const MyCloudResult<T>& result) {
        return result.failure ? result.failure->message : std::string();
    }
};

// Sign-up stores the address lower-cased, signs the new account in at once, and a second service
// reaches the same uid with differently cased input, so address lookups ignore case.
TEST_F(MyEmbeddedAuthTest, SignUpLowerCasesTheAddressAndSignsTheAccountIn) {
    auto auth = newAuth();
    const auto answer = run(
        [&](auto completion) { auth->signUp("Anna.Rossi@Example.COM", "secret1", std::move(completion)); });

    ASSERT_TRUE(answer.called);
    ASSERT_FALSE(answer.error);
    ASSERT_TRUE(answer.user);
    EXPECT_EQ(answer.user->email, "anna.rossi@example.com");
    // The test pins the generated uid at 28 characters.
    EXPECT_EQ(answer.user->uid.size(), 28u);
    EXPECT_FALSE(answer.user->emailVerified);
    // The service's current user must be the same as the user handed in the answer.
    EXPECT_EQ(auth->currentUser(), answer.user);

    // A separate service has no state from the first one, so it must find the account by its
    // address alone.
    auto other = newAuth();
    const auto again = signIn(*other, "ANNA.rossi@example.com", "secret1");
    ASSERT_TRUE(again.user);
    EXPECT_EQ(again.user->uid, answer.user->uid);
}

// The work runs on the background queue, but the completion and the change of current user must
// both wait for the main queue.
TEST_F(MyEmbeddedAuthTest, AnswersArriveOnTheMainQueueAndOnlyThenChangeTheCurrentUser) {
    signUp("anna@example.com");
    auto auth = newAuth();
    bool called = false;
    auth->signIn("anna@example.com", "secret1", [&](auto, auto) { called = true; });

    // After the background queue drains, neither the completion nor the current user may show any
    // change yet.
    backgroundQueue->drain();
    EXPECT_FALSE(called);
    EXPECT_FALSE(auth->currentUser());
    // drain returns how many tasks it ran; exactly one is expected, the completion itself.
    EXPECT_EQ(mainQueue->drain(), 1u);
    EXPECT_TRUE(called);
    EXPECT_TRUE(auth->currentUser());
}

// Runs `count` calls of `call` at the same moment on threads of their own; answers their results.
template <typename Call>
auto atTheSameMoment(int count, Call call) {
    using Result = decltype(call(0));
    // One slot per call, sized before any thread starts, so each thread writes only its own index
    // and the vector never reallocates during the writes.
    std::vector<Result> results(static_cast<std::size_t>(count));
    // The latch expects count arrivals; no thread passes arrive_and_wait until all count threads
    // have arrived, so the calls start together.
    std::latch start(count);
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            results[static_cast<std::size_t>(i)] = call(i);
        });
    // Joining every thread keeps the referenced locals alive and makes every result visible before
    // they are returned.
    for (auto& thread : threads) thread.join();
    return results;
}

// One character past the cloud's maximum length. The case table keeps only its c_str pointer, so
// this string must be defined above the table and outlive it.
const std::string kTooLongPassword(MyEmbeddedCloud::kMaxPasswordLength + 1, 'x');

// One row of the failure table: name becomes the instance name, signUp picks signUp over signIn,
// and code is the auth error code the answer must carry.
struct FailureCase {
    const char* name;
    bool signUp;
    const char* email;
    const char* password;
    bool protection;  // the hosted project's e-mail enumeration protection
    // Expected auth error code, compared with answer.error->code.
    long code;
};

class MyEmbeddedAuthFailureTest : public MyEmbeddedAuthTest,
                                  public ::testing::WithParamInterface<FailureCase> {};

// Each row reopens the cloud with its protection setting, seeds two accounts, disables one, and
// makes one call that must fail; afterwards no user or session secret may be set and anna's
// original password must still work.
TEST_P(MyEmbeddedAuthFailureTest, AnswersTheServiceErrorCodeAndChangesNothing) {
    const FailureCase& c = GetParam();
    MyEmbeddedCloudSettings changed;
    changed.emailEnumerationProtection = c.protection;
    // The cloud is reopened before seeding, so the accounts exist in the cloud this case talks to.
    reopen(changed);
    signUp("anna@example.com", "secret1");
    signUp("closed@example.com", "secret1");
    ASSERT_TRUE(cloud->setAccountDisabled("closed@example.com", true));

    auto auth = newAuth();
    const auto answer = run([&](auto completion) {
        if (c.signUp) {
            auth->signUp(c.email, c.password, std::move(completion));
        } else {
            auth->signIn(c.email, c.password, std::move(completion));
        }
    });

    ASSERT_TRUE(answer.called);
    EXPECT_FALSE(answer.user);
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->domain, kAuthErrorDomain);
    EXPECT_EQ(answer.error->code, c.code);
    // Every failure carries a description as well as its code.
    EXPECT_FALSE(answer.error->description.empty());
    EXPECT_FALSE(auth->currentUser());
    // A failed call must not leave a session secret behind either.
    EXPECT_FALSE(auth->sessionSecret());
    // The failure left the accounts as they were.
    EXPECT_TRUE(cloud->signIn("anna@example.com", "secret1").value);
}

// Each instance is named by its row's name. SignUpTakenAddress uses a differently cased address,
// so the taken check ignores case; a missing password answers the wrong-password code on both
// sign-up and sign-in; with protection on, a wrong password and an unknown address answer one
// code.
INSTANTIATE_TEST_SUITE_P(
    Cases, MyEmbeddedAuthFailureTest,
    ::testing::Values(
        FailureCase{"SignUpTakenAddress", true, "Anna@example.com", "another1", false,
                    kAuthErrorEmailAlreadyInUse},
        FailureCase{"SignUpInvalidAddress", true, "anna.example.com", "secret1", false,
                    kAuthErrorInvalidEmail},
        FailureCase{"SignUpTwoAts", true, "a@b@example.com", "secret1", false, kAuthErrorInvalidEmail},
        FailureCase{"SignUpSpaceInAddress", true, "an na@example.com", "secret1", false,
                    kAuthErrorInvalidEmail},
        FailureCase{"SignUpMissingAddress", true, "", "secret1", false, kAuthErrorMissingEmail},
        FailureCase{"SignUpWeakPassword", true, "new@example.com", "12345", false, kAuthErrorWeakPassword},
        // Six characters but only five code points.
        FailureCase{"SignUpWeakPasswordCountsCharacters", true, "new@example.com",
                    "\xC3\xA8\xC3\xA8"
                    "ab",
                    false, kAuthErrorWeakPassword},
        FailureCase{"SignUpMissingPassword", true, "new@example.com", "", false, kAuthErrorWrongPassword},
        FailureCase{"SignUpPasswordTooLong", true, "new@example.com", kTooLongPassword.c_str(), false,
                    kAuthErrorWeakPassword},
        FailureCase{"SignInPasswordTooLong", false, "anna@example.com", kTooLongPassword.c_str(), false,
                    kAuthErrorWrongPassword},
        FailureCase{"SignInWrongPassword", false, "anna@example.com", "secret2", false,
                    kAuthErrorWrongPassword},
        FailureCase{"SignInUnknownAddress", false, "nobody@example.com", "secret1", false,
                    kAuthErrorUserNotFound},
        FailureCase{"SignInMissingAddress", false, "", "secret1", false, kAuthErrorMissingEmail},
        FailureCase{"SignInInvalidAddress", false, "anna", "secret1", false, kAuthErrorInvalidEmail},
        FailureCase{"SignInMissingPassword", false, "anna@example.com", "", false, kAuthErrorWrongPassword},
        FailureCase{"SignInDisabledAccount", false, "closed@example.com", "secret1", false,
                    kAuthErrorUserDisabled},
        FailureCase{"ProtectedWrongPassword", false, "anna@example.com", "secret2", true,
                    kAuthErrorInvalidCredentials},
        FailureCase{"ProtectedUnknownAddress", false, "nobody@example.com", "secret1", true,
                    kAuthErrorInvalidCredentials}),
    [](const auto& info) { return std::string(info.param.name); });

// Once the limit of wrong passwords is reached, even the right password is refused with
// too-many-requests, for this account only. For example, with a limit of 5, tries 0 to 4 answer
// wrong password and the sixth, correct try is refused.
TEST_F(MyEmbeddedAuthTest, RepeatedWrongPasswordsBlockTheAccountForAWhile) {
    signUp("anna@example.com");
    auto auth = newAuth();
    // Each wrong try uses a different password, so the count does not depend on the same guess
    // being repeated.
    for (int i = 0; i < settings.failedSignInLimit; ++i)
        EXPECT_EQ(code(signIn(*auth, "anna@example.com", "wrong-" + std::to_string(i))),
                  kAuthErrorWrongPassword);

    // Even the right password is refused now, and other accounts are not affected.
    EXPECT_EQ(code(signIn(*auth, "anna@example.com", "secret1")), kAuthErrorTooManyRequests);
    // A second account signed up after anna's block signs in normally through the same service.
    signUp("bruno@example.com");
    EXPECT_EQ(code(signIn(*auth, "bruno@example.com", "secret1")), 0);

    // Exactly lockoutDuration after the block began, the right password works again, so a block
    // that has lasted its full duration has ended.
    MyClock::advance(std::chrono::duration_cast<std::chrono::milliseconds>(settings.lockoutDuration));
    EXPECT_EQ(code(signIn(*auth, "anna@example.com", "secret1")), 0);
    // A success starts the count again.
    EXPECT_EQ(code(signIn(*auth, "anna@example.com", "wrong")), kAuthErrorWrongPassword);
    EXPECT_EQ(code(signIn(*auth, "anna@example.com", "secret1")), 0);
}

// Twelve guesses run at once against a cloud that hashes at its real cost, so the checks overlap;
// the limit must still hold. With a limit of 5, five answers are INVALID_PASSWORD and seven begin
// with TOO_MANY_ATTEMPTS_TRY_LATER.
TEST_F(MyEmbeddedAuthTest, ParallelWrongGuessesAreCheckedOnlyUpToTheLimit) {
    // The hash of the service's real cost, so that the guesses are all being checked at once.
    const auto realCost = MyEmbeddedCloud::open(folder, MyEmbeddedCloudSettings{});
    // The account is created through realCost, so its stored hash has the default cost.
    ASSERT_TRUE(realCost->signUp("anna@example.com", "secret1").value);

    const auto answers = atTheSameMoment(12, [&](int i) {
        return reason(realCost->signIn("anna@example.com", "wrong-" + std::to_string(i)));
    });
    const auto checked = std::count(answers.begin(), answers.end(), "INVALID_PASSWORD");
    EXPECT_EQ(checked, settings.failedSignInLimit);
    EXPECT_EQ(
        std::count_if(answers.begin(), answers.end(),
                      [](const std::string& r) { return r.starts_with("TOO_MANY_ATTEMPTS_TRY_LATER"); }),
        12 - settings.failedSignInLimit);
    // After the burst, the account is blocked, so even the right password is refused.
    EXPECT_EQ(authErrorReason(reason(realCost->signIn("anna@example.com", "secret1"))),
              "TOO_MANY_ATTEMPTS_TRY_LATER");
}

// With protection on, a blocked account, a wrong password and an unknown address all answer
// INVALID_LOGIN_CREDENTIALS, so the answer does not show whether an account exists or is blocked.
TEST_F(MyEmbeddedAuthTest, WithEnumerationProtectionABlockedAccountAnswersAsAnUnknownAddress) {
    MyEmbeddedCloudSettings protectedProject;
    protectedProject.emailEnumerationProtection = true;
    reopen(protectedProject);
    signUp("anna@example.com");
    for (int i = 0; i < settings.failedSignInLimit; ++i)
        EXPECT_EQ(reason(cloud->signIn("anna@example.com", "wrong")), "INVALID_LOGIN_CREDENTIALS");

    // One answer for a blocked account, a wrong password and an unknown address.
    EXPECT_EQ(reason(cloud->signIn("anna@example.com", "secret1")), "INVALID_LOGIN_CREDENTIALS");
    EXPECT_EQ(reason(cloud->signIn("nobody@example.com", "secret1")), "INVALID_LOGIN_CREDENTIALS");
    // After lockoutDuration, the right password works, so the block was in force and not only a
    // change of reason text.
    MyClock::advance(std::chrono::duration_cast<std::chrono::milliseconds>(settings.lockoutDuration));
    EXPECT_TRUE(cloud->signIn("anna@example.com", "secret1").value);
}

// Thread 0 waits 30 ms and then resets the password, while threads 1 to 4 sign in with the old one
// on the real-cost cloud. Some of those sign-ins may succeed, but afterwards only the new password
// may work and none of their refresh tokens may renew.
TEST_F(MyEmbeddedAuthTest, APasswordResetWinsOverSignInsWithTheOldPasswordRacingIt) {
    // Sign-ins check the old password at the real cost, long enough for the reset to end meanwhile.
    const auto realCost = MyEmbeddedCloud::open(folder, MyEmbeddedCloudSettings{});
    ASSERT_TRUE(realCost->signUp("anna@example.com", "secret1").value);
    // sendPasswordReset answers an optional failure, empty on success.
    ASSERT_FALSE(cloud->sendPasswordReset("anna@example.com"));
    const std::string code = lastResetCode();

    // The declared return type lets both branches return MyCloudResult<MyEmbeddedSession>; the
    // reset's result is reduced to its failure alone.
    const auto answers = atTheSameMoment(5, [&](int i) -> MyCloudResult<MyEmbeddedSession> {
        if (i > 0) return realCost->signIn("anna@example.com", "secret1");
        // The reset starts once the sign-ins have read the account and are checking the password.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const auto reset = cloud->resetPassword(code, "brand-new-1");
        return {std::nullopt, reset.failure};
    });
    // The reset itself must succeed; if it fails, its message is printed.
    ASSERT_FALSE(answers[0].failure) << answers[0].failure->message;

    // The new password holds, and no session of the old one outlives the reset.
    EXPECT_TRUE(cloud->signIn("anna@example.com", "brand-new-1").value);
    EXPECT_EQ(reason(cloud->signIn("anna@example.com", "secret1")), "INVALID_PASSWORD");
    // Sign-ins that finished may hold a session, but no such session may survive the reset.
    for (std::size_t i = 1; i < answers.size(); ++i)
        if (answers[i].value) {
            EXPECT_TRUE(cloud->refresh(answers[i].value->refreshToken).failure) << i;
        }
}

// Two threads use one code at once with different new passwords; exactly one succeeds, the other
// answers INVALID_OOB_CODE, and only the winner's password works afterwards.
TEST_F(MyEmbeddedAuthTest, AResetCodeUsedTwiceAtTheSameMomentWorksOnce) {
    const auto realCost = MyEmbeddedCloud::open(folder, MyEmbeddedCloudSettings{});
    signUp("anna@example.com");
    ASSERT_FALSE(cloud->sendPasswordReset("anna@example.com"));
    const std::string code = lastResetCode();

    const auto answers = atTheSameMoment(
        2, [&](int i) { return realCost->resetPassword(code, "brand-new-" + std::to_string(i)); });
    // The two has_value results add as integers, so a sum of 1 means one success and one failure.
    ASSERT_EQ(answers[0].value.has_value() + answers[1].value.has_value(), 1);
    // The index of the thread whose reset succeeded; 1 - winner is the other thread.
    const int winner = answers[0].value ? 0 : 1;
    EXPECT_EQ(reason(answers[1 - winner]), "INVALID_OOB_CODE");
    EXPECT_TRUE(cloud->signIn("anna@example.com", "brand-new-" + std::to_string(winner)).value);
    EXPECT_FALSE(cloud->signIn("anna@example.com", "brand-new-" + std::to_string(1 - winner)).value);
}

// Twenty-five sign-ins one second apart. Only the 20 most recent sessions stay: use(i) is false
// for the five oldest, i from 0 to 4, and true for i from 5 to 24.
TEST_F(MyEmbeddedAuthTest, UnusedSessionsEndAndAnAccountKeepsTheMostRecentOnes) {
    signUp("anna@example.com");
    std::vector<std::string> secrets;
    for (int i = 0; i < 25; ++i) {
        // Each sign-in happens a second after the one before, so the sessions are ordered in time.
        MyClock::advance(std::chrono::seconds(1));
        secrets.push_back(cloud->signIn("anna@example.com", "secret1").value->refreshToken);
    }
    // Each use hands out the token that replaces the one used.
    const auto use = [&](std::size_t i) {
        auto renewed = cloud->refresh(secrets[i]);
        if (renewed.value) secrets[i] = renewed.value->refreshToken;
        return renewed.value.has_value();
    };
    for (std::size_t i = 0; i < secrets.size(); ++i) EXPECT_EQ(use(i), i >= 5) << i;

    // Two months without use end a session; a session in use stays.
    MyClock::advance(std::chrono::days(40));
    ASSERT_TRUE(use(secrets.size() - 1));
    MyClock::advance(std::chrono::days(30));
    EXPECT_EQ(reason(cloud->refresh(secrets[10])), "INVALID_REFRESH_TOKEN");
    EXPECT_TRUE(use(secrets.size() - 1));
}

// Each refresh issues a new token. Reusing the replaced token soon after is treated as a retry;
// reusing it minutes later ends the whole line of sessions that grew from it.
TEST_F(MyEmbeddedAuthTest, ARefreshTokenIsReplacedOnUseAndTheReplacedOneSoonStopsWorking) {
    const auto session = signUp("anna@example.com");
    const auto renewed = cloud->refresh(session.refreshToken);
    ASSERT_TRUE(renewed.value);
    EXPECT_NE(renewed.value->refreshToken, session.refreshToken);

    // An answer lost on the way: the same token, used again at once, still renews, and the session
    // of the lost answer ends, so one token never has two live successors.
    MyClock::advance(std::chrono::seconds(30));
    const auto retried = cloud->refresh(session.refreshToken);
    ASSERT_TRUE(retried.value);
    EXPECT_EQ(reason(cloud->refresh(renewed.value->refreshToken)), "INVALID_REFRESH_TOKEN");
    EXPECT_TRUE(cloud->read(renewed.value->idToken, "prod/users/" + session.user.uid).failure);
    // The retried line continues: its token renews and its new ID token reads the user's node.
    const auto next = cloud->refresh(retried.value->refreshToken);
    ASSERT_TRUE(next.value);
    EXPECT_FALSE(cloud->read(next.value->idToken, "prod/users/" + session.user.uid).failure);

    // After a few minutes a replaced token used again was copied: it is refused and every session
    // of its line ends with it.
    MyClock::advance(std::chrono::minutes(5));
    EXPECT_EQ(reason(cloud->refresh(session.refreshToken)), "INVALID_REFRESH_TOKEN");
    EXPECT_EQ(reason(cloud->refresh(next.value->refreshToken)), "INVALID_REFRESH_TOKEN");
    EXPECT_TRUE(cloud->read(next.value->idToken, "prod/users/" + session.user.uid).failure);

    // A session renewed every hour for a month leaves a bounded number of rows behind.
    std::string secret = cloud->signIn("anna@example.com", "secret1").value->refreshToken;
    for (int hour = 0; hour < 24 * 30; ++hour) {
        MyClock::advance(std::chrono::hours(1));
        auto again = cloud->refresh(secret);
        ASSERT_TRUE(again.value) << hour;
        secret = again.value->refreshToken;
    }
    // The data file is opened directly, alongside the cloud, to count rows.
    MySqliteDatabase db(folder / MyEmbeddedCloud::kFileName);
    auto rows = db.prepare("SELECT COUNT(*) FROM sessions");
    ASSERT_TRUE(rows.step());
    EXPECT_LE(rows.integer(0), 30);
}

// A renewal made by idToken hands the new secret to the observer on the main queue, and that
// secret restores the session in a later service.
TEST_F(MyEmbeddedAuthTest, ARenewalHandsTheNewSecretToTheObserverAndItRestoresALaterLaunch) {
    signUp("anna@example.com");
    auto auth = newAuth();
    signIn(*auth, "anna@example.com", "secret1");
    std::optional<std::string> told;
    // The observer is set after sign-in, so only the later renewal can call it.
    auth->setSessionSecretObserver([&](const MyAuthUser& user, const std::string& secret) {
        EXPECT_EQ(user.email, "anna@example.com");
        told = secret;
    });
    // One hour later, idToken must renew the session, which hands out a new secret.
    MyClock::advance(std::chrono::hours(1));
    ASSERT_TRUE(auth->idToken());
    mainQueue->drain();
    ASSERT_TRUE(told);
    // The secret told to the observer is the one the service now holds.
    EXPECT_EQ(told, auth->sessionSecret());

    MyClock::advance(std::chrono::minutes(30));
    // A new service half an hour later restores from the told secret, which is the newest in the
    // line.
    auto nextLaunch = newAuth();
    const auto restored =
        run([&](auto completion) { nextLaunch->restoreSession(*told, std::move(completion)); });
    EXPECT_FALSE(restored.error);
}

// A data file from the first version has no successor_hash column and user_version 1; reopening it
// must still allow rotating tokens.
TEST_F(MyEmbeddedAuthTest, ADataFileOfTheFirstVersionTakesReplaceableTokens) {
    const auto session = signUp("anna@example.com");
    // The fixture's cloud is closed so that the file can be changed underneath it.
    cloud.reset();
    {
        MySqliteDatabase db(folder / MyEmbeddedCloud::kFileName);
        db.execute("ALTER TABLE sessions DROP COLUMN successor_hash; PRAGMA user_version = 1;");
    }
    reopen({});
    const auto renewed = cloud->refresh(session.refreshToken);
    ASSERT_TRUE(renewed.value) << reason(renewed);
    // The renewed token renews in turn, so rotation works on the reopened old file.
    EXPECT_TRUE(cloud->refresh(renewed.value->refreshToken).value);
}

// The secret from one service restores the same user in another; after signOut, that secret is
// refused, and so is a string that is not a token at all.
TEST_F(MyEmbeddedAuthTest, TheSessionSecretRestoresTheSessionUntilSignOut) {
    signUp("anna@example.com");
    auto firstLaunch = newAuth();
    const auto signedIn = signIn(*firstLaunch, "anna@example.com", "secret1");
    const auto secret = firstLaunch->sessionSecret();
    ASSERT_TRUE(secret);

    auto secondLaunch = newAuth();
    const auto restored =
        run([&](auto completion) { secondLaunch->restoreSession(*secret, std::move(completion)); });
    ASSERT_FALSE(restored.error);
    EXPECT_EQ(restored.user, signedIn.user);
    EXPECT_EQ(secondLaunch->currentUser(), signedIn.user);

    // signOut clears the user and the secret locally, and the cloud refuses the old secret after
    // it.
    secondLaunch->signOut();
    EXPECT_FALSE(secondLaunch->currentUser());
    EXPECT_FALSE(secondLaunch->sessionSecret());

    auto thirdLaunch = newAuth();
    const auto refused =
        run([&](auto completion) { thirdLaunch->restoreSession(*secret, std::move(completion)); });
    EXPECT_EQ(code(refused), kAuthErrorInvalidUserToken);
    EXPECT_FALSE(thirdLaunch->currentUser());
    const auto garbage =
        run([&](auto completion) { thirdLaunch->restoreSession("not-a-token", std::move(completion)); });
    EXPECT_EQ(code(garbage), kAuthErrorInvalidUserToken);
}

// A disabled account cannot refresh, and its existing ID tokens fail at once as expired.
// Re-enabling it lets the same refresh token renew again, so disabling does not end its sessions.
TEST_F(MyEmbeddedAuthTest, ADisabledAccountCannotRenewItsSession) {
    const auto session = signUp("anna@example.com");
    ASSERT_TRUE(cloud->setAccountDisabled("anna@example.com", true));

    const auto refreshed = cloud->refresh(session.refreshToken);
    ASSERT_TRUE(refreshed.failure);
    EXPECT_EQ(MyEmbeddedCloud::authError(*refreshed.failure).code, kAuthErrorUserDisabled);
    // Its ID tokens stop opening the database at once.
    const auto read = cloud->read(session.idToken, "prod/users/" + session.user.uid);
    ASSERT_TRUE(read.failure);
    EXPECT_EQ(read.failure->kind, MyCloudFailure::Kind::ExpiredToken);

    ASSERT_TRUE(cloud->setAccountDisabled("anna@example.com", false));
    EXPECT_TRUE(cloud->refresh(session.refreshToken).value);
}

// Neither the password nor any refresh or ID token may appear in the stored bytes, and the
// password may appear in no log line.
TEST_F(MyEmbeddedAuthTest, NeitherPasswordsNorTokensAreStoredInTheClear) {
    const std::string password = "Correct-Horse-Battery-42";
    const auto session = signUp("anna@example.com", password);
    const auto again = cloud->signIn("anna@example.com", password);
    ASSERT_TRUE(again.value);

    const std::string bytes = storedBytes();
    ASSERT_FALSE(bytes.empty());
    for (const std::string& secret :
         {password, session.refreshToken, session.idToken, again.value->refreshToken, again.value->idToken})
        EXPECT_EQ(bytes.find(secret), std::string::npos)
            << "found in the data file: " << secret.substr(0, 12);

    // What is kept is an Argon2id hash of it.
    MySqliteDatabase db(folder / MyEmbeddedCloud::kFileName);
    auto row = db.prepare("SELECT password_hash FROM accounts");
    ASSERT_TRUE(row.step());
    // rfind with position 0 tests for a prefix: the stored hash must begin with $argon2id$.
    EXPECT_EQ(row.text(0).rfind("$argon2id$", 0), 0u);
    for (const auto& line : logLines()) EXPECT_EQ(line.find(password), std::string::npos);
}

// idToken keeps its token while expiry is far off and renews it once an hour has passed; the old
// token then fails as expired.
TEST_F(MyEmbeddedAuthTest, AnExpiringIdTokenIsRenewedBeforeTheDatabaseIsAsked) {
    signUp("anna@example.com");
    auto auth = newAuth();
    const auto user = signIn(*auth, "anna@example.com", "secret1").user;
    const auto first = auth->idToken();
    ASSERT_TRUE(first);

    MyClock::advance(std::chrono::minutes(2));
    EXPECT_EQ(auth->idToken(), first);  // still far from expiry

    MyClock::advance(std::chrono::hours(1));
    const auto renewed = auth->idToken();
    ASSERT_TRUE(renewed);
    EXPECT_NE(renewed, first);
    EXPECT_TRUE(cloud->read(renewed, "prod/users/" + user->uid).value);
    const auto expired = cloud->read(first, "prod/users/" + user->uid);
    ASSERT_TRUE(expired.failure);
    EXPECT_EQ(expired.failure->kind, MyCloudFailure::Kind::ExpiredToken);
}

// The service hands a reset request to the device notification channel, and the code from it sets
// a new password, once only, ending the sessions made with the old one.
TEST_F(MyEmbeddedAuthTest, APasswordResetHandsTheCodeToItsChannelAndTheCodeSetsANewPassword) {
    const auto session = signUp("anna@example.com");
    auto auth = newAuth();
    EXPECT_EQ(auth->passwordResetChannel(), MyPasswordResetChannel::DeviceNotification);
    // The sentinel error means a completion that never ran still fails ASSERT_FALSE.
    MyOptionalError resetError{MyError{"not answered", -1, ""}};
    // A mixed-case address is given, and the delivered code is for the lower-cased address.
    auth->sendPasswordReset("Anna@example.com", [&](MyOptionalError error) { resetError = error; });
    drainQueues();
    ASSERT_FALSE(resetError);

    ASSERT_EQ(resetCodes.size(), 1u);
    EXPECT_EQ(resetCodes[0].email, "anna@example.com");
    // The clock does not move during the test, so the expiry must be exactly one hour after now.
    EXPECT_EQ(resetCodes[0].expiry, MyClock::now() + std::chrono::hours(1));
    const std::string resetCode = lastResetCode();
    EXPECT_EQ(resetCode.size(), 9u) << resetCode;  // "7KQ2-MX9D": short enough to be typed
    // The code is in no log line and nowhere on disk: the cloud keeps its hash only, and writes no
    // other file.
    EXPECT_TRUE(logged("password reset requested"));
    for (const auto& logLine : logLines()) EXPECT_EQ(logLine.find(resetCode), std::string::npos);
    EXPECT_EQ(storedBytes().find(resetCode), std::string::npos);
    // The code with its dash removed, characters 0 to 3 joined to 5 to 8, must not be stored
    // either.
    EXPECT_EQ(storedBytes().find(resetCode.substr(0, 4) + resetCode.substr(5)), std::string::npos);
    // Every file in the folder must begin with kFileName, as the data file and its -wal and -shm
    // companions do.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().rfind(MyEmbeddedCloud::kFileName, 0), 0u) << entry.path();

    // A weak new password is refused without using up the code, which still works in the confirm
    // call below.
    EXPECT_EQ(authErrorReason(reason(cloud->resetPassword(resetCode, "short"))), "WEAK_PASSWORD");
    std::optional<std::string> email;
    // The same sentinel proves that the confirm completion ran.
    MyOptionalError confirmError{MyError{"not answered", -1, ""}};
    auth->confirmPasswordReset(resetCode, "brand-new-1",
                               [&](std::optional<std::string> e, MyOptionalError error) {
                                   email = e;
                                   confirmError = error;
                               });
    drainQueues();
    ASSERT_FALSE(confirmError) << confirmError->description;
    EXPECT_EQ(email, "anna@example.com");
    EXPECT_TRUE(cloud->signIn("anna@example.com", "brand-new-1").value);
    EXPECT_EQ(reason(cloud->signIn("anna@example.com", "secret1")), "INVALID_PASSWORD");
    // The code works once, and the sessions made with the old password are over.
    EXPECT_EQ(reason(cloud->resetPassword(resetCode, "brand-new-2")), "INVALID_OOB_CODE");
    // The refresh token from sign-up stops working after the reset.
    EXPECT_TRUE(cloud->refresh(session.refreshToken).failure);
}

// Reset codes are read regardless of case, blanks and dashes, expire after an hour, and are
// refused when wrong, missing or replaced by a newer code.
TEST_F(MyEmbeddedAuthTest, AResetCodeIsReadAsTypedAndRefusedWhenWrongExpiredOrReplaced) {
    signUp("anna@example.com");
    ASSERT_FALSE(cloud->sendPasswordReset("anna@example.com"));
    const std::string first = lastResetCode();
    ASSERT_FALSE(cloud->sendPasswordReset("anna@example.com"));
    const std::string code = lastResetCode();
    ASSERT_NE(code, first);
    // Only the newest code of an account works.
    EXPECT_EQ(reason(cloud->resetPassword(first, "brand-new-1")), "INVALID_OOB_CODE");

    std::string wrong = code;
    // Replacing the first character with another letter guarantees that the code differs.
    wrong[0] = wrong[0] == 'A' ? 'B' : 'A';
    EXPECT_EQ(reason(cloud->resetPassword(wrong, "brand-new-1")), "INVALID_OOB_CODE");
    EXPECT_EQ(reason(cloud->resetPassword("", "brand-new-1")), "MISSING_OOB_CODE");
    EXPECT_EQ(MyEmbeddedCloud::authError(*cloud->resetPassword(wrong, "brand-new-1").failure).code,
              kAuthErrorInvalidActionCode);

    // Letter case, blanks and dashes as a person types them do not matter.
    std::string typed;
    // Drops the dashes, lower-cases the rest and inserts two blanks at position 4, so 7KQ2-MX9D
    // would become 7kq2  mx9d.
    for (const char c : code)
        if (c != '-') typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    typed.insert(4, "  ");
    // At 59 minutes the code is still within its hour.
    MyClock::advance(std::chrono::minutes(59));
    EXPECT_EQ(cloud->resetPassword(typed, "brand-new-1").value, "anna@example.com");

    ASSERT_FALSE(cloud->sendPasswordReset("anna@example.com"));
    const std::string late = lastResetCode();
    // A code used exactly one hour after it was issued is expired.
    MyClock::advance(std::chrono::hours(1));
    const auto expired = cloud->resetPassword(late, "brand-new-2");
    EXPECT_EQ(reason(expired), "EXPIRED_OOB_CODE");
    EXPECT_EQ(MyEmbeddedCloud::authError(*expired.failure).code, kAuthErrorExpiredActionCode);
    // The expired attempt left the password set by the previous reset.
    EXPECT_TRUE(cloud->signIn("anna@example.com", "brand-new-1").value);
}

// After failedResetLimit wrong codes, even the right code is refused with too-many-requests; after
// lockoutDuration it works, so the block did not invalidate the code.
TEST_F(MyEmbeddedAuthTest, TooManyWrongResetCodesRefuseEveryCodeForAWhile) {
    signUp("anna@example.com");
    ASSERT_FALSE(cloud->sendPasswordReset("anna@example.com"));
    const std::string code = lastResetCode();
    for (int i = 0; i < settings.failedResetLimit; ++i)
        EXPECT_EQ(reason(cloud->resetPassword("WRONG-" + std::to_string(i), "brand-new-1")),
                  "INVALID_OOB_CODE");

    const auto locked = cloud->resetPassword(code, "brand-new-1");
    EXPECT_EQ(authErrorReason(reason(locked)), "TOO_MANY_ATTEMPTS_TRY_LATER");
    EXPECT_EQ(MyEmbeddedCloud::authError(*locked.failure).code, kAuthErrorTooManyRequests);
    MyClock::advance(std::chrono::duration_cast<std::chrono::milliseconds>(settings.lockoutDuration));
    EXPECT_EQ(cloud->resetPassword(code, "brand-new-1").value, "anna@example.com");
}

TEST_F(MyEmbeddedAuthTest, WithoutAChannelToTheOwnerNoResetIsIssued) {
    signUp("anna@example.com");
    MyEmbeddedCloudSettings noChannel;
    // Without a delivery function, the owner cannot receive a code.
    noChannel.deliverPasswordReset = nullptr;
    // The fixture's cloud is closed before the folder is opened again with the new settings.
    cloud.reset();
    // noChannel starts from default settings, so fast hashing is turned on here by hand.
    noChannel.fastPasswordHashing = true;
    cloud = MyEmbeddedCloud::open(folder, noChannel);
    ASSERT_TRUE(cloud);
    const auto failure = cloud->sendPasswordReset("anna@example.com");
    ASSERT_TRUE(failure);
    EXPECT_EQ(authErrorReason(failure->message), "OPERATION_NOT_ALLOWED");
    // The refused request delivers no code.
    EXPECT_TRUE(resetCodes.empty());
}

TEST_F(MyEmbeddedAuthTest, APasswordResetForAnUnknownAddressFailsUnlessEnumerationIsProtected) {
    auto failure = cloud->sendPasswordReset("nobody@example.com");
    ASSERT_TRUE(failure);
    EXPECT_EQ(MyEmbeddedCloud::authError(*failure).code, kAuthErrorUserNotFound);
    // value_or turns an unexpected success into a default failure, so the check fails instead of
    // dereferencing an empty optional.
    EXPECT_EQ(MyEmbeddedCloud::authError(cloud->sendPasswordReset("").value_or(MyCloudFailure{})).code,
              kAuthErrorMissingEmail);

    MyEmbeddedCloudSettings protectedProject;
    protectedProject.emailEnumerationProtection = true;
    reopen(protectedProject);
    // With protection on, an unknown address answers success but delivers no code.
    EXPECT_FALSE(cloud->sendPasswordReset("nobody@example.com"));
    EXPECT_TRUE(resetCodes.empty());
}

// Signing in a second account through the same service ends the first account's session in the
// cloud, not just locally.
TEST_F(MyEmbeddedAuthTest, SigningInAgainEndsThePreviousSessionOfTheSameService) {
    signUp("anna@example.com");
    signUp("bruno@example.com");
    auto auth = newAuth();
    signIn(*auth, "anna@example.com", "secret1");
    const auto annaSecret = auth->sessionSecret();
    signIn(*auth, "bruno@example.com", "secret1");

    EXPECT_EQ(auth->currentUser()->email, "bruno@example.com");
    EXPECT_TRUE(cloud->refresh(*annaSecret).failure);
    EXPECT_TRUE(cloud->refresh(*auth->sessionSecret()).value);
}

// A data file filled with garbage makes open return nullptr and log the problem, and the file
// keeps its bytes.
TEST_F(MyEmbeddedAuthTest, ACorruptDataFileIsReportedAndNotOverwritten) {
    cloud.reset();
    const auto file = folder / MyEmbeddedCloud::kFileName;
    // The -wal and -shm files are removed so only the garbage file is left to open.
    std::filesystem::remove(folder / (std::string(MyEmbeddedCloud::kFileName) + "-wal"));
    std::filesystem::remove(folder / (std::string(MyEmbeddedCloud::kFileName) + "-shm"));
    const std::string garbage(4096, 'x');
    std::ofstream(file, std::ios::binary | std::ios::trunc) << garbage;

    EXPECT_EQ(MyEmbeddedCloud::open(folder, settings), nullptr);
    EXPECT_TRUE(logged("Embedded cloud: cannot open"));
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), garbage);
}

// Deleting the signed-in account removes its sign-in, its sessions and every stored value under
// its node, while another account's data, session and password stay.
TEST_F(MyEmbeddedAuthTest, ADeletedAccountIsGoneWithItsSessionsAndOthersStay) {
    const auto other = signUp("bruno@example.com");
    signUp("anna@example.com");
    auto auth = newAuth();
    signIn(*auth, "anna@example.com", "secret1");
    const auto secret = auth->sessionSecret();
    ASSERT_TRUE(secret);
    const std::string annaNode = "prod/users/" + auth->currentUser()->uid;
    const auto annaToken = auth->idToken();
    ASSERT_TRUE(annaToken);
    // update answers an optional failure, empty on success.
    ASSERT_FALSE(cloud->update(*annaToken, annaNode, {{"profile", {{"nome", "Anna"}}}}));
    const std::string brunoNode = "prod/users/" + other.user.uid;
    ASSERT_FALSE(cloud->update(other.idToken, brunoNode, {{"profile", {{"nome", "Bruno"}}}}));

    // The outer optional records whether the completion ran, the inner one its error; the
    // shared_ptr keeps both alive inside the copied lambda.
    auto deleted = std::make_shared<std::optional<MyOptionalError>>();
    auth->deleteAccount([deleted](MyOptionalError error) { *deleted = error; });
    drainQueues();
    ASSERT_TRUE(deleted->has_value());
    EXPECT_FALSE(**deleted);
    EXPECT_FALSE(auth->currentUser());

    const auto again = cloud->signIn("anna@example.com", "secret1");
    ASSERT_TRUE(again.failure);
    EXPECT_EQ(MyEmbeddedCloud::authError(*again.failure).code, kAuthErrorUserNotFound);
    const auto restored =
        run([&](auto completion) { newAuth()->restoreSession(*secret, std::move(completion)); });
    EXPECT_EQ(code(restored), kAuthErrorInvalidUserToken);
    // A second try with nobody signed in deletes nothing more.
    auth->deleteAccount([deleted](MyOptionalError error) { *deleted = error; });
    drainQueues();
    // With nobody signed in, the second deletion must answer an error.
    ASSERT_TRUE(deleted->has_value() && **deleted);
    // The deleted account's data went with it, even from an administrator's eyes; the others' stayed.
    MySqliteDatabase db(folder / MyEmbeddedCloud::kFileName);
    auto leaves = db.prepare("SELECT COUNT(*) FROM tree WHERE path >= ?1 AND path < ?2");
    // '0' is the character after '/', so the range covers every path that begins with annaNode
    // followed by '/' and nothing else.
    leaves.bind(1, annaNode + "/").bind(2, annaNode + "0");
    ASSERT_TRUE(leaves.step());
    EXPECT_EQ(leaves.integer(0), 0);
    EXPECT_EQ(cloud->read(other.idToken, brunoNode + "/profile/nome").value, MyJson("Bruno"));
    EXPECT_TRUE(cloud->refresh(other.refreshToken).value);
    EXPECT_TRUE(cloud->signIn("bruno@example.com", "secret1").value);
}

}  // namespace
}  // namespace curavia::test
