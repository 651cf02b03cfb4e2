/*
 * Stores the signed-in state and each user's profile as text preferences, and the session secret
 * in the platform secret store. Per-user keys are the user id followed by a fixed suffix, and the
 * current and last signed-in ids sit under two fixed keys. store writes and flushes at once.
 * Without preferences, store does nothing and load answers its fallback. saveName, saveSurname and
 * savePhone may start a profile upload, and removeUser clears every per-user key along with the
 * session.
 */
#include "account/MyLoginUser.h"

#include "account/MyApp.h"
#include "account/MyNetworkManager.h"
#include "account/MyNetworkUserManager.h"
#include "core/MyUtils.h"
#include "platform/MyPlatform.h"
#include "platform/MyPreferences.h"
#include "platform/MySecretStore.h"

namespace curavia {

namespace {

constexpr const char* kCurrentUserId = "MY_CURRENT_USER_USERID";
constexpr const char* kLastUserId = "MY_LAST_USER_USERID";

// No separator is added: id "u1" gives "u1_MY_CURRENT_USER_NAME".
std::string userKey(const std::string& userId, const char* suffix) {
    return userId + suffix;
}

// A nullopt value goes to setText as it is; removeUser and saveDeletionPending pass it for keys
// they drop.
void store(const std::string& key, const std::optional<std::string>& value) {
    const auto preferences = MyPlatform::preferences();
    if (!preferences) return;
    preferences->setText(key, value);
    preferences->flush();
}

// Missing preferences and a missing key both give the fallback, so a stored "" cannot be told
// apart from an absent key.
std::string load(const std::string& key, const char* fallback = "") {
    const auto preferences = MyPlatform::preferences();
    if (!preferences) return fallback;
    return preferences->text(key).value_or(fallback);
}

void uploadProfile() {
    MyApp::networkManager().userManager().updateMyUserProfile(nullptr);
}

constexpr const char* kDeletionPending = "_MY_ACCOUNT_DELETION_PENDING";
constexpr const char* kReminderNudge = "_MY_REMINDER_NUDGE";

std::string sessionKey(const std::string& userId) {
    return "session_" + userId;
}

}  // namespace

// Each sign-in sets both the current and last id and turns auto-login on for that user.
void MyLoginUser::saveLoginUser(const std::string& userId, const std::optional<std::string>& email) {
    MyUtils::logCurrentMethod("MyLoginUser:saveLoginUser");
    saveLastUserIdLoggeidIn(userId);
    saveCurrentUserId(userId);
    saveEmail(email, userId);
    saveAutoLogin(kAutoLoginOn, userId);
}

void MyLoginUser::saveRegistrationUser(const std::string& userId, const std::optional<std::string>& name,
                                       const std::optional<std::string>& surname,
                                       const std::optional<std::string>& email,
                                       const std::optional<std::string>& phone) {
    MyUtils::logCurrentMethod("MyLoginUser:saveRegistrationUser");
    saveLastUserIdLoggeidIn(userId);
    // The new account is signed in: a logout must find it to switch its auto-login off.
    saveCurrentUserId(userId);
    // Stored with toUpload false, so these saves start no upload; registerNewUser uploads once
    // afterwards.
    saveName(name, userId, false);
    saveSurname(surname, userId, false);
    saveEmail(email, userId);
    savePhone(phone, userId, false);
    saveAutoLogin(kAutoLoginOn, userId);
}

void MyLoginUser::saveLogout() {
    MyUtils::logCurrentMethod("MyLoginUser:saveLogout");
    // Auto-login is switched off before the current id is cleared; in the other order it would be
    // saved under the empty id. The last id stays.
    saveAutoLogin(kAutoLoginOff, getCurrentUserIdLoggedIn());
    saveCurrentUserId("");
}

void MyLoginUser::saveCurrentUserId(const std::optional<std::string>& userId) {
    MyUtils::logCurrentMethod("MyLoginUser:saveCurrentUserId");
    store(kCurrentUserId, userId);
}

std::string MyLoginUser::getCurrentUserIdLoggedIn() {
    MyUtils::logCurrentMethod("MyLoginUser:getCurrentUserIdLoggedIn");
    return load(kCurrentUserId);
}

void MyLoginUser::saveLastUserIdLoggeidIn(const std::optional<std::string>& userId) {
    MyUtils::logCurrentMethod("MyLoginUser:saveLastUserIdLoggeidIn");
    store(kLastUserId, userId);
}

std::string MyLoginUser::getLastUserIdLoggeidIn() {
    MyUtils::logCurrentMethod("MyLoginUser:getLastUserIdLoggeidIn");
    return load(kLastUserId);
}

void MyLoginUser::saveName(const std::optional<std::string>& name, const std::string& userId, bool toUpload) {
    MyUtils::logCurrentMethod("MyLoginUser:saveName");
    store(userKey(userId, "_MY_CURRENT_USER_NAME"), name);
    if (toUpload) uploadProfile();
}

std::string MyLoginUser::getName(const std::string& userId) {
    MyUtils::logCurrentMethod("MyLoginUser:getName");
    return load(userKey(userId, "_MY_CURRENT_USER_NAME"));
}

void MyLoginUser::saveSurname(const std::optional<std::string>& surname, const std::string& userId,
                              bool toUpload) {
    MyUtils::logCurrentMethod("MyLoginUser:saveSurname");
    store(userKey(userId, "_MY_CURRENT_USER_SURNAME"), surname);
    if (toUpload) uploadProfile();
}

std::string MyLoginUser::getSurname(const std::string& userId) {
    MyUtils::logCurrentMethod("MyLoginUser:getSurname");
    return load(userKey(userId, "_MY_CURRENT_USER_SURNAME"));
}

void MyLoginUser::savePhone(const std::optional<std::string>& phone, const std::string& userId,
                            bool toUpload) {
    MyUtils::logCurrentMethod("MyLoginUser:savePhone");
    store(userKey(userId, "_MY_CURRENT_USER_PHONE"), phone);
    if (toUpload) uploadProfile();
}

std::string MyLoginUser::getPhone(const std::string& userId) {
    MyUtils::logCurrentMethod("MyLoginUser:getPhone");
    return load(userKey(userId, "_MY_CURRENT_USER_PHONE"));
}

void MyLoginUser::saveEmail(const std::optional<std::string>& email, const std::string& userId) {
    MyUtils::logCurrentMethod("MyLoginUser:saveEmail");
    store(userKey(userId, "_MY_CURRENT_USER_EMAIL"), email);
}

std::string MyLoginUser::getEmail(const std::string& userId) {
    MyUtils::logCurrentMethod("MyLoginUser:getEmail");
    return load(userKey(userId, "_MY_CURRENT_USER_EMAIL"));
}

void MyLoginUser::saveAutoLogin(const std::optional<std::string>& autoLogin, const std::string& userId) {
    MyUtils::logCurrentMethod("MyLoginUser:saveAutoLogin");
    store(userKey(userId, "_MY_CURRENT_USER_AUTO_LOGIN"), autoLogin);
}

std::string MyLoginUser::getAutoLogin(const std::string& userId) {
    MyUtils::logCurrentMethod("MyLoginUser:getAutoLogin");
    // A user with no stored value counts as off.
    return load(userKey(userId, "_MY_CURRENT_USER_AUTO_LOGIN"), kAutoLoginOff);
}

void MyLoginUser::saveReminderNudge(bool on, const std::string& userId) {
    store(userKey(userId, kReminderNudge), on ? "ENABLED" : "DISABLED");
}

bool MyLoginUser::getReminderNudge(const std::string& userId) {
    // Any value except "DISABLED", including a missing one, counts as on.
    return load(userKey(userId, kReminderNudge), "ENABLED") != "DISABLED";
}

bool MyLoginUser::saveSession(const std::string& userId, const std::string& secret) {
    const auto secrets = MyPlatform::secrets();
    // False both when there is no secret store and when the write fails.
    return secrets && secrets->write(sessionKey(userId), secret);
}

std::optional<std::string> MyLoginUser::getSession(const std::string& userId) {
    const auto secrets = MyPlatform::secrets();
    if (!secrets) return std::nullopt;
    // nullopt when there is no secret store.
    return secrets->read(sessionKey(userId));
}

void MyLoginUser::removeSession(const std::string& userId) {
    if (const auto secrets = MyPlatform::secrets()) secrets->remove(sessionKey(userId));
}

void MyLoginUser::saveDeletionPending(const std::string& userId, bool pending) {
    // Clearing stores nullopt, not "0"; only "1" reads as pending.
    store(userKey(userId, kDeletionPending), pending ? std::optional<std::string>("1") : std::nullopt);
}

bool MyLoginUser::isDeletionPending(const std::string& userId) {
    // An empty id is never pending, and no preference is read for it.
    return !userId.empty() && load(userKey(userId, kDeletionPending)) == "1";
}

void MyLoginUser::removeUser(const std::string& userId) {
    MyUtils::logCurrentMethod("MyLoginUser:removeUser");
    // An empty id would give the bare suffix keys, so nothing is removed.
    if (userId.empty()) return;
    for (const char* suffix :
         {"_MY_CURRENT_USER_NAME", "_MY_CURRENT_USER_SURNAME", "_MY_CURRENT_USER_EMAIL",
          "_MY_CURRENT_USER_PHONE", "_MY_CURRENT_USER_AUTO_LOGIN", kDeletionPending, kReminderNudge})
        store(userKey(userId, suffix), std::nullopt);
    // The current and last ids are cleared only when they name this user, leaving another user's
    // sign-in untouched.
    if (getCurrentUserIdLoggedIn() == userId) saveCurrentUserId(std::nullopt);
    if (getLastUserIdLoggeidIn() == userId) saveLastUserIdLoggeidIn(std::nullopt);
    removeSession(userId);
}

}  // namespace curavia
