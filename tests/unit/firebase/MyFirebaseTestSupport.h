/*
 * Base fixture for the hosted-service adapters. It builds endpoints from a fixed config, a fake
 * HTTP client that tests answer by hand, and an auth service that shares that client. The static
 * helpers produce the JSON bodies of a password sign-in, an account lookup, a token renewal and a
 * service error. `signedIn` answers the sign-in's two requests in order, so tests start with ID
 * token I1 and refresh token R1.
 */
#pragma once

#include <memory>

#include "CuraviaTestEnvironment.h"
#include "MyFakeHttpClient.h"
#include "core/MyJson.h"
#include "platform/firebase/MyFirebaseAuthService.h"

namespace curavia::test {

// The hosted service's addresses over a hand-answered transport.
class FirebaseAdapterTest : public CuraviaTest {
  protected:
    void SetUp() override {
        CuraviaTest::SetUp();
        MyFirebaseConfig config;
        config.apiKey = "KEY";
        config.projectId = "demo-curavia";
        config.databaseUrl = "https://demo-curavia.firebaseio.com";
        MyOptionalError error;
        // `make` reports problems through `error`; the dereference relies on this fixed config
        // being accepted.
        endpoints = *MyFirebaseEndpoints::make(config, error);
        http = std::make_shared<MyFakeHttpClient>();
        // The auth service uses the same fake client, so its requests queue alongside the
        // adapter's, and tests must answer them in order.
        auth = MyFirebaseAuthService::make(endpoints, http);
    }

    // `lifetime` is the token's life in seconds, given as a string under "expiresIn".
    static std::string signInAnswer(const std::string& idToken, const std::string& refreshToken,
                                    const std::string& lifetime = "3600") {
        return MyJson{{"kind", "identitytoolkit#VerifyPasswordResponse"},
                      {"localId", "u1"},
                      {"email", "anna@example.org"},
                      {"idToken", idToken},
                      {"registered", true},
                      {"refreshToken", refreshToken},
                      {"expiresIn", lifetime}}
            .dump();
    }

    static std::string lookupAnswer(bool verified = true) {
        return MyJson{
            {"users", MyJson::array(
                          {{{"localId", "u1"}, {"email", "anna@example.org"}, {"emailVerified", verified}}})}}
            .dump();
    }

    // The renewal service answers with snake_case keys, unlike the camelCase sign-in answer.
    static std::string tokenAnswer(const std::string& idToken, const std::string& refreshToken,
                                   const std::string& lifetime = "3600") {
        return MyJson{{"expires_in", lifetime}, {"token_type", "Bearer"}, {"refresh_token", refreshToken},
                      {"id_token", idToken},    {"user_id", "u1"},        {"project_id", "123"}}
            .dump();
    }

    // Builds the nested error body that tests use to signal INVALID_REFRESH_TOKEN or
    // USER_DISABLED.
    static std::string serverError(const std::string& message, int code = 400) {
        return MyJson{{"error", {{"code", code}, {"message", message}}}}.dump();
    }

    // Signs "anna@example.org" in with the ID token I1 and the refresh token R1.
    void signedIn(const std::string& lifetime = "3600") {
        // Sign-in sends a sign-in request and then an account lookup; the two answers below go to
        // them in that order.
        auth->signIn("anna@example.org", "pw-secret", nullptr);
        http->answer(200, signInAnswer("I1", "R1", lifetime));
        http->answer(200, lookupAnswer());
        drainQueues();
        // An ASSERT in a helper returns only from the helper; the calling test keeps running after
        // a failure.
        ASSERT_TRUE(auth->currentUser());
    }

    MyFirebaseEndpoints endpoints;
    std::shared_ptr<MyFakeHttpClient> http;
    std::shared_ptr<MyFirebaseAuthService> auth;
};

}  // namespace curavia::test
