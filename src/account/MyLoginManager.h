#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "account/MyLoginUser.h"
#include "core/MyError.h"
#include "platform/MyAuthService.h"

namespace curavia {

inline constexpr const char* kEventLoggedIn = "EVENT_LOGGED_IN";
inline constexpr const char* kEventLoggedOut = "EVENT_LOGGED_OUT";
inline constexpr const char* kEventUserInfoUserId = "EVENT_USERINFO_USER_ID";

// The sign-in facade the app uses: forwards to the authentication caller, records the outcome in
// the stored credentials, announces sign-in and sign-out, and answers the signed-in user's id.
class MyLoginManager {
  public:
    using ErrorCompletion = std::function<void(MyOptionalError error)>;
    using UserIdCompletion = std::function<void(std::optional<std::string> userId, MyOptionalError error)>;

    MyLoginManager();
    void initialize();

    std::optional<std::string> getUserLoggedId() const;

    void login(const std::string& email, const std::string& password, ErrorCompletion completion);
    // "Remember me": signs the last user in again with the session kept in the secret store. Answers
    // an error when no session is kept (no secret store, or the session was ended).
    void loginWithSavedSession(ErrorCompletion completion);
    void registerNewUser(const std::string& name, const std::string& surname, const std::string& email,
                         const std::string& password, const std::string& phone, UserIdCompletion completion);
    void forgotPassword(const std::string& email, ErrorCompletion completion);
    // Where the codes of forgotPassword go; a mail when no authentication service is configured.
    MyPasswordResetChannel passwordResetChannel() const;
    // The new password set with a reset code; answers the account's e-mail address.
    void resetPassword(const std::string& code, const std::string& newPassword, UserIdCompletion completion);
    void logout(ErrorCompletion completion);
    // Signs the signed-in user in again with the password, as a check before a step that cannot be
    // undone; the service's error (a wrong password) when it refuses. The session kept follows.
    void reauthenticate(const std::string& password, ErrorCompletion completion);
    // After the user's account was deleted: signs out and forgets everything stored of the user,
    // then announces the sign-out.
    void forgetDeletedUser(const std::string& userId);

    MyLoginUser& loginUser();
    void setLoginUser(std::shared_ptr<MyLoginUser> loginUser);

    // Whether the signed-in user goes on with the device's data while the cloud cannot answer: the
    // session was opened from the kept one (the device holds the user's data of the last time), or
    // the account was just created here (the cloud holds nothing of it that the device lacks).
    bool mayWorkOffline(const std::string& userId) const { return offlineUser_ == userId; }

  private:
    void keepSession(const std::string& userId);
    void didSignIn(const std::string& userId, const std::optional<std::string>& email);

    std::shared_ptr<MyLoginUser> loginUser_ = std::make_shared<MyLoginUser>();
    std::optional<std::string> offlineUser_;
};

}  // namespace curavia
