#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "core/MyError.h"

namespace curavia {

// The signed-in account as the authentication service describes it.
struct MyAuthUser {
    std::string uid;
    std::string email;
    bool emailVerified = false;

    bool operator==(const MyAuthUser&) const = default;
};

// Error domain and numeric codes of sign-in failures, the same on every backend.
inline constexpr const char* kAuthErrorDomain = "FIRAuthErrorDomain";
enum MyAuthErrorCode : long {
    kAuthErrorInvalidCredentials = 17004,  // INVALID_LOGIN_CREDENTIALS
    kAuthErrorUserDisabled = 17005,
    kAuthErrorEmailAlreadyInUse = 17007,
    kAuthErrorInvalidEmail = 17008,
    kAuthErrorWrongPassword = 17009,
    kAuthErrorTooManyRequests = 17010,
    kAuthErrorUserNotFound = 17011,
    kAuthErrorInvalidUserToken = 17017,  // the saved session (refresh or ID token) is not valid any more
    kAuthErrorNetwork = 17020,
    kAuthErrorWeakPassword = 17026,
    kAuthErrorExpiredActionCode = 17029,  // EXPIRED_OOB_CODE: the password-reset code expired
    kAuthErrorInvalidActionCode = 17030,  // INVALID_OOB_CODE: the code is wrong or was used
    kAuthErrorMissingEmail = 17034,
    kAuthErrorInternal = 17999,
};

// Where the service hands the code of a password reset: a mail with a link to the account's address,
// a notification of this device, or the console of the service's operator (a development server or
// emulator, which sends no mail).
enum class MyPasswordResetChannel { Mail, DeviceNotification, OperatorConsole };

// E-mail-and-password accounts. Completions run on the main queue (MyDispatch::main()).
// The service keeps its current user; the session it can hand out (an opaque secret, e.g. a
// refresh token) lets a later launch sign the same account in again without the password.
class MyAuthService {
  public:
    using UserCompletion = std::function<void(std::optional<MyAuthUser> user, MyOptionalError error)>;

    virtual ~MyAuthService() = default;

    virtual void signIn(const std::string& email, const std::string& password, UserCompletion completion) = 0;
    virtual void signUp(const std::string& email, const std::string& password, UserCompletion completion) = 0;
    virtual void sendPasswordReset(const std::string& email,
                                   std::function<void(MyOptionalError error)> completion) = 0;
    virtual MyPasswordResetChannel passwordResetChannel() const = 0;
    // Sets the new password with the one-use code of a reset; answers the account's e-mail address.
    virtual void confirmPasswordReset(
        const std::string& code, const std::string& newPassword,
        std::function<void(std::optional<std::string> email, MyOptionalError error)> completion) = 0;
    virtual void signOut() = 0;
    // Deletes the signed-in account at the service for good (its data in the database is not
    // touched); the session ends with it. A backend that cannot do it answers kAuthErrorInternal.
    virtual void deleteAccount(std::function<void(MyOptionalError error)> completion);
    virtual std::optional<MyAuthUser> currentUser() const = 0;

    // The secret that restores the current session later; absent when nobody is signed in.
    virtual std::optional<std::string> sessionSecret() const = 0;
    virtual void restoreSession(const std::string& secret, UserCompletion completion) = 0;
    // Makes the kept session of `user` current without asking the service, when restoreSession
    // could not reach it: the session is checked and its token renewed at the first request that
    // gets through. False when the backend cannot do that (it needs no network to restore).
    virtual bool resumeSessionOffline(const std::string& secret, const MyAuthUser& user) {
        (void)secret;
        (void)user;
        return false;
    }

    // Told on the main queue whenever a renewal changes the session secret (refresh tokens are
    // replaced on use), so that a kept session follows it. One observer; setting another replaces it.
    using SecretObserver = std::function<void(const MyAuthUser& user, const std::string& secret)>;
    void setSessionSecretObserver(SecretObserver observer) {
        std::lock_guard lock(observerMutex_);
        secretObserver_ = std::move(observer);
    }

  protected:
    // Safe from any thread: the observer is called on the main queue.
    void sessionSecretRenewed(const MyAuthUser& user, const std::string& secret) const;

  private:
    mutable std::mutex observerMutex_;
    SecretObserver secretObserver_;
};

}  // namespace curavia
