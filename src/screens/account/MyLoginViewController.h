#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <functional>
#include <optional>

#include "core/MyError.h"
#include "platform/MyAuthService.h"
#include "screens/account/MyAccountRoutes.h"
#include "ui/MyButton.h"
#include "ui/MyImageView.h"
#include "ui/MyOutlet.h"
#include "ui/MyTextField.h"
#include "ui/MyViewController.h"

namespace curavia {

// The sign-in screen, presented full screen over the main tab bar at every launch and after every
// logout. It signs in with e-mail and password, or by itself with the kept session when the last
// user's auto-login is on; it opens registration and asks for password resets, whose code the
// new-password screen takes. The password is
// never prefilled: nothing on the device remembers it.
class MyLoginViewController : public curavia::MyViewController {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyImageView, logoImageView)
    MY_OUTLET(MyTextField, usernameField)
    MY_OUTLET(MyTextField, passwordField)
    MY_OUTLET(MyButton, loginButton)
    MY_OUTLET(MyButton, forgotPasswordButton)
    MY_OUTLET(MyButton, notHaveAccountButton)

  public:
    static constexpr int kPasswordMinLength = 2;
    static constexpr int kPasswordMaxLength = 15;

    explicit MyLoginViewController(QObject* parent = nullptr);
    // Given on to the registration screen it opens.
    void setRoutes(MyAccountRoutes routes) { routes_ = std::move(routes); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void loginButtonPressed();
    void notHaveAccount();
    void forgotPasswordButtonPressed() { createForgotPasswordAlert(); }
    void createForgotPasswordAlert();
    void recoverPasswordButtonPressed(const QString& email);
    // Pushes the new-password screen; `channel`: where the code of a reset just asked for went.
    void openNewPassword(std::optional<MyPasswordResetChannel> channel);
    void viewTapped() { hideKeyboard(); }
    void hideKeyboard();

    // The message key of a failed sign-in, by the authentication service's error code.
    static const char* loginErrorMessageKey(long code);
    // The e-mail rule shared by sign-in, reset and registration: at least 3 characters with an "@".
    static bool isValidEmail(const QString& email);

    // The steps after a successful sign-in or registration: the user's data is loaded, then the
    // app picks its panel (routes.didSignIn) and the login stack goes. On a failed load the screen
    // stays up with the connection message. `finished` gets whether the stack went, once it has.
    static void finishSignIn(MyViewController* screen, const MyAccountRoutes& routes,
                             std::function<void(bool dismissed)> finished);

  private:
    void tryAutoLogin();
    void loginStep2(const QString& email, const QString& password);
    void loginSuccess();
    bool signingIn_ = false;
    MyAccountRoutes routes_;
};

}  // namespace curavia
