/*
 * Forwards sign-in, registration, password reset, session restore, sign-out and account deletion
 * to the authentication service that MyPlatform::auth() answers, looking it up again on each call.
 * When there is no service, each call with a completion answers at once with the internal "no
 * service" error. The calls without a completion return a default instead: Mail, false or absent.
 * Otherwise each service answer is logged and then handed on. An empty completion is skipped. No
 * state is kept in this file between calls.
 */
#include "account/MyNetworkLoginManager.h"

#include "core/MyUtils.h"
#include "platform/MyAuthService.h"
#include "platform/MyPlatform.h"

namespace curavia {

namespace {

// Also used when the service answers with neither a user nor an error, so a user-id completion
// always gets exactly one of the two.
MyError noAuthService() {
    return MyError{kAuthErrorDomain, kAuthErrorInternal, "No authentication service is configured."};
}

// Only the verification flag is logged, e.g. "... success. emailverified: 0" for an unverified
// account.
std::string successLine(const char* what, const MyAuthUser& user) {
    // Neither the address nor the user id: the log outlives a deleted account.
    return std::string(what) + " success. emailverified: " + (user.emailVerified ? "1" : "0");
}

}  // namespace

void MyNetworkLoginManager::login(const std::string& email, const std::string& password,
                                  UserIdCompletion completion) {
    MyUtils::logCurrentMethod("MyNetworkLoginManager:login");
    const auto auth = MyPlatform::auth();
    if (!auth) {
        if (completion) completion(std::nullopt, noAuthService());
        return;
    }
    auth->signIn(email, password, [completion](std::optional<MyAuthUser> user, MyOptionalError error) {
        if (!user) {
            // A missing user with no error from the service still reports noAuthService(), so
            // callers can treat an absent user id as a failure that carries an error.
            const MyError failure = error.value_or(noAuthService());
            MyUtils::log("Firebase Auth error: " + failure.description);
            if (completion) completion(std::nullopt, failure);
            return;
        }
        MyUtils::log(successLine("Firebase Auth", *user));
        if (completion) completion(user->uid, std::nullopt);
    });
}

void MyNetworkLoginManager::registerNewUser(const std::string&, const std::string&, const std::string& email,
                                            const std::string& password, UserIdCompletion completion) {
    MyUtils::logCurrentMethod("MyNetworkLoginManager:registerNewUser");
    const auto auth = MyPlatform::auth();
    if (!auth) {
        if (completion) completion(std::nullopt, noAuthService());
        return;
    }
    // Name and surname stay on the device; the service only knows e-mail and password.
    auth->signUp(email, password, [completion](std::optional<MyAuthUser> user, MyOptionalError error) {
        if (!user) {
            // Same substitution as in login: a missing user is always reported with an error.
            const MyError failure = error.value_or(noAuthService());
            MyUtils::log("Firebase Registration error: " + failure.description);
            if (completion) completion(std::nullopt, failure);
            return;
        }
        MyUtils::log(successLine("Firebase Registration", *user));
        if (completion) completion(user->uid, std::nullopt);
    });
}

void MyNetworkLoginManager::forgotPassword(const std::string& email,
                                           std::function<void(MyOptionalError)> completion) {
    MyUtils::logCurrentMethod("MyNetworkLoginManager:forgotPassword");
    const auto auth = MyPlatform::auth();
    if (!auth) {
        if (completion) completion(noAuthService());
        return;
    }
    // The service's error passes through unchanged. An absent error is logged as success and
    // passed on as such.
    auth->sendPasswordReset(email, [completion](MyOptionalError error) {
        if (error)
            MyUtils::log("forgotPassword error: " + error->description);
        else
            MyUtils::log("forgotPassword success");
        if (completion) completion(error);
    });
}

MyPasswordResetChannel MyNetworkLoginManager::passwordResetChannel() const {
    const auto auth = MyPlatform::auth();
    // Without a service the channel falls back to Mail rather than to an empty answer.
    return auth ? auth->passwordResetChannel() : MyPasswordResetChannel::Mail;
}

void MyNetworkLoginManager::resetPassword(
    const std::string& code, const std::string& newPassword,
    std::function<void(std::optional<std::string>, MyOptionalError)> completion) {
    MyUtils::logCurrentMethod("MyNetworkLoginManager:resetPassword");
    const auto auth = MyPlatform::auth();
    if (!auth) {
        if (completion) completion(std::nullopt, noAuthService());
        return;
    }
    // Neither the code nor the password reaches the log.
    auth->confirmPasswordReset(code, newPassword,
                               [completion](std::optional<std::string> email, MyOptionalError error) {
                                   // Unlike sign-in, the e-mail and error are passed on exactly as
                                   // the service gave them, with no substitution, so both may be
                                   // absent together.
                                   if (error)
                                       MyUtils::log("resetPassword error: " + error->description);
                                   else
                                       MyUtils::log("resetPassword success");
                                   if (completion) completion(email, error);
                               });
}

void MyNetworkLoginManager::restoreSession(const std::string& secret, UserIdCompletion completion) {
    MyUtils::logCurrentMethod("MyNetworkLoginManager:restoreSession");
    const auto auth = MyPlatform::auth();
    if (!auth) {
        if (completion) completion(std::nullopt, noAuthService());
        return;
    }
    auth->restoreSession(secret, [completion](std::optional<MyAuthUser> user, MyOptionalError error) {
        if (!user) {
            // A failed restore reports an error just as a failed sign-in does. The secret itself
            // is never logged.
            const MyError failure = error.value_or(noAuthService());
            MyUtils::log("Firebase session restore error: " + failure.description);
            if (completion) completion(std::nullopt, failure);
            return;
        }
        MyUtils::log(successLine("Firebase session restore", *user));
        if (completion) completion(user->uid, std::nullopt);
    });
}

// Returns false without a service. Otherwise the service decides, given a user built from the kept
// user id and e-mail with false as its third field.
bool MyNetworkLoginManager::resumeSessionOffline(const std::string& secret, const std::string& userId,
                                                 const std::string& email) {
    const auto auth = MyPlatform::auth();
    return auth && auth->resumeSessionOffline(secret, MyAuthUser{userId, email, false});
}

void MyNetworkLoginManager::logout() {
    MyUtils::logCurrentMethod("MyNetworkLoginManager:logout");
    // Without a service, sign-out is skipped silently, and there is no completion to tell.
    if (const auto auth = MyPlatform::auth()) auth->signOut();
}

void MyNetworkLoginManager::deleteAccount(std::function<void(MyOptionalError)> completion) {
    MyUtils::logCurrentMethod("MyNetworkLoginManager:deleteAccount");
    const auto auth = MyPlatform::auth();
    if (!auth) {
        if (completion) completion(noAuthService());
        return;
    }
    // Deletion errors are logged and passed on unchanged. Without a service, the completion gets
    // noAuthService() instead.
    auth->deleteAccount([completion](MyOptionalError error) {
        if (error)
            MyUtils::log("deleteAccount error: " + error->description);
        else
            MyUtils::log("deleteAccount success");
        if (completion) completion(error);
    });
}

std::optional<std::string> MyNetworkLoginManager::sessionSecret() const {
    const auto auth = MyPlatform::auth();
    // Without a service the answer is absent, the same as when nobody is signed in.
    return auth ? auth->sessionSecret() : std::nullopt;
}

void MyNetworkLoginManager::followSessionSecret(
    std::function<void(const std::string& userId, const std::string& secret)> saver) {
    // Without a service the saver is dropped and never called. Otherwise it is moved into the
    // observer and lives as long as the service keeps that observer. Each renewal passes the
    // user's uid and the new secret.
    if (const auto auth = MyPlatform::auth())
        auth->setSessionSecretObserver(
            [saver = std::move(saver)](const MyAuthUser& user, const std::string& secret) {
                MyUtils::log("Session renewed");
                saver(user.uid, secret);
            });
}

std::optional<std::string> MyNetworkLoginManager::currentUserId() const {
    const auto auth = MyPlatform::auth();
    // Absent both when there is no service and when the service has no current user.
    if (!auth) return std::nullopt;
    const auto user = auth->currentUser();
    if (!user) return std::nullopt;
    return user->uid;
}

}  // namespace curavia
