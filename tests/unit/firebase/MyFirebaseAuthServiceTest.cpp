/*
 * Exercises the auth service against a hand-answered HTTP transport and a clock the test moves.
 * One group checks how server error words and HTTP answers map to numeric auth codes. The rest
 * follow sign-in, sign-up, password reset, account deletion and session restore from the request
 * URL and body through to the delivered answer and the kept session, as shown by currentUser and
 * sessionSecret. Completions of the account calls arrive only once the main queue is drained,
 * while the ID-token answers are checked without draining.
 */
#include <gtest/gtest.h>

#include "MyFirebaseTestSupport.h"
#include "core/MyClock.h"

namespace curavia {
namespace {

using namespace std::chrono_literals;

class MyFirebaseAuthServiceTest : public test::FirebaseAdapterTest {
  protected:
    // called tells a completion that never ran apart from one that ran with neither user nor
    // error.
    struct Answer {
        bool called = false;
        std::optional<MyAuthUser> user;
        MyOptionalError error;
    };

    // The callback holds a reference, so the Answer must outlive every call to it.
    MyAuthService::UserCompletion into(Answer& answer) {
        return [&answer](std::optional<MyAuthUser> user, MyOptionalError error) {
            answer = {true, std::move(user), std::move(error)};
        };
    }
};

// Only the whole word before " : " is matched, and any detail after it is ignored. INVALID_EMAILS
// begins like INVALID_EMAIL yet falls to 17999, as do the empty and unknown words. Each
// description keeps the server's text.
TEST(MyFirebaseAuthErrorTest, ServerErrorStringsMapToTheNumericCodes) {
    const struct {
        const char* message;
        long code;
    } cases[] = {
        {"EMAIL_EXISTS", 17007},
        {"INVALID_EMAIL", 17008},
        {"INVALID_PASSWORD", 17009},
        {"TOO_MANY_ATTEMPTS_TRY_LATER : Access to this account has been temporarily disabled", 17010},
        {"EMAIL_NOT_FOUND", 17011},
        {"USER_NOT_FOUND", 17011},
        {"WEAK_PASSWORD : Password should be at least 6 characters", 17026},
        {"MISSING_EMAIL", 17034},
        {"EXPIRED_OOB_CODE", 17029},
        {"INVALID_OOB_CODE", 17030},
        {"MISSING_OOB_CODE", 17030},
        {"INVALID_LOGIN_CREDENTIALS", 17004},
        {"USER_DISABLED", 17005},
        {"MISSING_PASSWORD", 17009},
        {"INVALID_REFRESH_TOKEN", 17017},
        {"TOKEN_EXPIRED", 17017},
        {"OPERATION_NOT_ALLOWED", 17999},
        {"INVALID_EMAILS", 17999},
        {"", 17999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const MyError error = MyFirebaseAuthService::errorFromServerMessage(c.message);
        EXPECT_EQ(error.domain, kAuthErrorDomain);
        EXPECT_EQ(error.code, c.code);
        EXPECT_NE(error.description.find(c.message), std::string::npos) << error.description;
    }
}

TEST(MyFirebaseAuthErrorTest, AnswersWithoutAReadableErrorAndMissingAnswers) {
    // Builds a response with a status and a body and no transport failure.
    const auto answered = [](long status, std::string body) {
        MyHttpResponse response;
        response.status = status;
        response.body = std::move(body);
        return MyFirebaseAuthService::errorFromResponse(response);
    };
    MyHttpResponse dropped;
    dropped.failure = "Failure when receiving data from the peer";
    // A transport failure, which carries no status, is a network error.
    EXPECT_EQ(MyFirebaseAuthService::errorFromResponse(dropped).code, kAuthErrorNetwork);
    EXPECT_EQ(answered(400, R"({"error":{"code":400,"message":"EMAIL_EXISTS"}})").code,
              kAuthErrorEmailAlreadyInUse);
    // A body that is not JSON, or whose message is not a string, gives the internal code.
    EXPECT_EQ(answered(400, "<html>Bad Request</html>").code, kAuthErrorInternal);
    EXPECT_EQ(answered(400, R"({"error":{"message":17}})").code, kAuthErrorInternal);
    // A service that cannot answer now is like one that cannot be reached.
    for (const long status : {500L, 502L, 503L, 408L, 307L, 429L}) {
        // For these statuses the error word in the body does not decide the code; the description
        // carries "HTTP " and the status, and even a known word in a 503 body below still yields
        // the network code.
        EXPECT_EQ(answered(status, "").code, kAuthErrorNetwork) << status;
        EXPECT_NE(answered(status, "").description.find("HTTP " + std::to_string(status)), std::string::npos);
    }
    EXPECT_EQ(answered(503, R"({"error":{"message":"EMAIL_EXISTS"}})").code, kAuthErrorNetwork);
}

TEST_F(MyFirebaseAuthServiceTest, SignInSendsTheCredentialsThenReadsTheAccountAndAnswersOnMain) {
    Answer answer;
    auth->signIn("anna@example.org", "pw-secret", into(answer));

    // Sign-in posts the email, the password and returnSecureToken; only after its answer is the
    // account lookup sent, carrying the new ID token I1.
    const auto signIn = http->answer(200, signInAnswer("I1", "R1"));
    EXPECT_EQ(signIn.method, "POST");
    EXPECT_EQ(signIn.url, "https://identitytoolkit.googleapis.com/v1/accounts:signInWithPassword?key=KEY");
    EXPECT_EQ(
        MyJson::parse(signIn.body),
        (MyJson{{"email", "anna@example.org"}, {"password", "pw-secret"}, {"returnSecureToken", true}}));
    const auto lookup = http->answer(200, lookupAnswer(true));
    EXPECT_EQ(lookup.url, "https://identitytoolkit.googleapis.com/v1/accounts:lookup?key=KEY");
    EXPECT_EQ(MyJson::parse(lookup.body), (MyJson{{"idToken", "I1"}}));

    EXPECT_FALSE(answer.called);  // only the main queue delivers
    mainQueue->drain();
    ASSERT_TRUE(answer.called);
    // The delivered user comes from the lookup answer, while the session keeps the refresh token
    // R1 from the sign-in answer as its secret.
    EXPECT_EQ(answer.user, (MyAuthUser{"u1", "anna@example.org", true}));
    EXPECT_FALSE(answer.error);
    EXPECT_EQ(auth->currentUser(), answer.user);
    EXPECT_EQ(auth->sessionSecret(), "R1");
}

TEST_F(MyFirebaseAuthServiceTest, RefusedSignInKeepsNoSessionAndHandsOnTheCode) {
    Answer answer;
    auth->signIn("anna@example.org", "wrong", into(answer));
    // A 400 carrying INVALID_PASSWORD maps to the wrong-password code.
    http->answer(400, serverError("INVALID_PASSWORD"));
    drainQueues();
    ASSERT_TRUE(answer.called);
    EXPECT_FALSE(answer.user);
    EXPECT_EQ(answer.error->code, kAuthErrorWrongPassword);
    EXPECT_EQ(http->sent.size(), 1u);  // no lookup after a refusal
    EXPECT_FALSE(auth->currentUser());
    EXPECT_FALSE(auth->sessionSecret());
}

TEST_F(MyFirebaseAuthServiceTest, NoAnswerIsANetworkErrorWithoutSecrets) {
    Answer answer;
    auth->signIn("anna@example.org", "pw-secret", into(answer));
    // The transport's failure text contains the request URL with its key; the delivered
    // description must not.
    http->fail("Connection reset (url https://h/v1/accounts:signInWithPassword?key=KEY)");
    drainQueues();
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->code, kAuthErrorNetwork);
    EXPECT_EQ(answer.error->description.find("key=KEY"), std::string::npos) << answer.error->description;
}

TEST_F(MyFirebaseAuthServiceTest, MalformedOrWrongKindAnswersAreInternalErrors) {
    const struct {
        const char* name;
        std::string signIn;
        std::string lookup;  // empty: not reached
    } cases[] = {
        {"not JSON", "{\"idToken\": \"I1\", ", ""},
        {"a list", "[1, 2]", ""},
        {"token of the wrong kind",
         MyJson{{"idToken", 7}, {"refreshToken", "R"}, {"localId", "u1"}, {"expiresIn", "3600"}}.dump(), ""},
        {"lifetime not a number", signInAnswer("I1", "R1", "an hour"), ""},
        {"lookup not JSON", signInAnswer("I1", "R1"), "<html>"},
        {"lookup without users", signInAnswer("I1", "R1"), R"({"users": "u1"})"},
        {"lookup of another account", signInAnswer("I1", "R1"), R"({"users": [{"localId": "u2"}]})"},
    };
    // Every case ends with an internal or user-not-found error, no current user and no request
    // left waiting, so a bad sign-in answer sends no lookup.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Answer answer;
        auth->signIn("anna@example.org", "pw-secret", into(answer));
        http->answer(200, c.signIn);
        // An empty lookup text means the sign-in answer alone must make the call fail.
        if (!c.lookup.empty()) http->answer(200, c.lookup);
        drainQueues();
        ASSERT_TRUE(answer.called);
        EXPECT_FALSE(answer.user);
        ASSERT_TRUE(answer.error);
        EXPECT_TRUE(answer.error->code == kAuthErrorInternal || answer.error->code == kAuthErrorUserNotFound)
            << answer.error->code;
        EXPECT_FALSE(auth->currentUser());
        EXPECT_EQ(http->pendingCount(), 0u);
    }
}

TEST_F(MyFirebaseAuthServiceTest, SignUpMakesTheNewAccountCurrentAndMapsWeakPassword) {
    Answer weak;
    auth->signUp("new@example.org", "123", into(weak));
    // The weak-password word, trailing detail and all, still maps to the weak-password code.
    const auto request =
        http->answer(400, serverError("WEAK_PASSWORD : Password should be at least 6 characters"));
    EXPECT_EQ(request.url, "https://identitytoolkit.googleapis.com/v1/accounts:signUp?key=KEY");
    drainQueues();
    EXPECT_EQ(weak.error->code, kAuthErrorWeakPassword);

    Answer created;
    auth->signUp("new@example.org", "123456", into(created));
    // Success is delivered from the sign-up answer alone, with no lookup answered, and its refresh
    // token becomes the session secret.
    http->answer(200, MyJson{{"localId", "u9"},
                             {"email", "new@example.org"},
                             {"idToken", "I9"},
                             {"refreshToken", "R9"},
                             {"expiresIn", "3600"}}
                          .dump());
    drainQueues();
    EXPECT_EQ(created.user, (MyAuthUser{"u9", "new@example.org", false}));
    EXPECT_EQ(auth->sessionSecret(), "R9");
}

TEST_F(MyFirebaseAuthServiceTest, PasswordResetAsksForTheResetMail) {
    std::vector<MyOptionalError> answers;
    auth->sendPasswordReset("anna@example.org", [&](MyOptionalError error) { answers.push_back(error); });
    const auto request = http->answer(200, R"({"kind":"identitytoolkit#GetOobConfirmationCodeResponse"})");
    EXPECT_EQ(request.url, "https://identitytoolkit.googleapis.com/v1/accounts:sendOobCode?key=KEY");
    EXPECT_EQ(MyJson::parse(request.body),
              (MyJson{{"requestType", "PASSWORD_RESET"}, {"email", "anna@example.org"}}));
    auth->sendPasswordReset("nobody@example.org", [&](MyOptionalError error) { answers.push_back(error); });
    http->answer(400, serverError("EMAIL_NOT_FOUND"));
    // A null completion is allowed: the request is still sent and answered here, and only the two
    // collected answers count below.
    auth->sendPasswordReset("x@example.org", nullptr);
    http->answer(200, "{}");
    drainQueues();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[0]);
    EXPECT_EQ(answers[1]->code, kAuthErrorUserNotFound);
}

// accounts:delete with the session's ID token: a refusal or a server error keeps the session, so
// the deletion can be tried again; a deletion the service took ends it.
TEST_F(MyFirebaseAuthServiceTest, DeletingTheAccountSendsTheIdTokenAndEndsTheSessionOnlyOnSuccess) {
    signedIn();
    std::vector<MyOptionalError> answers;
    const auto deleteAccount = [&] {
        auth->deleteAccount([&](MyOptionalError error) { answers.push_back(error); });
    };
    deleteAccount();
    // A 503 is a failure that keeps the session, as the checks after draining show.
    const auto request = http->answer(503, serverError("UNAVAILABLE", 503));
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, "https://identitytoolkit.googleapis.com/v1/accounts:delete?key=KEY");
    EXPECT_EQ(MyJson::parse(request.body), (MyJson{{"idToken", "I1"}}));
    drainQueues();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0]);
    EXPECT_TRUE(auth->currentUser());

    deleteAccount();
    http->answer(200, R"({"kind":"identitytoolkit#DeleteAccountResponse"})");
    EXPECT_EQ(answers.size(), 1u);  // only the main queue delivers
    drainQueues();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1]);
    EXPECT_FALSE(auth->currentUser());
    EXPECT_FALSE(auth->sessionSecret());
}

TEST_F(MyFirebaseAuthServiceTest, ANewPasswordIsSetWithTheCodeOfTheResetMail) {
    // The hosted service mails its links.
    EXPECT_EQ(auth->passwordResetChannel(), MyPasswordResetChannel::Mail);
    // Each answer pairs the account email returned by the reset with the error; on failure no
    // email comes back.
    std::vector<std::pair<std::optional<std::string>, MyOptionalError>> answers;
    const auto collect = [&](std::optional<std::string> email, MyOptionalError error) {
        answers.emplace_back(email, error);
    };
    auth->confirmPasswordReset("oob-1", "brand-new-1", collect);
    const auto request = http->answer(
        200,
        R"({"kind":"identitytoolkit#ResetPasswordResponse","email":"anna@example.org","requestType":"PASSWORD_RESET"})");
    EXPECT_EQ(request.url, "https://identitytoolkit.googleapis.com/v1/accounts:resetPassword?key=KEY");
    EXPECT_EQ(MyJson::parse(request.body), (MyJson{{"oobCode", "oob-1"}, {"newPassword", "brand-new-1"}}));
    auth->confirmPasswordReset("oob-2", "brand-new-1", collect);
    http->answer(400, serverError("EXPIRED_OOB_CODE"));
    auth->confirmPasswordReset("oob-3", "brand-new-1", collect);
    http->answer(400, serverError("INVALID_OOB_CODE"));
    drainQueues();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].first, "anna@example.org");
    EXPECT_FALSE(answers[0].second);
    // Expired and invalid reset codes map to two distinct codes.
    EXPECT_EQ(answers[1].second->code, kAuthErrorExpiredActionCode);
    EXPECT_EQ(answers[2].second->code, kAuthErrorInvalidActionCode);
    EXPECT_FALSE(answers[2].first);
}

TEST_F(MyFirebaseAuthServiceTest, IdTokenIsRenewedOnceForAllWhoAskNearItsEnd) {
    signedIn();
    std::vector<std::optional<std::string>> tokens;
    const auto collect = [&](std::optional<std::string> token, MyOptionalError) { tokens.push_back(token); };

    // A token far from its end is answered at once from memory, without sending a request.
    auth->idToken(false, collect);
    EXPECT_EQ(tokens, (std::vector<std::optional<std::string>>{"I1"}));
    EXPECT_EQ(http->pendingCount(), 0u);

    MyClock::advance(56min);  // less than five minutes left
    auth->idToken(false, collect);
    auth->idToken(false, collect);
    // Two requests made while renewal is due share a single refresh request, and both receive I2
    // as soon as it is answered, with no queue drained.
    ASSERT_EQ(http->pendingCount(), 1u);
    const auto refresh = http->answer(200, tokenAnswer("I2", "R2"));
    EXPECT_EQ(refresh.url, "https://securetoken.googleapis.com/v1/token?key=KEY");
    // The refresh sends a form-encoded body carrying the current refresh token R1, and its answer
    // replaces the session secret with R2.
    EXPECT_EQ(refresh.body, "grant_type=refresh_token&refresh_token=R1");
    EXPECT_NE(std::find(refresh.headers.begin(), refresh.headers.end(),
                        "Content-Type: application/x-www-form-urlencoded"),
              refresh.headers.end());
    EXPECT_EQ(tokens, (std::vector<std::optional<std::string>>{"I1", "I2", "I2"}));
    EXPECT_EQ(auth->sessionSecret(), "R2");

    // After renewal the new token is served again without a request.
    auth->idToken(false, collect);
    EXPECT_EQ(tokens.back(), "I2");
    EXPECT_EQ(http->pendingCount(), 0u);
}

TEST_F(MyFirebaseAuthServiceTest, ShortLivedTokensAreUsedForHalfTheirLife) {
    // With a lifetime of "10" seconds the token is reused for half of it: at 4 s I1 comes back at
    // once, and at 6 s, past the 5-second mark, a refresh is sent.
    signedIn("10");
    std::optional<std::string> token;
    const auto keep = [&](std::optional<std::string> t, MyOptionalError) { token = t; };
    MyClock::advance(4s);
    auth->idToken(false, keep);
    EXPECT_EQ(token, "I1");
    MyClock::advance(2s);
    auth->idToken(false, keep);
    EXPECT_EQ(http->pendingCount(), 1u);
}

TEST_F(MyFirebaseAuthServiceTest, RefusedRenewalAnswersTheErrorAndSignOutDropsTheSession) {
    signedIn();
    MyOptionalError error;
    std::optional<std::string> token = "unset";
    // Passing true forces a refresh even though the token is fresh; the refusal is answered at
    // once with no token and the user-disabled code.
    auth->idToken(true, [&](std::optional<std::string> t, MyOptionalError e) { token = t, error = e; });
    http->answer(400, serverError("USER_DISABLED"));
    EXPECT_FALSE(token);
    EXPECT_EQ(error->code, kAuthErrorUserDisabled);

    auth->idToken(true, [&](std::optional<std::string> t, MyOptionalError e) { token = t, error = e; });
    auth->signOut();
    http->answer(200, tokenAnswer("I3", "R3"));  // arrives after the sign-out: not taken
    // The waiting caller was answered with neither token nor error, replacing the earlier error,
    // and the late refresh answer brings no session back.
    EXPECT_FALSE(token);
    EXPECT_FALSE(error);
    EXPECT_FALSE(auth->currentUser());
    EXPECT_FALSE(auth->sessionSecret());
}

TEST_F(MyFirebaseAuthServiceTest, RestoreSessionRenewsTheRefreshTokenAndReadsTheAccount) {
    Answer restored;
    auth->restoreSession("R7", into(restored));
    // restoreSession first trades the given refresh token R7 for new tokens, then looks up the
    // account with ID token I8; the secret becomes R8.
    const auto refresh = http->answer(200, tokenAnswer("I8", "R8"));
    EXPECT_EQ(refresh.body, "grant_type=refresh_token&refresh_token=R7");
    const auto lookup = http->answer(200, lookupAnswer(false));
    EXPECT_EQ(MyJson::parse(lookup.body), (MyJson{{"idToken", "I8"}}));
    drainQueues();
    EXPECT_EQ(restored.user, (MyAuthUser{"u1", "anna@example.org", false}));
    EXPECT_EQ(auth->sessionSecret(), "R8");

    Answer refused;
    auth->signOut();
    auth->restoreSession("R-old", into(refused));
    // An invalid refresh token maps to the invalid-user-token code and leaves nobody signed in.
    http->answer(400, serverError("INVALID_REFRESH_TOKEN"));
    drainQueues();
    EXPECT_EQ(refused.error->code, kAuthErrorInvalidUserToken);
    EXPECT_FALSE(auth->currentUser());
}

}  // namespace
}  // namespace curavia
