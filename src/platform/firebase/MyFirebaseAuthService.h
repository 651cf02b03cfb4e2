#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MyDate.h"
#include "core/MyJson.h"
#include "platform/MyAuthService.h"
#include "platform/firebase/MyFirebaseEndpoints.h"
#include "platform/firebase/MyHttpClient.h"

namespace curavia {

// Firebase Authentication over the Identity Toolkit v1 REST interface:
//   POST accounts:signInWithPassword {email, password, returnSecureToken: true}, then accounts:lookup
//   POST accounts:signUp             {email, password, returnSecureToken: true}
//   POST accounts:sendOobCode        {requestType: "PASSWORD_RESET", email}
//   POST accounts:resetPassword      {oobCode, newPassword}  -> email
//   POST accounts:lookup             {idToken}  -> users[0].emailVerified
//   POST accounts:delete             {idToken}
//   POST securetoken v1/token        grant_type=refresh_token&refresh_token=... (form)
// The session secret is the refresh token. The ID token is renewed when it has less than five
// minutes (or, short-lived, half its life) to live by MyClock, or when the database finds it expired.
class MyFirebaseAuthService final : public MyAuthService,
                                    public std::enable_shared_from_this<MyFirebaseAuthService> {
  public:
    using TokenCompletion = std::function<void(std::optional<std::string> idToken, MyOptionalError error)>;

    static std::shared_ptr<MyFirebaseAuthService> make(MyFirebaseEndpoints endpoints,
                                                       std::shared_ptr<MyHttpClient> http);

    void signIn(const std::string& email, const std::string& password, UserCompletion completion) override;
    void signUp(const std::string& email, const std::string& password, UserCompletion completion) override;
    void sendPasswordReset(const std::string& email,
                           std::function<void(MyOptionalError error)> completion) override;
    MyPasswordResetChannel passwordResetChannel() const override {
        return endpoints_.mailsResetLinks ? MyPasswordResetChannel::Mail
                                          : MyPasswordResetChannel::OperatorConsole;
    }
    void confirmPasswordReset(
        const std::string& code, const std::string& newPassword,
        std::function<void(std::optional<std::string> email, MyOptionalError error)> completion) override;
    void signOut() override;
    // POST accounts:delete {idToken}; the session ends once the service took it.
    void deleteAccount(std::function<void(MyOptionalError error)> completion) override;
    std::optional<MyAuthUser> currentUser() const override;
    std::optional<std::string> sessionSecret() const override;
    void restoreSession(const std::string& secret, UserCompletion completion) override;
    bool resumeSessionOffline(const std::string& secret, const MyAuthUser& user) override;

    // Hands a valid ID token of the current user to the completion, renewed first when it is about
    // to expire or when `forceRefresh`; (absent, absent) when nobody is signed in. The completion
    // runs at once on the caller's thread or later on the HTTP client's thread, never on a queue.
    void idToken(bool forceRefresh, TokenCompletion completion);

    // The error of a failed answer of the authentication service (17020 when no answer came).
    static MyError errorFromResponse(const MyHttpResponse& response);
    // The numeric code of a server error string ("WEAK_PASSWORD : Password should be ...").
    static MyError errorFromServerMessage(std::string_view message);

  private:
    struct Session {
        MyAuthUser user;
        std::string idToken;
        std::string refreshToken;
        MyDate renewAt;
    };
    struct Tokens {
        std::string idToken;
        std::string refreshToken;
        MyDate renewAt;
        std::string uid;
    };
    using TokensCompletion = std::function<void(std::optional<Tokens> tokens, MyOptionalError error)>;
    // The field names of a token answer: the sign-in and sign-up answers, or the renewal answer.
    struct TokenFields {
        const char* idToken;
        const char* refreshToken;
        const char* uid;
        const char* lifetime;
    };
    static constexpr TokenFields kAccountAnswer{"idToken", "refreshToken", "localId", "expiresIn"};
    static constexpr TokenFields kRenewalAnswer{"id_token", "refresh_token", "user_id", "expires_in"};
    // The one reader of token answers; absent when a token is missing.
    static std::optional<Tokens> readTokens(const MyJson& answer, const TokenFields& fields);

    MyFirebaseAuthService(MyFirebaseEndpoints endpoints, std::shared_ptr<MyHttpClient> http);

    void post(const std::string& url, const MyJson& body, std::function<void(MyHttpResponse)> handler);
    void refresh(const std::string& refreshToken, TokensCompletion completion);
    void lookup(Tokens tokens, UserCompletion completion);
    void finishRefresh(std::optional<Tokens> tokens, MyOptionalError error, std::uint64_t generation);

    const MyFirebaseEndpoints endpoints_;
    const std::shared_ptr<MyHttpClient> http_;

    mutable std::mutex mutex_;
    std::optional<Session> session_;
    std::uint64_t generation_ = 0;  // changes at every sign-in and sign-out
    bool refreshing_ = false;
    std::vector<TokenCompletion> waiting_;
};

}  // namespace curavia
