/*
 * Signs users in and out against the identity service's endpoints and keeps the one current
 * session under mutex_: the user, ID token, refresh token and renewal time. Requests go through
 * the shared HTTP client, whose handlers hold only a weak pointer to the service; user-facing
 * completions are posted to the main dispatch queue. generation_ rises with each change of
 * session, so an answer that arrives after a sign-out or another sign-in is not applied to the
 * newer session. idToken hands out the kept ID token or starts one renewal that all callers wait
 * on, and finishRefresh applies its result.
 */
#include "platform/firebase/MyFirebaseAuthService.h"

#include <algorithm>
#include <charconv>

#include "core/MyClock.h"
#include "core/MyDispatch.h"
#include "platform/MyAuthErrors.h"
#include "platform/firebase/MySecretRedactor.h"

namespace curavia {

namespace {

using namespace std::chrono_literals;

// When an ID token that lives `lifetime` from now is renewed: five minutes before its end, or halfway
// for short-lived tokens.
MyDate renewalTime(long long lifetime) {
    // 3600 s renews 55 minutes from now, since five minutes is less than half the life; 300 s
    // renews after 150 s, half the life; 0 renews now.
    lifetime = std::min(lifetime, 366LL * 24 * 3600);  // a nonsense lifetime must not overflow
    const auto life = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::seconds(lifetime));
    return MyClock::now() + life - std::min<std::chrono::milliseconds>(5min, life / 2);
}

MyError authError(long code, std::string description) {
    return MyError{kAuthErrorDomain, code, MySecretRedactor::redact(description)};
}

MyError internalError(std::string description) {
    return authError(kAuthErrorInternal, std::move(description));
}

// An empty string counts as absent, as does a missing key or a value of another type.
std::optional<std::string> text(const MyJson& map, const char* key) {
    if (!map.is_object()) return std::nullopt;
    const auto found = map.find(key);
    if (found == map.end() || !found->is_string() || found->get_ref<const std::string&>().empty())
        return std::nullopt;
    return found->get<std::string>();
}

// Seconds to live, given as decimal text by the service (or as a number).
std::optional<long long> seconds(const MyJson& map, const char* key) {
    // Accepts a JSON integer or a string of decimal digits only: "3600" gives 3600, while "",
    // "36s" and "-1" give nothing.
    if (!map.is_object()) return std::nullopt;
    const auto found = map.find(key);
    if (found == map.end()) return std::nullopt;
    if (found->is_number_integer()) return found->get<long long>();
    if (!found->is_string()) return std::nullopt;
    const auto& digits = found->get_ref<const std::string&>();
    long long value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || value < 0) return std::nullopt;
    return value;
}

// Answers null when the body is not valid JSON and any valid JSON otherwise, not only a map, so
// callers check the type.
MyJson parseObject(const std::string& body) {
    MyJson json = MyJson::parse(body, nullptr, false);
    return json.is_discarded() ? MyJson() : json;
}

bool answeredOk(const MyHttpResponse& response) {
    return !response.failure && response.status == 200;
}

// Does nothing without a completion; otherwise the completion runs later on the main queue, not on
// the thread that delivers the HTTP answer.
void deliver(MyAuthService::UserCompletion completion, std::optional<MyAuthUser> user,
             MyOptionalError error) {
    if (!completion) return;
    MyDispatch::main().async([completion = std::move(completion), user = std::move(user),
                              error = std::move(error)] { completion(user, error); });
}

MyError signedOutError() {
    return internalError("The authentication service was released.");
}

}  // namespace

// All four fields must be present, and the strings non-empty. The lifetime is turned at once into
// an absolute renewal time.
std::optional<MyFirebaseAuthService::Tokens> MyFirebaseAuthService::readTokens(const MyJson& answer,
                                                                               const TokenFields& fields) {
    const auto idToken = text(answer, fields.idToken);
    const auto refreshToken = text(answer, fields.refreshToken);
    const auto uid = text(answer, fields.uid);
    const auto lifetime = seconds(answer, fields.lifetime);
    if (!idToken || !refreshToken || !uid || !lifetime) return std::nullopt;
    return Tokens{*idToken, *refreshToken, renewalTime(*lifetime), *uid};
}

namespace {}  // namespace

MyError MyFirebaseAuthService::errorFromServerMessage(std::string_view message) {
    MyError error = authErrorFromServerMessage(message);
    error.description = MySecretRedactor::redact(error.description);
    return error;
}

// Checks in order: a transport failure, then statuses meaning the service cannot answer now, then
// the service's message (read from error.message, or from a top-level message), and last a generic
// internal error. A 503 gives a network error even with a message; a 400 with a message is mapped
// by its text; a 429 without one is a network error.
MyError MyFirebaseAuthService::errorFromResponse(const MyHttpResponse& response) {
    if (response.failure)
        return authError(kAuthErrorNetwork,
                         "The authentication service could not be reached: " + *response.failure);
    const MyJson body = parseObject(response.body);
    const MyJson& error = body.is_object() && body.contains("error") ? body["error"] : body;
    const auto message = text(error, "message");
    // A service that cannot answer now (5xx, 408, a redirect, or 429 without a reason) is like one
    // that cannot be reached: a kept session stays and opens the device's data.
    const long status = response.status;
    if (status >= 500 || status == 408 || (status >= 300 && status < 400) || (status == 429 && !message))
        return authError(kAuthErrorNetwork, "The authentication service could not answer now (HTTP " +
                                                std::to_string(status) + ").");
    if (message) return errorFromServerMessage(*message);
    return internalError("The authentication service answered HTTP " + std::to_string(response.status) +
                         " without a readable error.");
}

std::shared_ptr<MyFirebaseAuthService> MyFirebaseAuthService::make(MyFirebaseEndpoints endpoints,
                                                                   std::shared_ptr<MyHttpClient> http) {
    return std::shared_ptr<MyFirebaseAuthService>(
        new MyFirebaseAuthService(std::move(endpoints), std::move(http)));
}

MyFirebaseAuthService::MyFirebaseAuthService(MyFirebaseEndpoints endpoints,
                                             std::shared_ptr<MyHttpClient> http)
    : endpoints_(std::move(endpoints)), http_(std::move(http)) {}

// dump throws for strings that are not valid UTF-8. The handler then gets a made-up 400 answer at
// once, on the caller's thread, and errorFromResponse turns it into an error through its
// INVALID_TEXT message.
void MyFirebaseAuthService::post(const std::string& url, const MyJson& body,
                                 std::function<void(MyHttpResponse)> handler) {
    MyHttpRequest request{"POST", url, {"Content-Type: application/json"}, {}};
    try {
        request.body = body.dump();
    } catch (const MyJson::exception&) {
        // Text that is not UTF-8 cannot be sent; the service would not know it either.
        MyHttpResponse refused;
        refused.status = 400;
        refused.body =
            R"({"error":{"message":"INVALID_TEXT : the e-mail address or password is not UTF-8 text"}})";
        handler(std::move(refused));
        return;
    }
    http_->send(std::move(request), std::move(handler));
}

void MyFirebaseAuthService::signIn(const std::string& email, const std::string& password,
                                   UserCompletion completion) {
    const MyJson body = {{"email", email}, {"password", password}, {"returnSecureToken", true}};
    post(endpoints_.authUrl("signInWithPassword"), body,
         [weak = weak_from_this(), completion](MyHttpResponse response) {
             const auto self = weak.lock();
             if (!self) return deliver(completion, std::nullopt, signedOutError());
             if (!answeredOk(response)) return deliver(completion, std::nullopt, errorFromResponse(response));
             // When a field is missing this is an internal error, not a failed sign-in.
             const auto tokens = readTokens(parseObject(response.body), kAccountAnswer);
             if (!tokens)
                 return deliver(completion, std::nullopt,
                                internalError("The sign-in answer lacks the account's tokens."));
             // The e-mail-verified flag comes only with the account's record.
             self->lookup(*tokens, completion);
         });
}

void MyFirebaseAuthService::signUp(const std::string& email, const std::string& password,
                                   UserCompletion completion) {
    const MyJson body = {{"email", email}, {"password", password}, {"returnSecureToken", true}};
    post(endpoints_.authUrl("signUp"), body, [weak = weak_from_this(), completion](MyHttpResponse response) {
        const auto self = weak.lock();
        if (!self) return deliver(completion, std::nullopt, signedOutError());
        if (!answeredOk(response)) return deliver(completion, std::nullopt, errorFromResponse(response));
        const MyJson answer = parseObject(response.body);
        const auto tokens = readTokens(answer, kAccountAnswer);
        if (!tokens)
            return deliver(completion, std::nullopt,
                           internalError("The sign-up answer lacks the account's tokens."));
        // A new e-mail account is not verified yet; no lookup needed.
        Session session{MyAuthUser{tokens->uid, text(answer, "email").value_or(""), false}, tokens->idToken,
                        tokens->refreshToken, tokens->renewAt};
        {
            // Bumping generation_ makes a renewal or delete still running for an earlier session
            // leave this one alone.
            std::lock_guard lock(self->mutex_);
            self->session_ = session;
            ++self->generation_;
        }
        deliver(completion, session.user, std::nullopt);
    });
}

void MyFirebaseAuthService::sendPasswordReset(const std::string& email,
                                              std::function<void(MyOptionalError)> completion) {
    const MyJson body = {{"requestType", "PASSWORD_RESET"}, {"email", email}};
    post(endpoints_.authUrl("sendOobCode"), body, [completion](MyHttpResponse response) {
        MyOptionalError error;
        // The completion always runs on the main queue; a null error means the service accepted
        // the request.
        if (!answeredOk(response)) error = errorFromResponse(response);
        if (completion) MyDispatch::main().async([completion, error] { completion(error); });
    });
}

void MyFirebaseAuthService::confirmPasswordReset(
    const std::string& code, const std::string& newPassword,
    std::function<void(std::optional<std::string>, MyOptionalError)> completion) {
    const MyJson body = {{"oobCode", code}, {"newPassword", newPassword}};
    post(endpoints_.authUrl("resetPassword"), body, [completion](MyHttpResponse response) {
        std::optional<std::string> email;
        MyOptionalError error;
        // Even on success the email may be absent, when the answer lacks it or holds an empty
        // string.
        if (answeredOk(response))
            email = text(parseObject(response.body), "email");
        else
            error = errorFromResponse(response);
        if (completion) MyDispatch::main().async([completion, email, error] { completion(email, error); });
    });
}

// Clears the session without contacting the service. Bumping generation_ lets renewals and deletes
// already in flight find that the session changed.
void MyFirebaseAuthService::signOut() {
    std::lock_guard lock(mutex_);
    session_.reset();
    ++generation_;
}

void MyFirebaseAuthService::deleteAccount(std::function<void(MyOptionalError)> completion) {
    const auto finish = [completion](MyOptionalError error) {
        if (completion) MyDispatch::main().async([completion, error] { completion(error); });
    };
    // idToken may renew the token first. With no session it answers neither a token nor an error,
    // which becomes MISSING_ID_TOKEN here.
    idToken(false,
            [weak = weak_from_this(), finish](std::optional<std::string> token, MyOptionalError error) {
                const auto self = weak.lock();
                if (!self) return finish(signedOutError());
                if (!token) return finish(error ? error : errorFromServerMessage("MISSING_ID_TOKEN"));
                // The generation is read before the delete is sent, so the session is cleared
                // afterwards only if no sign-out or sign-in happened meanwhile. The completion
                // reports success either way, including when the service was released during the
                // request.
                std::uint64_t generation = 0;
                {
                    std::lock_guard lock(self->mutex_);
                    generation = self->generation_;
                }
                self->post(self->endpoints_.authUrl("delete"), MyJson{{"idToken", *token}},
                           [weak, generation, finish](MyHttpResponse response) {
                               if (!answeredOk(response)) return finish(errorFromResponse(response));
                               if (const auto self = weak.lock()) {
                                   std::lock_guard lock(self->mutex_);
                                   if (self->generation_ == generation) {
                                       self->session_.reset();
                                       ++self->generation_;
                                   }
                               }
                               finish(std::nullopt);
                           });
            });
}

std::optional<MyAuthUser> MyFirebaseAuthService::currentUser() const {
    std::lock_guard lock(mutex_);
    if (!session_) return std::nullopt;
    return session_->user;
}

std::optional<std::string> MyFirebaseAuthService::sessionSecret() const {
    std::lock_guard lock(mutex_);
    if (!session_) return std::nullopt;
    return session_->refreshToken;
}

// Renews the tokens from the kept refresh token, then looks up the account, which sets the
// session. A failure at either step reaches the completion without touching the current session.
void MyFirebaseAuthService::restoreSession(const std::string& secret, UserCompletion completion) {
    refresh(secret,
            [weak = weak_from_this(), completion](std::optional<Tokens> tokens, MyOptionalError error) {
                const auto self = weak.lock();
                if (!self) return deliver(completion, std::nullopt, signedOutError());
                if (!tokens) return deliver(completion, std::nullopt, error);
                self->lookup(*tokens, completion);
            });
}

// Refuses an empty secret or uid; otherwise replaces any current session without contacting the
// service.
bool MyFirebaseAuthService::resumeSessionOffline(const std::string& secret, const MyAuthUser& user) {
    if (secret.empty() || user.uid.empty()) return false;
    std::lock_guard lock(mutex_);
    // No ID token yet: the first request renews it, and a session the service ended fails there.
    session_ = Session{user, std::string(), secret, MyDate{}};
    ++generation_;
    return true;
}

// Sends the refresh token form-encoded to the token endpoint. The completion runs on the HTTP
// client's handler thread, not the main queue, and gets either tokens read with the renewal
// answer's field names or an error.
void MyFirebaseAuthService::refresh(const std::string& refreshToken, TokensCompletion completion) {
    MyHttpRequest request{
        "POST",
        endpoints_.tokenUrl(),
        {"Content-Type: application/x-www-form-urlencoded"},
        "grant_type=refresh_token&refresh_token=" + MyFirebaseEndpoints::escape(refreshToken)};
    http_->send(std::move(request), [completion](MyHttpResponse response) {
        if (!answeredOk(response)) return completion(std::nullopt, errorFromResponse(response));
        const auto tokens = readTokens(parseObject(response.body), kRenewalAnswer);
        if (!tokens)
            return completion(std::nullopt, internalError("The token answer lacks the renewed tokens."));
        completion(*tokens, std::nullopt);
    });
}

// Reads the account of fresh tokens and makes it the current session.
void MyFirebaseAuthService::lookup(Tokens tokens, UserCompletion completion) {
    const MyJson body = {{"idToken", tokens.idToken}};
    post(endpoints_.authUrl("lookup"), body,
         [weak = weak_from_this(), tokens, completion](MyHttpResponse response) {
             const auto self = weak.lock();
             if (!self) return deliver(completion, std::nullopt, signedOutError());
             if (!answeredOk(response)) return deliver(completion, std::nullopt, errorFromResponse(response));
             const MyJson answer = parseObject(response.body);
             const MyJson* account = nullptr;
             // Only a user whose localId equals the token's uid counts; among several, the last
             // match is kept, and no match reads as USER_NOT_FOUND.
             if (answer.is_object() && answer.contains("users") && answer["users"].is_array())
                 for (const auto& user : answer["users"])
                     if (text(user, "localId") == tokens.uid) account = &user;
             if (!account) return deliver(completion, std::nullopt, errorFromServerMessage("USER_NOT_FOUND"));
             // Only a disabled flag equal to true refuses the account, and only a boolean true
             // marks the e-mail verified.
             if (account->contains("disabled") && (*account)["disabled"] == true)
                 return deliver(completion, std::nullopt, errorFromServerMessage("USER_DISABLED"));
             const auto verified = account->find("emailVerified");
             const MyAuthUser user{
                 tokens.uid, text(*account, "email").value_or(""),
                 verified != account->end() && verified->is_boolean() && verified->get<bool>()};
             {
                 std::lock_guard lock(self->mutex_);
                 self->session_ = Session{user, tokens.idToken, tokens.refreshToken, tokens.renewAt};
                 ++self->generation_;
             }
             deliver(completion, user, std::nullopt);
         });
}

// Answers at once, on the caller's thread, when there is no session (neither a token nor an
// error), or when no renewal runs and the kept token is still before its renewal time. Otherwise
// the completion waits in waiting_. If no renewal runs yet, one is started, outside the lock, with
// the session's refresh token and generation.
void MyFirebaseAuthService::idToken(bool forceRefresh, TokenCompletion completion) {
    std::unique_lock lock(mutex_);
    if (!session_) {
        lock.unlock();
        completion(std::nullopt, std::nullopt);
        return;
    }
    if (!forceRefresh && !refreshing_ && MyClock::now() < session_->renewAt) {
        const std::string token = session_->idToken;
        lock.unlock();
        completion(token, std::nullopt);
        return;
    }
    // Everybody who asks while a renewal runs waits for that one.
    waiting_.push_back(std::move(completion));
    // Only the first caller starts a renewal. refreshing_ stays set until finishRefresh, so a
    // forced refresh asked for during a renewal also waits for that one.
    if (refreshing_) return;
    refreshing_ = true;
    const std::string refreshToken = session_->refreshToken;
    const auto generation = generation_;
    lock.unlock();
    refresh(refreshToken,
            [weak = weak_from_this(), generation](std::optional<Tokens> tokens, MyOptionalError error) {
                if (const auto self = weak.lock())
                    self->finishRefresh(std::move(tokens), std::move(error), generation);
            });
}

// Takes all waiters and clears refreshing_ under the lock, then answers them outside it. If the
// renewed session is still current, its tokens are updated and each waiter gets the new ID token;
// on failure each gets the error, and the session stays as it was. A changed refresh token is
// passed to sessionSecretRenewed with the session's user. If the session changed or ended
// meanwhile, each waiter asks idToken again, which answers for the current session or starts a
// renewal for it.
void MyFirebaseAuthService::finishRefresh(std::optional<Tokens> tokens, MyOptionalError error,
                                          std::uint64_t generation) {
    std::vector<TokenCompletion> waiting;
    bool sameSession = false;
    std::optional<std::string> token;
    std::optional<MyAuthUser> renewedSecretOf;
    {
        std::lock_guard lock(mutex_);
        waiting.swap(waiting_);
        refreshing_ = false;
        sameSession = session_ && generation == generation_;
        if (sameSession && tokens) {
            if (session_->refreshToken != tokens->refreshToken) renewedSecretOf = session_->user;
            session_->idToken = tokens->idToken;
            session_->refreshToken = tokens->refreshToken;
            session_->renewAt = tokens->renewAt;
            token = tokens->idToken;
        }
    }
    if (renewedSecretOf) sessionSecretRenewed(*renewedSecretOf, tokens->refreshToken);
    for (auto& completion : waiting) {
        // The account changed meanwhile: ask again for the session that is current now.
        if (!sameSession)
            idToken(false, std::move(completion));
        else
            completion(token, token ? std::nullopt : error);
    }
}

}  // namespace curavia
