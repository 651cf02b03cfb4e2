// The REST auth adapter against the official Firebase Authentication emulator (npm firebase-tools,
// started by the CTest fixture firebase-emulator.sh). Skipped, with the reason, when the package
// could not be installed.

#include <gtest/gtest.h>

#include "MyIntegrationTest.h"
#include "platform/firebase/MyCurlHttpClient.h"
#include "platform/firebase/MyFirebaseAuthService.h"

namespace curavia {
namespace {

using namespace std::chrono_literals;

class MyFirebaseEmulatorContractTest : public test::IntegrationTest {
  protected:
    void SetUp() override {
        IntegrationTest::SetUp();
        // When the fixture could not install the emulator it records a reason; the test is skipped
        // with it rather than failed.
        if (const auto reason = fixtureValue("CURAVIA_AUTH_EMULATOR_STATE", "skip"))
            GTEST_SKIP() << "Firebase Auth emulator not available: " << *reason;
        const auto host = fixtureValue("CURAVIA_AUTH_EMULATOR_STATE", "host");
        ASSERT_TRUE(host) << "the Auth emulator is not running: run these tests through ctest (fixture "
                             "firebase_auth_emulator)";
        MyFirebaseConfig config;
        // Only authEmulatorHost decides where auth requests go; MyFirebaseEndpoints::make checks
        // the whole config and fills error when it refuses it.
        config.apiKey = "fake-api-key";
        config.projectId = "demo-curavia";
        config.authEmulatorHost = *host;
        config.databaseUrl = "https://demo-curavia-default-rtdb.firebaseio.com";  // not reached here
        MyOptionalError error;
        const auto endpoints = MyFirebaseEndpoints::make(config, error);
        ASSERT_TRUE(endpoints) << error->description;
        MyCurlOptions options;
        // Each request through this curl client gives up after 15 s.
        options.timeout = 15s;
        // The auth service is built directly from the endpoints and an HTTP client, without the
        // rest of the backend.
        auth = MyFirebaseAuthService::make(*endpoints, std::make_shared<MyCurlHttpClient>(options));
    }

    void TearDown() override {
        // The service is released before the base class tears down, mirroring SetUp.
        auth.reset();
        IntegrationTest::TearDown();
    }

    // called tells a callback that has run apart from one still pending; user and error are what
    // it delivered.
    struct Answer {
        bool called = false;
        std::optional<MyAuthUser> user;
        MyOptionalError error;
    };

    Answer signUp(const std::string& email, const std::string& password) {
        Answer answer;
        auth->signUp(email, password, [&](std::optional<MyAuthUser> u, MyOptionalError e) {
            answer = {true, u, e};
        });
        EXPECT_TRUE(waitFor([&] { return answer.called; }));
        return answer;
    }

    Answer signIn(const std::string& email, const std::string& password) {
        Answer answer;
        auth->signIn(email, password, [&](std::optional<MyAuthUser> u, MyOptionalError e) {
            answer = {true, u, e};
        });
        EXPECT_TRUE(waitFor([&] { return answer.called; }));
        return answer;
    }

    std::shared_ptr<MyFirebaseAuthService> auth;
};

TEST_F(MyFirebaseEmulatorContractTest, SignUpAndSignIn) {
    const std::string email = uniqueEmail("contract");
    const auto created = signUp(email, "secret-123");
    ASSERT_TRUE(created.user) << created.error->description;
    EXPECT_FALSE(created.user->uid.empty());
    EXPECT_EQ(created.user->email, email);
    EXPECT_FALSE(created.user->emailVerified);
    EXPECT_EQ(signUp(email, "secret-123").error->code, kAuthErrorEmailAlreadyInUse);

    auth->signOut();
    // Signing out clears the current user before the sign-in below sets it again.
    EXPECT_FALSE(auth->currentUser());
    const auto signedIn = signIn(email, "secret-123");
    ASSERT_TRUE(signedIn.user) << signedIn.error->description;
    EXPECT_EQ(signedIn.user->uid, created.user->uid);
    EXPECT_FALSE(signedIn.user->emailVerified);  // read back with accounts:lookup
    EXPECT_TRUE(auth->sessionSecret());
}

// The emulator must answer each refusal with the numeric code the adapter maps it to.
TEST_F(MyFirebaseEmulatorContractTest, RefusalsCarryTheNumericCodes) {
    const std::string email = uniqueEmail("refusals");
    ASSERT_TRUE(signUp(email, "secret-123").user);
    auth->signOut();

    const struct {
        const char* name;
        // create picks signUp instead of signIn for the cases that are refused at account
        // creation.
        bool create;
        std::string email;
        std::string password;
        long code;
    } cases[] = {
        {"wrong password", false, email, "wrong-password", kAuthErrorWrongPassword},
        {"unknown e-mail", false, uniqueEmail("unknown"), "secret-123", kAuthErrorUserNotFound},
        {"weak password", true, uniqueEmail("weak"), "123", kAuthErrorWeakPassword},
        {"badly formed e-mail", true, "not-an-address", "secret-123", kAuthErrorInvalidEmail},
        {"no e-mail", true, "", "secret-123", kAuthErrorMissingEmail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refused = c.create ? signUp(c.email, c.password) : signIn(c.email, c.password);
        EXPECT_FALSE(refused.user);
        ASSERT_TRUE(refused.error);
        EXPECT_EQ(refused.error->domain, kAuthErrorDomain);
        EXPECT_EQ(refused.error->code, c.code) << refused.error->description;
        // Because the test signed out first and every case is refused, no user may be current
        // afterwards.
        EXPECT_FALSE(auth->currentUser());
    }
}

TEST_F(MyFirebaseEmulatorContractTest, ResetMail) {
    const std::string email = uniqueEmail("reset");
    ASSERT_TRUE(signUp(email, "secret-123").user);
    std::optional<MyOptionalError> known, unknown;
    // Both requests run at once; as with the dev server, a reset for an unknown address is refused
    // with UserNotFound.
    auth->sendPasswordReset(email, [&](MyOptionalError e) { known = e; });
    auth->sendPasswordReset(uniqueEmail("nobody"), [&](MyOptionalError e) { unknown = e; });
    ASSERT_TRUE(waitFor([&] { return known && unknown; }));
    EXPECT_FALSE(*known) << (*known)->description;
    ASSERT_TRUE(*unknown);
    EXPECT_EQ((*unknown)->code, kAuthErrorUserNotFound);
}

TEST_F(MyFirebaseEmulatorContractTest, TokenRefreshAndRestoredSession) {
    const std::string email = uniqueEmail("refresh");
    const auto created = signUp(email, "secret-123");
    ASSERT_TRUE(created.user);

    bool renewed = false;
    std::optional<std::string> token;
    MyOptionalError error;
    // The token comes on the transport's thread; hand it to the test's queue.
    auth->idToken(true, [&](std::optional<std::string> t, MyOptionalError e) {
        // t and e are copied into the queued task because the callback's arguments are gone once
        // it returns; token, error and renewed are captured by reference and set only on the
        // test's queue.
        MyDispatch::main().async([&, t, e] {
            token = t;
            error = e;
            renewed = true;
        });
    });
    ASSERT_TRUE(waitFor([&] { return renewed; }));
    EXPECT_FALSE(error) << error->description;
    ASSERT_TRUE(token);
    EXPECT_FALSE(token->empty());

    const auto secret = auth->sessionSecret();
    ASSERT_TRUE(secret);
    // The secret was taken before signing out, so the restore below starts from no session at all.
    auth->signOut();
    Answer restored;
    auth->restoreSession(*secret, [&](std::optional<MyAuthUser> u, MyOptionalError e) {
        restored = {true, u, e};
    });
    ASSERT_TRUE(waitFor([&] { return restored.called; }));
    ASSERT_TRUE(restored.user) << restored.error->description;
    EXPECT_EQ(restored.user->uid, created.user->uid);
    EXPECT_EQ(restored.user->email, email);
}

TEST_F(MyFirebaseEmulatorContractTest, ADeletedAccountCannotSignInOrRestoreItsSession) {
    const std::string email = uniqueEmail("deleted");
    ASSERT_TRUE(signUp(email, "secret-123").user);
    const auto secret = auth->sessionSecret();
    ASSERT_TRUE(secret);
    bool called = false;
    MyOptionalError error;
    auth->deleteAccount([&](MyOptionalError e) {
        error = e;
        called = true;
    });
    ASSERT_TRUE(waitFor([&] { return called; }));
    EXPECT_FALSE(error) << error->description;
    EXPECT_FALSE(auth->currentUser());

    // After deletion the address is unknown to the emulator.
    EXPECT_EQ(signIn(email, "secret-123").error->code, kAuthErrorUserNotFound);
    Answer restored;
    auth->restoreSession(*secret, [&](std::optional<MyAuthUser> u, MyOptionalError e) {
        restored = {true, u, e};
    });
    ASSERT_TRUE(waitFor([&] { return restored.called; }));
    ASSERT_TRUE(restored.error);
    // Any refusal other than a network error passes: the test only requires that the emulator
    // answered and refused the old session.
    EXPECT_NE(restored.error->code, kAuthErrorNetwork) << restored.error->description;
}

}  // namespace
}  // namespace curavia
