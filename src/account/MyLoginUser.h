#pragma once

#include <optional>
#include <string>

namespace curavia {

// What the device remembers about the people who signed in on it, in the preferences store:
// who signed in last, who is signed in now, each user's name, surname, e-mail, phone and auto-login
// switch. Keys ending in a user id suffix are per user. The password is never kept: "remember me"
// keeps the account's session secret in the secret store instead.
class MyLoginUser {
  public:
    static constexpr const char* kAutoLoginOn = "USER_AUTO_LOGIN_ON";
    static constexpr const char* kAutoLoginOff = "USER_AUTO_LOGIN_OFF";

    void saveLoginUser(const std::string& userId, const std::optional<std::string>& email);
    void saveRegistrationUser(const std::string& userId, const std::optional<std::string>& name,
                              const std::optional<std::string>& surname,
                              const std::optional<std::string>& email,
                              const std::optional<std::string>& phone);
    void saveLogout();

    void saveCurrentUserId(const std::optional<std::string>& userId);
    std::string getCurrentUserIdLoggedIn();
    void saveLastUserIdLoggeidIn(const std::optional<std::string>& userId);
    std::string getLastUserIdLoggeidIn();

    void saveName(const std::optional<std::string>& name, const std::string& userId, bool toUpload);
    std::string getName(const std::string& userId);
    void saveSurname(const std::optional<std::string>& surname, const std::string& userId, bool toUpload);
    std::string getSurname(const std::string& userId);
    void savePhone(const std::optional<std::string>& phone, const std::string& userId, bool toUpload);
    std::string getPhone(const std::string& userId);
    void saveEmail(const std::optional<std::string>& email, const std::string& userId);
    std::string getEmail(const std::string& userId);
    void saveAutoLogin(const std::optional<std::string>& autoLogin, const std::string& userId);
    std::string getAutoLogin(const std::string& userId);

    // Whether an unanswered reminder comes back (on unless the user turned it off).
    void saveReminderNudge(bool on, const std::string& userId);
    bool getReminderNudge(const std::string& userId);

    // The session secret that restores a user's sign-in ("remember me"), kept in the secret store.
    // False when the device has no secret store: that user then signs in by hand.
    bool saveSession(const std::string& userId, const std::string& secret);
    std::optional<std::string> getSession(const std::string& userId);
    void removeSession(const std::string& userId);

    // A deletion of the user's account was confirmed on this device and is not finished yet.
    void saveDeletionPending(const std::string& userId, bool pending);
    bool isDeletionPending(const std::string& userId);
    // Forgets the user (a deleted account): every key of the user, the kept session, the deletion
    // mark, and the current and last user ids when they name the user. Other users' keys stay.
    void removeUser(const std::string& userId);
};

}  // namespace curavia
