#pragma once

#include <memory>
#include <mutex>

#include "platform/MyAuthService.h"
#include "platform/embedded/MyEmbeddedCloud.h"

namespace curavia {

// The authentication port over the embedded cloud. The work (password hashing is slow on purpose)
// runs on the background queue; the current user changes, and completions run, on the main queue.
// The session secret is the refresh token. Create with std::make_shared.
class MyEmbeddedAuthService : public MyAuthService,
                              public std::enable_shared_from_this<MyEmbeddedAuthService> {
  public:
    explicit MyEmbeddedAuthService(std::shared_ptr<MyEmbeddedCloud> cloud);

    void signIn(const std::string& email, const std::string& password, UserCompletion completion) override;
    void signUp(const std::string& email, const std::string& password, UserCompletion completion) override;
    void sendPasswordReset(const std::string& email,
                           std::function<void(MyOptionalError error)> completion) override;
    // The cloud hands its codes to the channel of its settings, a notification of this device.
    MyPasswordResetChannel passwordResetChannel() const override {
        return MyPasswordResetChannel::DeviceNotification;
    }
    void confirmPasswordReset(
        const std::string& code, const std::string& newPassword,
        std::function<void(std::optional<std::string> email, MyOptionalError error)> completion) override;
    // Ends the session in the cloud too, so its secret cannot restore it any more.
    void signOut() override;
    void deleteAccount(std::function<void(MyOptionalError error)> completion) override;
    std::optional<MyAuthUser> currentUser() const override;
    std::optional<std::string> sessionSecret() const override;
    void restoreSession(const std::string& secret, UserCompletion completion) override;

    // The current session's ID token, renewed first when it expires within five minutes; absent when
    // nobody is signed in. Safe from any thread.
    std::optional<std::string> idToken();

  private:
    // Hands the cloud's answer to the main queue, where the session is taken over.
    void finish(MyCloudResult<MyEmbeddedSession> result, UserCompletion completion);

    std::shared_ptr<MyEmbeddedCloud> cloud_;
    mutable std::mutex mutex_;
    std::optional<MyEmbeddedSession> session_;
};

}  // namespace curavia
