/*
 * Carries out sign-in, registration, password reset, sign-out and re-authentication through the
 * network login manager, then records the outcome in the MyLoginUser store and the secret store.
 * Sign-ins by password or kept session go through didSignIn: it marks the session on the network
 * manager, saves the user, keeps the session secret through keepSession and posts kEventLoggedIn.
 * offlineUser_ names the one user who may work with the device's data while the cloud is
 * unreachable. didSignIn clears it, so callers that allow offline work set it after that call.
 */
#include "account/MyLoginManager.h"

#include <mutex>

#include "account/MyApp.h"
#include "account/MyNetworkLoginManager.h"
#include "account/MyNetworkManager.h"
#include "account/MyNetworkUserManager.h"
#include "core/MyNotificationCenter.h"
#include "core/MyUtils.h"
#include "platform/MyAuthService.h"
#include "platform/MyLocalNotifications.h"

namespace curavia {

namespace {
// Asks the app registry on each call, so it follows a network manager remade after MyApp::reset.
MyNetworkLoginManager& network() {
    return MyApp::networkManager().loginManager();
}
}  // namespace

MyLoginManager::MyLoginManager() = default;

void MyLoginManager::initialize() {
    MyUtils::logCurrentMethod("MyLoginManager:initialize");
    // Replaces the credentials store, dropping any one installed earlier by setLoginUser.
    loginUser_ = std::make_shared<MyLoginUser>();
}

std::optional<std::string> MyLoginManager::getUserLoggedId() const {
    // The signed-in id comes from the network side, not from the current id stored by MyLoginUser.
    return network().currentUserId();
}

void MyLoginManager::login(const std::string& email, const std::string& password,
                           ErrorCompletion completion) {
    MyUtils::logCurrentMethod("MyLoginManager:login");
    network().login(email, password,
                    [this, email, completion](std::optional<std::string> userId, MyOptionalError error) {
                        // A missing id is a failure; the error, even an empty one, is passed on
                        // unchanged.
                        if (!userId) {
                            if (completion) completion(error);
                            return;
                        }
                        didSignIn(*userId, email);
                        if (completion) completion(std::nullopt);
                    });
}

void MyLoginManager::loginWithSavedSession(ErrorCompletion completion) {
    MyUtils::logCurrentMethod("MyLoginManager:loginWithSavedSession");
    const std::string userId = loginUser_->getLastUserIdLoggeidIn();
    // An empty last id means no lookup in the secret store and the "no kept session" error.
    const auto secret = userId.empty() ? std::nullopt : loginUser_->getSession(userId);
    if (!secret) {
        if (completion)
            completion(
                MyError{kAuthErrorDomain, kAuthErrorInvalidCredentials, "No kept session for this user."});
        return;
    }
    const std::string email = loginUser_->getEmail(userId);
    network().restoreSession(*secret, [this, userId, email, secret = *secret, completion](
                                          std::optional<std::string> restoredId, MyOptionalError error) {
        // The service could not be reached: the kept session opens the device's data, and is
        // checked when the network returns.
        if (!restoredId && error && error->code == kAuthErrorNetwork &&
            network().resumeSessionOffline(secret, userId, email)) {
            MyUtils::log("MyLoginManager: no network, the kept session opens this device's data");
            didSignIn(userId, email);
            offlineUser_ = userId;
            if (completion) completion(std::nullopt);
            return;
        }
        if (!restoredId) {
            // A session the service no longer accepts is of no further use; one it could not be
            // asked about stays for the next launch.
            if (!error || error->code != kAuthErrorNetwork) loginUser_->removeSession(userId);
            if (completion) completion(error);
            return;
        }
        // Uses the id the service restored, which is not checked against the stored last id.
        didSignIn(*restoredId, email);
        // The kept session opens the device's data also when the cloud then fails to answer.
        offlineUser_ = *restoredId;
        if (completion) completion(std::nullopt);
    });
}

void MyLoginManager::registerNewUser(const std::string& name, const std::string& surname,
                                     const std::string& email, const std::string& password,
                                     const std::string& phone, UserIdCompletion completion) {
    MyUtils::logCurrentMethod("MyLoginManager:registerNewUser");
    network().registerNewUser(name, surname, email, password,
                              [this, name, surname, email, phone, completion](
                                  std::optional<std::string> userId, MyOptionalError error) {
                                  if (!userId) {
                                      if (completion) completion(std::nullopt, error);
                                      return;
                                  }
                                  // Registration does not call didSignIn: no session start and no
                                  // kEventLoggedIn here. Only the stored profile, offlineUser_, a
                                  // profile upload and the kept session are set up.
                                  loginUser_->saveRegistrationUser(*userId, name, surname, email, phone);
                                  offlineUser_ = *userId;
                                  // The sign-up is done: the profile waits in the outbox like every
                                  // other write, and goes before the first read of the new node.
                                  MyApp::networkManager().userManager().updateMyUserProfile(nullptr);
                                  keepSession(*userId);
                                  if (completion) completion(userId, std::nullopt);
                              });
}

void MyLoginManager::forgotPassword(const std::string& email, ErrorCompletion completion) {
    network().forgotPassword(email, std::move(completion));
}

MyPasswordResetChannel MyLoginManager::passwordResetChannel() const {
    return network().passwordResetChannel();
}

void MyLoginManager::resetPassword(const std::string& code, const std::string& newPassword,
                                   UserIdCompletion completion) {
    network().resetPassword(code, newPassword, std::move(completion));
}

void MyLoginManager::logout(ErrorCompletion completion) {
    MyUtils::logCurrentMethod("MyLoginManager:logout");
    // Read before saveLogout clears the current id, so the right user's session is removed below.
    const std::string userId = loginUser_->getCurrentUserIdLoggedIn();
    // Listening stops first, so no event of this user reaches the store during the sign-out.
    MyApp::networkManager().liveUpdates().stop();
    // The reminders name the user's medicines: none stays for the next person at the device.
    MyLocalNotifications::resetAllLocalNotifications();
    network().logout();
    offlineUser_.reset();
    loginUser_->saveLogout();
    if (!userId.empty()) loginUser_->removeSession(userId);
    MyApp::networkManager().sessionStarted();
    // The completion always receives no error, and it runs before the sign-out is announced.
    if (completion) completion(std::nullopt);
    MyNotificationCenter::instance().post(kEventLoggedOut);
}

void MyLoginManager::reauthenticate(const std::string& password, ErrorCompletion completion) {
    MyUtils::logCurrentMethod("MyLoginManager:reauthenticate");
    const auto userId = getUserLoggedId();
    if (!userId) {
        // With nobody signed in, no password is sent.
        if (completion) completion(MyError{kAuthErrorDomain, kAuthErrorInternal, "Nobody is signed in."});
        return;
    }
    network().login(
        loginUser_->getEmail(*userId), password,
        [this, userId = *userId, completion](std::optional<std::string> signedIn, MyOptionalError error) {
            if (!signedIn) {
                // A service that answers neither an account nor an error has not checked the password.
                if (completion)
                    completion(
                        error ? error
                              : MyError{kAuthErrorDomain, kAuthErrorInternal, "The sign-in had no answer."});
                return;
            }
            // Success for another account is an error, for example when the stored e-mail now
            // signs in to a different id.
            if (*signedIn != userId) {
                if (completion)
                    completion(MyError{kAuthErrorDomain, kAuthErrorInvalidCredentials,
                                       "The password is of another account."});
                return;
            }
            // The password was checked online, so offline mode ends and the kept session is
            // renewed.
            offlineUser_.reset();
            keepSession(userId);
            MyApp::networkManager().sessionStarted();
            if (completion) completion(std::nullopt);
        });
}

// Unlike logout, there is no completion and no sessionStarted, and removeUser wipes the user's
// profile keys, session, and current and last ids.
void MyLoginManager::forgetDeletedUser(const std::string& userId) {
    MyUtils::logCurrentMethod("MyLoginManager:forgetDeletedUser");
    MyApp::networkManager().liveUpdates().stop();
    MyLocalNotifications::resetAllLocalNotifications();
    network().logout();
    offlineUser_.reset();
    loginUser_->removeUser(userId);
    MyNotificationCenter::instance().post(kEventLoggedOut);
}

MyLoginUser& MyLoginManager::loginUser() {
    return *loginUser_;
}

void MyLoginManager::setLoginUser(std::shared_ptr<MyLoginUser> loginUser) {
    // A null argument is ignored, so loginUser_ is never left empty.
    if (loginUser) loginUser_ = std::move(loginUser);
}

void MyLoginManager::keepSession(const std::string& userId) {
    // A renewal may replace the secret (refresh tokens are used once): the kept one follows, unless
    // that user has signed out meanwhile.
    network().followSessionSecret(
        [loginUser = loginUser_](const std::string& renewedId, const std::string& secret) {
            if (renewedId == loginUser->getCurrentUserIdLoggedIn()) loginUser->saveSession(renewedId, secret);
        });
    const auto secret = network().sessionSecret();
    // When there is no secret, nothing is saved. A failed save (no secret store, or a write error)
    // is logged once per process.
    if (secret && !loginUser_->saveSession(userId, *secret)) {
        static std::once_flag told;
        std::call_once(told, [] {
            MyUtils::log("No secret store on this device: sessions are not kept, users sign in by hand.");
        });
    }
}

void MyLoginManager::didSignIn(const std::string& userId, const std::optional<std::string>& email) {
    offlineUser_.reset();
    MyApp::networkManager().sessionStarted();
    loginUser_->saveLoginUser(userId, email);
    keepSession(userId);
    // Posted last, after the stored state and kept session are in place, so listeners read the new
    // user.
    MyNotificationCenter::instance().post(kEventLoggedIn, {{kEventUserInfoUserId, userId}});
}

}  // namespace curavia
