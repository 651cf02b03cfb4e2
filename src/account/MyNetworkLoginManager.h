#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/MyError.h"
#include "platform/MyAuthService.h"

namespace curavia {

// The only code that talks to the authentication service. It logs every answer (never a password
// or token) and hands the service's result on unchanged; completions run on the main queue.
class MyNetworkLoginManager {
  public:
    using UserIdCompletion = std::function<void(std::optional<std::string> userId, MyOptionalError error)>;

    void login(const std::string& email, const std::string& password, UserIdCompletion completion);
    void registerNewUser(const std::string& name, const std::string& surname, const std::string& email,
                         const std::string& password, UserIdCompletion completion);
    void forgotPassword(const std::string& email, std::function<void(MyOptionalError error)> completion);
    MyPasswordResetChannel passwordResetChannel() const;
    // Sets the new password with a reset code; answers the account's e-mail address.
    void resetPassword(
        const std::string& code, const std::string& newPassword,
        std::function<void(std::optional<std::string> email, MyOptionalError error)> completion);
    // Signs the account of a kept session in again ("remember me").
    void restoreSession(const std::string& secret, UserIdCompletion completion);
    // The kept session made current without the service (see MyAuthService::resumeSessionOffline).
    bool resumeSessionOffline(const std::string& secret, const std::string& userId, const std::string& email);
    void logout();
    // Deletes the signed-in account at the service; its session ends with it.
    void deleteAccount(std::function<void(MyOptionalError error)> completion);

    // The secret that restores the current session later; absent when nobody is signed in.
    std::optional<std::string> sessionSecret() const;
    // Told on the main queue when a renewal replaces that secret.
    void followSessionSecret(std::function<void(const std::string& userId, const std::string& secret)> saver);
    std::optional<std::string> currentUserId() const;
};

}  // namespace curavia
