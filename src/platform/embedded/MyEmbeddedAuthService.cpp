/*
 * Runs each account operation against the embedded cloud on the background queue and posts the
 * outcome to the main queue, where completions run. signIn, signUp and restoreSession all end in
 * finish, which stores the returned session under the mutex. idToken hands out the session's ID
 * token, renewing the session through the cloud when little time is left, while signOut and a
 * successful deleteAccount clear the session. The queued lambdas capture shared_from_this, so the
 * service must be owned by a shared_ptr and stays alive until its queued work has run.
 */
#include "platform/embedded/MyEmbeddedAuthService.h"

#include "core/MyClock.h"
#include "core/MyDispatch.h"

namespace curavia {

namespace {
// A token with exactly five minutes left is renewed; one with five minutes and a second left is
// not.
constexpr auto kRenewalMargin = std::chrono::minutes(5);
}

MyEmbeddedAuthService::MyEmbeddedAuthService(std::shared_ptr<MyEmbeddedCloud> cloud)
    : cloud_(std::move(cloud)) {}

// Example: signing in as user B while A's session is held replaces it. A's refresh token differs,
// so A is signed out in the cloud on the background queue, after the lock is released.
void MyEmbeddedAuthService::finish(MyCloudResult<MyEmbeddedSession> result, UserCompletion completion) {
    MyDispatch::main().async(
        [self = shared_from_this(), result = std::move(result), completion = std::move(completion)] {
            if (result.failure) {
                if (completion) completion(std::nullopt, MyEmbeddedCloud::authError(*result.failure));
                return;
            }
            std::optional<std::string> replaced;
            {
                std::lock_guard lock(self->mutex_);
                // A refresh that returns the same refresh token is not a replacement, so the live
                // session is never signed out by its own renewal.
                if (self->session_ && self->session_->refreshToken != result.value->refreshToken)
                    replaced = self->session_->refreshToken;
                self->session_ = result.value;
            }
            // The session this one replaces is ended, as a sign-out would.
            if (replaced)
                MyDispatch::background().async(
                    [cloud = self->cloud_, token = *replaced] { cloud->signOut(token); });
            // Without a failure the result is taken to carry a session, whose user is handed on.
            if (completion) completion(result.value->user, std::nullopt);
        });
}

void MyEmbeddedAuthService::signIn(const std::string& email, const std::string& password,
                                   UserCompletion completion) {
    MyDispatch::background().async(
        [self = shared_from_this(), email, password, completion = std::move(completion)]() mutable {
            self->finish(self->cloud_->signIn(email, password), std::move(completion));
        });
}

void MyEmbeddedAuthService::signUp(const std::string& email, const std::string& password,
                                   UserCompletion completion) {
    MyDispatch::background().async(
        [self = shared_from_this(), email, password, completion = std::move(completion)]() mutable {
            self->finish(self->cloud_->signUp(email, password), std::move(completion));
        });
}

void MyEmbeddedAuthService::sendPasswordReset(const std::string& email,
                                              std::function<void(MyOptionalError)> completion) {
    MyDispatch::background().async([cloud = cloud_, email, completion = std::move(completion)]() mutable {
        const auto failure = cloud->sendPasswordReset(email);
        MyDispatch::main().async([failure, completion = std::move(completion)] {
            if (completion)
                completion(failure ? MyOptionalError(MyEmbeddedCloud::authError(*failure)) : std::nullopt);
        });
    });
}

void MyEmbeddedAuthService::confirmPasswordReset(
    const std::string& code, const std::string& newPassword,
    std::function<void(std::optional<std::string>, MyOptionalError)> completion) {
    MyDispatch::background().async(
        [cloud = cloud_, code, newPassword, completion = std::move(completion)]() mutable {
            auto result = cloud->resetPassword(code, newPassword);
            MyDispatch::main().async([result = std::move(result), completion = std::move(completion)] {
                if (!completion) return;
                if (result.failure)
                    completion(std::nullopt, MyEmbeddedCloud::authError(*result.failure));
                else
                    completion(result.value, std::nullopt);
            });
        });
}

// Unlike the other calls, the cloud sign-out runs on the caller's thread and blocks it. The local
// session is cleared first, so currentUser is already absent while the cloud call runs.
void MyEmbeddedAuthService::signOut() {
    std::optional<std::string> refreshToken;
    {
        std::lock_guard lock(mutex_);
        if (session_) refreshToken = session_->refreshToken;
        session_.reset();
    }
    if (refreshToken) cloud_->signOut(*refreshToken);
}

void MyEmbeddedAuthService::deleteAccount(std::function<void(MyOptionalError)> completion) {
    MyDispatch::background().async([self = shared_from_this(), completion = std::move(completion)]() mutable {
        // The token is fetched on the background queue because idToken may first renew it through
        // the cloud. With nobody signed in, an Auth failure is made up instead, and authError
        // turns its message into an error.
        const auto token = self->idToken();
        const auto failure = token
                                 ? self->cloud_->deleteAccount(*token)
                                 : std::optional<MyCloudFailure>(MyCloudFailure{
                                       MyCloudFailure::Kind::Auth, "MISSING_ID_TOKEN : nobody is signed in"});
        MyDispatch::main().async([self, failure, completion = std::move(completion)] {
            // The deleted account's session is over.
            if (!failure) {
                std::lock_guard lock(self->mutex_);
                self->session_.reset();
            }
            if (completion)
                completion(failure ? MyOptionalError(MyEmbeddedCloud::authError(*failure)) : std::nullopt);
        });
    });
}

std::optional<MyAuthUser> MyEmbeddedAuthService::currentUser() const {
    std::lock_guard lock(mutex_);
    if (!session_) return std::nullopt;
    return session_->user;
}

std::optional<std::string> MyEmbeddedAuthService::sessionSecret() const {
    std::lock_guard lock(mutex_);
    if (!session_) return std::nullopt;
    return session_->refreshToken;
}

// The secret is a refresh token as handed out by sessionSecret. The cloud's refresh turns it into
// a fresh session, which finish takes over like a sign-in.
void MyEmbeddedAuthService::restoreSession(const std::string& secret, UserCompletion completion) {
    MyDispatch::background().async(
        [self = shared_from_this(), secret, completion = std::move(completion)]() mutable {
            self->finish(self->cloud_->refresh(secret), std::move(completion));
        });
}

// The mutex is held across the cloud refresh, so concurrent callers wait and then see the renewed
// session. The new refresh token is reported through sessionSecretRenewed.
std::optional<std::string> MyEmbeddedAuthService::idToken() {
    std::lock_guard lock(mutex_);
    if (!session_) return std::nullopt;
    // Example: an expiry ten minutes ahead is above the margin, so the cached token is returned
    // without calling the cloud.
    if (session_->idTokenExpiry - MyClock::now() > kRenewalMargin) return session_->idToken;
    auto renewed = cloud_->refresh(session_->refreshToken);
    // When renewal fails the old token is handed out: the database then answers why it refuses it.
    if (renewed.value) {
        session_ = std::move(*renewed.value);
        sessionSecretRenewed(session_->user, session_->refreshToken);
    }
    return session_->idToken;
}

}  // namespace curavia
