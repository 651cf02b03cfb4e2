/*
 * Exercises the login manager against the fake auth service, preferences and secret store set up
 * by the base fixture: sign-in, sign-out, reauthentication, sign-in from a kept session,
 * registration and forgetting a deleted user. SetUp creates two accounts, uA and uB, and records
 * each logged-in or logged-out notification as its event name, followed by ":" and the user id
 * when the notification carries one. Tests compare that list to see exactly which notifications
 * were posted. Several tests also scan every preference and log line to confirm that passwords,
 * emails and ids are not written out. Each helper drains the queues before returning, so its
 * completion has already run.
 */
#include <gtest/gtest.h>

#include <map>

#include "CuraviaAppTest.h"
#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "core/MyNotificationCenter.h"
#include "platform/MyPlatform.h"

namespace curavia {
namespace {

class MyLoginManagerTest : public test::CuraviaAppTest {
  protected:
    void SetUp() override {
        CuraviaAppTest::SetUp();
        // Each fake account is an email, a password and the id that signing in yields.
        auth->addAccount("anna@example.org", "segreto1", "uA");
        auth->addAccount("bruno@example.org", "segreto2", "uB");
        // One observer per event; the lambda captures the event name so both events share one
        // recorder.
        for (const char* event : {kEventLoggedIn, kEventLoggedOut})
            tokens.push_back(
                MyNotificationCenter::instance().addObserver(event, [this, event](const MyUserInfo& info) {
                    // Only events whose info holds a user id get the ":id" suffix; a sign-out is
                    // recorded as the bare event name.
                    events.push_back(std::string(event) + (info.count(kEventUserInfoUserId)
                                                               ? ":" + info.at(kEventUserInfoUserId)
                                                               : ""));
                }));
    }
    void TearDown() override {
        // The shared notification center outlives the fixture, and each observer captures `this`,
        // so every token is removed.
        for (auto token : tokens) MyNotificationCenter::instance().removeObserver(token);
        CuraviaAppTest::TearDown();
    }

    MyOptionalError login(const std::string& email, const std::string& password) {
        // Starting from a "pending" error with code -1 makes a completion that never ran look like
        // a failure instead of a success, since success is `std::nullopt`.
        MyOptionalError result = MyError{"pending", -1, ""};
        MyApp::loginManager().login(email, password, [&](MyOptionalError error) { result = error; });
        drainQueues();
        return result;
    }

    // Gives direct access to the stored per-user preferences that the login manager reads and
    // writes.
    MyLoginUser& stored() { return MyApp::loginManager().loginUser(); }

    std::vector<std::string> events;
    std::vector<MyNotificationCenter::Token> tokens;
};

TEST_F(MyLoginManagerTest, EmptyPreferencesAnswerDefaults) {
    // With nothing stored, every getter returns an empty string and auto-login reads as off.
    EXPECT_EQ(stored().getCurrentUserIdLoggedIn(), "");
    EXPECT_EQ(stored().getLastUserIdLoggeidIn(), "");
    EXPECT_EQ(stored().getName("uA"), "");
    EXPECT_EQ(stored().getEmail("uA"), "");
    EXPECT_EQ(stored().getAutoLogin("uA"), "USER_AUTO_LOGIN_OFF");
}

TEST_F(MyLoginManagerTest, SignInStoresTheUserButNeverThePassword) {
    // Auto-login is switched off first so that the check below shows sign-in turning it on.
    stored().saveAutoLogin("USER_AUTO_LOGIN_OFF", "uA");
    EXPECT_EQ(login("anna@example.org", "segreto1"), std::nullopt);

    EXPECT_EQ(stored().getCurrentUserIdLoggedIn(), "uA");
    EXPECT_EQ(stored().getLastUserIdLoggeidIn(), "uA");
    EXPECT_EQ(stored().getEmail("uA"), "anna@example.org");
    EXPECT_EQ(stored().getAutoLogin("uA"), "USER_AUTO_LOGIN_ON");
    EXPECT_EQ(events, std::vector<std::string>{"EVENT_LOGGED_IN:uA"});
    // The kept session lives in the secret store under "session_" plus the user id, not in
    // preferences.
    EXPECT_EQ(secrets->read("session_uA"), "session-of-uA");
    // No preference key may look like a password entry and no value may contain the password.
    for (const auto& [key, value] : preferences->allTexts()) {
        EXPECT_EQ(key.find("PWD"), std::string::npos) << key;
        EXPECT_EQ(value.find("segreto1"), std::string::npos) << key;
    }
    for (const auto& line : logLines()) EXPECT_EQ(line.find("segreto1"), std::string::npos) << line;
}

TEST_F(MyLoginManagerTest, FailedSignInPostsNothingAndKeepsTheCurrentUser) {
    ASSERT_EQ(login("anna@example.org", "segreto1"), std::nullopt);
    events.clear();
    // A wrong password and an unknown email each come back with their own error code.
    const auto wrong = login("anna@example.org", "sbagliata");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->code, kAuthErrorWrongPassword);
    EXPECT_EQ(login("nessuno@example.org", "x")->code, kAuthErrorUserNotFound);
    EXPECT_TRUE(events.empty());
    // The failed attempts leave the account that signed in earlier as the current user.
    EXPECT_EQ(stored().getCurrentUserIdLoggedIn(), "uA");
    // The log keeps only the error prefix, without the detail that follows it.
    EXPECT_TRUE(logged("Firebase Auth error: "));
    // Neither the password nor who tried: the log outlives an account.
    for (const auto& line : logLines())
        for (const char* kept : {"sbagliata", "anna@example.org", "nessuno@example.org", "uA"})
            EXPECT_EQ(line.find(kept), std::string::npos) << line;
}

TEST_F(MyLoginManagerTest, LogoutWithoutCompletionSignsOutAndForgetsTheSession) {
    ASSERT_EQ(login("anna@example.org", "segreto1"), std::nullopt);
    events.clear();
    // A null completion is accepted; the sign-out still happens.
    MyApp::loginManager().logout(nullptr);
    EXPECT_EQ(MyApp::loginManager().getUserLoggedId(), std::nullopt);
    EXPECT_EQ(stored().getCurrentUserIdLoggedIn(), "");
    // Sign-out clears only the current id; the last id and email stay for the next sign-in screen,
    // while auto-login goes off and the kept session is deleted.
    EXPECT_EQ(stored().getLastUserIdLoggeidIn(), "uA");
    EXPECT_EQ(stored().getEmail("uA"), "anna@example.org");
    EXPECT_EQ(stored().getAutoLogin("uA"), "USER_AUTO_LOGIN_OFF");
    EXPECT_EQ(secrets->read("session_uA"), std::nullopt);
    EXPECT_EQ(events, std::vector<std::string>{"EVENT_LOGGED_OUT"});
}

// The check before a deletion: the right password signs the same account in again and the kept
// session follows; a wrong one changes nothing.
TEST_F(MyLoginManagerTest, ReauthenticationChecksThePasswordOfTheSignedInAccount) {
    ASSERT_EQ(login("anna@example.org", "segreto1"), std::nullopt);
    events.clear();
    // Same pending-error pattern as `login`, so a completion that never ran cannot pass.
    const auto reauthenticate = [&](const std::string& password) {
        MyOptionalError result = MyError{"pending", -1, ""};
        MyApp::loginManager().reauthenticate(password, [&](MyOptionalError error) { result = error; });
        drainQueues();
        return result;
    };
    // The other account's password is wrong for the signed-in account, and the current user stays.
    const auto wrong = reauthenticate("segreto2");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->code, kAuthErrorWrongPassword);
    EXPECT_EQ(MyApp::loginManager().getUserLoggedId(), "uA");
    // A successful reauthentication signs the same account in again without posting any login
    // event.
    EXPECT_EQ(reauthenticate("segreto1"), std::nullopt);
    EXPECT_EQ(MyApp::loginManager().getUserLoggedId(), "uA");
    EXPECT_EQ(secrets->read("session_uA"), "session-of-uA");
    EXPECT_TRUE(events.empty());
    for (const auto& line : logLines()) EXPECT_EQ(line.find("segreto"), std::string::npos) << line;
}

// A deleted account is forgotten whole; the other user of the device keeps everything.
TEST_F(MyLoginManagerTest, ForgettingADeletedUserRemovesEveryKeyOfThatUserOnly) {
    // The second account signs in and out first, so the device holds stored keys for both users.
    ASSERT_EQ(login("bruno@example.org", "segreto2"), std::nullopt);
    stored().saveName("Bruno", "uB", false);
    MyApp::loginManager().logout(nullptr);
    ASSERT_EQ(login("anna@example.org", "segreto1"), std::nullopt);
    stored().saveName("Anna", "uA", false);
    stored().savePhone("333", "uA", false);
    stored().saveDeletionPending("uA", true);
    // Keys of a user start with that user's id; this snapshot lets the test show that the second
    // user's keys are left byte for byte.
    const auto brunoKeys = [&] {
        std::map<std::string, std::string> kept;
        for (const auto& [key, value] : preferences->allTexts())
            if (key.starts_with("uB")) kept[key] = value;
        return kept;
    };
    const auto brunoBefore = brunoKeys();
    events.clear();

    MyApp::loginManager().forgetDeletedUser("uA");
    EXPECT_EQ(MyApp::loginManager().getUserLoggedId(), std::nullopt);
    // No key of the deleted user stays, and no value equal to its id stays, which covers the
    // current-id and last-id entries.
    for (const auto& [key, value] : preferences->allTexts()) {
        EXPECT_FALSE(key.starts_with("uA")) << key;
        EXPECT_NE(value, "uA") << key;
    }
    // The pending-deletion flag goes too, so the deleted account is not handled as pending again.
    EXPECT_FALSE(stored().isDeletionPending("uA"));
    EXPECT_EQ(secrets->read("session_uA"), std::nullopt);
    EXPECT_EQ(brunoKeys(), brunoBefore);
    EXPECT_EQ(events, std::vector<std::string>{"EVENT_LOGGED_OUT"});
}

TEST_F(MyLoginManagerTest, LogoutWithNobodyStoredSwitchesOffTheEmptyIdsAutoLogin) {
    // With no current user, logout writes the auto-login key of the empty id, which has nothing
    // before its underscore.
    MyApp::loginManager().logout(nullptr);
    EXPECT_EQ(preferences->text("_MY_CURRENT_USER_AUTO_LOGIN"), "USER_AUTO_LOGIN_OFF");
}

TEST_F(MyLoginManagerTest, RememberMeRestoresTheKeptSession) {
    ASSERT_EQ(login("anna@example.org", "segreto1"), std::nullopt);
    // Clearing the fake service's current user leaves only the kept secret to restore the session
    // from.
    auth->signOut();  // a new launch: the service has no current user yet
    events.clear();

    MyOptionalError result = MyError{"pending", -1, ""};
    MyApp::loginManager().loginWithSavedSession([&](MyOptionalError error) { result = error; });
    drainQueues();
    EXPECT_EQ(result, std::nullopt);
    EXPECT_EQ(MyApp::loginManager().getUserLoggedId(), "uA");
    // Restoring from the kept session posts the same login event as a sign-in by hand.
    EXPECT_EQ(events, std::vector<std::string>{"EVENT_LOGGED_IN:uA"});
}

TEST_F(MyLoginManagerTest, RememberMeFailsCleanlyWithoutAUsableSession) {
    // No secret store on the device: nothing was kept, the user signs in by hand.
    secrets = std::make_shared<MyMemorySecretStore>(false);
    // The platform must be given the new store; replacing the fixture pointer alone would leave
    // the old one in use.
    MyPlatform::setSecrets(secrets);
    ASSERT_EQ(login("anna@example.org", "segreto1"), std::nullopt);
    EXPECT_TRUE(logged("No secret store on this device"));
    // An empty result here, and `reset` before the second call, mean that `EXPECT_TRUE` passes
    // only if the completion reported an error.
    MyOptionalError result;
    MyApp::loginManager().loginWithSavedSession([&](MyOptionalError error) { result = error; });
    drainQueues();
    EXPECT_TRUE(result);

    // A session the service revoked is dropped.
    secrets = std::make_shared<MyMemorySecretStore>();
    MyPlatform::setSecrets(secrets);
    ASSERT_EQ(login("anna@example.org", "segreto1"), std::nullopt);
    // The fake service refuses this session's secret, so restoring fails and the kept secret is
    // deleted.
    auth->revoked["session-of-uA"] = true;
    result.reset();
    MyApp::loginManager().loginWithSavedSession([&](MyOptionalError error) { result = error; });
    drainQueues();
    EXPECT_TRUE(result);
    EXPECT_EQ(secrets->read("session_uA"), std::nullopt);
}

TEST_F(MyLoginManagerTest, TheKeptSessionFollowsARenewedSecretUntilSignOut) {
    ASSERT_EQ(login("anna@example.org", "segreto1"), std::nullopt);
    auth->renewSecret("renewed-1");
    // A renewed secret replaces the kept one once the queues are drained.
    drainQueues();
    EXPECT_EQ(secrets->read("session_uA"), "renewed-1");

    // A renewal that was under way when the user signed out does not bring the session back.
    auth->renewSecret("renewed-2");
    MyApp::loginManager().logout(nullptr);
    drainQueues();
    EXPECT_EQ(secrets->read("session_uA"), std::nullopt);
}

TEST_F(MyLoginManagerTest, WithoutTheNetworkTheKeptSessionOpensTheDeviceAndStaysKept) {
    ASSERT_EQ(login("anna@example.org", "segreto1"), std::nullopt);
    auth->signOut();  // a new launch, on a plane
    // With the service offline, the kept session still opens the account locally and is not
    // deleted.
    auth->offline = true;
    events.clear();

    MyOptionalError result = MyError{"pending", -1, ""};
    MyApp::loginManager().loginWithSavedSession([&](MyOptionalError error) { result = error; });
    drainQueues();
    EXPECT_EQ(result, std::nullopt);
    EXPECT_EQ(MyApp::loginManager().getUserLoggedId(), "uA");
    EXPECT_EQ(events, std::vector<std::string>{"EVENT_LOGGED_IN:uA"});
    EXPECT_EQ(secrets->read("session_uA"), "session-of-uA");
}

TEST_F(MyLoginManagerTest, RegistrationStoresTheProfileAndPostsNoEvent) {
    std::optional<std::string> newId;
    MyApp::loginManager().registerNewUser(
        "Carla", "Rossi", "carla@example.org", "segreto3", "333",
        [&](std::optional<std::string> id, MyOptionalError) { newId = id; });
    drainQueues();
    ASSERT_TRUE(newId);
    EXPECT_EQ(stored().getLastUserIdLoggeidIn(), *newId);
    EXPECT_EQ(stored().getName(*newId), "Carla");
    EXPECT_EQ(stored().getSurname(*newId), "Rossi");
    EXPECT_EQ(stored().getPhone(*newId), "333");
    EXPECT_EQ(stored().getEmail(*newId), "carla@example.org");
    EXPECT_EQ(stored().getAutoLogin(*newId), "USER_AUTO_LOGIN_ON");
    // Registering stores the profile and switches auto-login on, but posts no login event.
    EXPECT_TRUE(events.empty());

    MyOptionalError duplicate;
    // A second registration with the same email fails with the email-in-use code.
    MyApp::loginManager().registerNewUser("C", "R", "carla@example.org", "x", "",
                                          [&](auto, MyOptionalError error) { duplicate = error; });
    drainQueues();
    ASSERT_TRUE(duplicate);
    EXPECT_EQ(duplicate->code, kAuthErrorEmailAlreadyInUse);
}

TEST_F(MyLoginManagerTest, TwoUsersKeepSeparateValues) {
    // Names are saved for both users before anyone signs in; signing in as the second user leaves
    // both.
    stored().saveName("Anna", "uA", false);
    stored().saveName("Bruno", "uB", false);
    ASSERT_EQ(login("bruno@example.org", "segreto2"), std::nullopt);
    EXPECT_EQ(stored().getName("uA"), "Anna");
    EXPECT_EQ(stored().getName("uB"), "Bruno");
    // At least one flush shows that the preferences were written out, not only changed in memory.
    EXPECT_GT(preferences->flushes, 0);
}

}  // namespace
}  // namespace curavia
