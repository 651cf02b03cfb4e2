/*
 * Runs sign-in on the login screen, either typed or with the kept session. viewDidLoad styles the
 * fields and wires the buttons, and opens registration at once when no user has signed in on the
 * device. viewWillAppear fills in the last user's e-mail and, when that user's auto-login is on,
 * tries the kept session. The typed and automatic paths share signingIn_: it is set before the
 * request and cleared on error or once finishSignIn reports back, so one sign-in runs at a time.
 * finishSignIn takes any screen: it loads the profile's data, runs routes.didSignIn and dismisses
 * the login stack. Forgot-password goes through an alert with an e-mail field and leads to the
 * new-password screen.
 */
#include "screens/account/MyLoginViewController.h"

#include <QPointer>

#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "core/MyDispatch.h"
#include "core/MyUtils.h"
#include "data/MyAccountDeletion.h"
#include "data/MyDataManager.h"
#include "platform/MyAuthService.h"
#include "screens/account/MyNewPasswordViewController.h"
#include "screens/account/MyRegistrationViewController.h"
#include "ui/MyAlertController.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTexts.h"

namespace curavia {

namespace {

// Shows an error alert with the shared title and the text for messageKey. It is static, so
// callbacks can use it after the screen is gone.
void showError(const char* messageKey) {
    MyViewController::alertWithTitle(MyTexts::text("strlocAlertErrorTitle"), MyTexts::text(messageKey));
}

// A kept session that is missing or no longer accepted is not worth an alert: the user simply
// signs in by hand.
bool isMissingSession(const MyError& error) {
    return error.code == kAuthErrorInvalidCredentials || error.code == kAuthErrorInvalidUserToken;
}

}  // namespace

MyLoginViewController::MyLoginViewController(QObject* parent) : MyViewController(parent) {}

void MyLoginViewController::viewDidLoad() {
    view()->setBackgroundColor(Qt::white);
    // A tap beside the fields closes the keyboard: a gesture, not a control.
    view()->setAccessibilityElement(false);
    view()->setTapAction([this] { viewTapped(); });
    logoImageView->setImageName(QStringLiteral("logo_long.png"));
    logoImageView->setContentMode(MyImageView::ScaleAspectFit);

    usernameField->setPlaceholder(MyTexts::text("strlocLoginEmailPlaceHolder"));
    usernameField->setKeyboardType(MyTextField::KeyboardEmailAddress);
    // Return in the e-mail field moves the keyboard to the password field.
    usernameField->setShouldReturn([this] {
        passwordField->becomeFirstResponder();
        return false;
    });
    passwordField->setPlaceholder(MyTexts::text("strlocLoginPwdPlaceHolder"));
    passwordField->setSecureTextEntry(true);
    // Return in the password field only closes the keyboard; it does not start a sign-in.
    passwordField->setShouldReturn([this] {
        passwordField->resignFirstResponder();
        return false;
    });

    loginButton->setCornerRadius(10);
    loginButton->setBackgroundColor(QColor(0x00, 0x9f, 0xe3));
    loginButton->setTitleColor(Qt::white);
    loginButton->setBold(true);
    loginButton->setTitle(MyTexts::text("strlocLoginButton"));
    loginButton->setAction([this] { loginButtonPressed(); });
    forgotPasswordButton->setTitle(MyTexts::text("strlocLoginForgotPasswordButton"));
    forgotPasswordButton->setFontSize(15);
    forgotPasswordButton->setAction([this] { forgotPasswordButtonPressed(); });
    notHaveAccountButton->setTitle(MyTexts::text("strlocLoginNotHaveAccountButton"));
    notHaveAccountButton->setFontSize(15);
    notHaveAccountButton->setAction([this] { notHaveAccount(); });

    // Nobody has signed in or registered on this device yet: the first screen is registration.
    if (MyUtils::isStringEmptyOrNull(MyApp::loginManager().loginUser().getLastUserIdLoggeidIn()))
        notHaveAccount();
}

// Runs on each appearance, so after every logout the last user's address comes back and the
// password is emptied. With no last user, the fields keep whatever they held.
void MyLoginViewController::viewWillAppear(bool animated) {
    if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
    auto& user = MyApp::loginManager().loginUser();
    const std::string lastUserId = user.getLastUserIdLoggeidIn();
    if (lastUserId.empty()) return;
    usernameField->setText(QString::fromStdString(user.getEmail(lastUserId)));
    passwordField->setText(QString());
    // Every appearance with auto-login on starts the kept-session sign-in. tryAutoLogin's own
    // check stops a second start while one runs.
    if (user.getAutoLogin(lastUserId) == MyLoginUser::kAutoLoginOn) tryAutoLogin();
}

void MyLoginViewController::viewDidDisappear(bool) {
    hideHUDWithDuration(0);
}

void MyLoginViewController::loginButtonPressed() {
    // A sign-in already running, typed or automatic, swallows the tap.
    if (signingIn_) return;
    const QString email = usernameField->text();
    // The address is checked before the password, so a bad address is reported even when the
    // password is also out of range.
    if (!isValidEmail(email)) {
        showError("strlocLoginEmailInvalid");
        return;
    }
    const QString password = passwordField->text();
    // Lengths count UTF-16 units. With bounds 2 and 15, a 1-character or 16-character password is
    // refused before the service is asked, and the message names both bounds.
    if (password.size() < kPasswordMinLength || password.size() > kPasswordMaxLength) {
        alertWithTitle(
            MyTexts::text("strlocAlertErrorTitle"),
            MyTexts::text("strlocLoginPasswordInvalid").arg(kPasswordMinLength).arg(kPasswordMaxLength));
        return;
    }
    hideKeyboard();
    showHUD();
    loginStep2(email, password);
}

void MyLoginViewController::loginStep2(const QString& email, const QString& password) {
    // The flag covers the whole request. On success it stays set until finishSignIn reports back.
    signingIn_ = true;
    QPointer<MyLoginViewController> self(this);
    // As typed, without trimming: the account's address and password are the user's exact texts.
    MyApp::loginManager().login(email.toStdString(), password.toStdString(), [self](MyOptionalError error) {
        if (!self) return;
        // On error the flag and the HUD go at once. On success the HUD is handled by finishSignIn.
        if (error) {
            self->signingIn_ = false;
            self->hideHUD();
            // No kept session opened the app (auto-login would have, offline too): the device
            // cannot sign in without the service.
            showError(error->code == kAuthErrorNetwork ? "strlocLoginErrorFirstSignInNeedsNetwork"
                                                       : loginErrorMessageKey(error->code));
            return;
        }
        self->loginSuccess();
    });
}

void MyLoginViewController::tryAutoLogin() {
    // As on the typed path, a running sign-in blocks this one. The HUD is shown here because no
    // button press showed it.
    if (signingIn_) return;
    signingIn_ = true;
    showHUD();
    QPointer<MyLoginViewController> self(this);
    MyApp::loginManager().loginWithSavedSession([self](MyOptionalError error) {
        if (!self) return;
        if (error) {
            self->signingIn_ = false;
            self->hideHUD();
            // A missing or refused kept session closes quietly and leaves the fields for a typed
            // sign-in. Any other failure alerts with loginErrorMessageKey's text, which is the
            // connection message for codes it does not list.
            if (!isMissingSession(*error)) showError(loginErrorMessageKey(error->code));
            return;
        }
        self->loginSuccess();
    });
}

void MyLoginViewController::loginSuccess() {
    QPointer<MyLoginViewController> self(this);
    // The flag is cleared whether or not the stack went, so after a failed data load the user can
    // try again. The guard covers a screen already dismissed and destroyed.
    finishSignIn(this, routes_, [self](bool) {
        if (self) self->signingIn_ = false;
    });
}

void MyLoginViewController::finishSignIn(MyViewController* screen, const MyAccountRoutes& routes,
                                         std::function<void(bool)> finished) {
    // The HUD goes on the given screen, and the load's callback hides it on the main queue.
    screen->showHUD();
    QPointer<MyViewController> guarded(screen);
    // The data manager may answer on the background queue; the screen moves back to the main one.
    MyDataManager::instance().initializeProfileJustLoggedIn(
        [guarded, didSignIn = routes.didSignIn, finished](MyOptionalError error) {
            MyDispatch::main().async([guarded, didSignIn, finished, error] {
                if (!guarded) return;
                guarded->hideHUD();
                if (error) {
                    // An error in the account-deletion domain gets its own message; any other
                    // failure is told as a connection problem. finished(false) tells the caller
                    // that the stack stayed.
                    showError(error->domain == kAccountDeletionDomain ? "strlocDeleteAccountFinishedAtSignIn"
                                                                      : "strlocErrorConnection");
                    if (finished) finished(false);
                    return;
                }
                // didSignIn runs before the dismissal starts, so the app picks its panel while the
                // login stack still covers it.
                if (didSignIn) didSignIn();
                MyViewController* stack = guarded->navigationController();
                // The dismissal is sent to the navigation stack when there is one, else to the
                // screen itself. finished(true) comes in its completion.
                if (!stack) stack = guarded;
                stack->dismissViewController(true, [finished] {
                    if (finished) finished(true);
                });
            });
        });
}

void MyLoginViewController::notHaveAccount() {
    auto* navigation = navigationController();
    // Without a navigation stack there is nowhere to push, so nothing happens; this also holds for
    // the call from viewDidLoad.
    if (!navigation) return;
    auto* registration = new MyRegistrationViewController();
    // Registration gets this screen's routes, so a finished sign-up follows the same routes.
    registration->setRoutes(routes_);
    navigation->pushViewController(registration, true);
}

void MyLoginViewController::createForgotPasswordAlert() {
    auto* alert = new MyAlertController(MyTexts::text("strlocLoginForgotPasswordAlertTitle"),
                                        MyTexts::text("strlocLoginForgotPasswordAlertMessage"),
                                        MyAlertController::StyleAlert);
    // The field is held through a QPointer because an action reads it later. If the field is gone
    // by then, an empty text goes on and fails the e-mail check.
    QPointer<MyTextField> field = alert->addTextField([](MyTextField* textField) {
        textField->setPlaceholder(MyTexts::text("strlocLoginEmailPlaceHolder"));
        textField->setTextColor(Qt::black);
        textField->setKeyboardType(MyTextField::KeyboardEmailAddress);
        textField->setClearButtonMode(MyTextField::ClearWhileEditing);
        textField->setBorderStyle(MyTextField::BorderRoundedRect);
    });
    alert->addAction(new MyAlertAction(MyTexts::text("strlocAlertButtonCancel"), MyAlertAction::StyleCancel));
    QPointer<MyLoginViewController> self(this);
    alert->addAction(new MyAlertAction(MyTexts::text("strlocLoginForgotPasswordAlertButtonHaveCode"),
                                       MyAlertAction::StyleDefault, [self](MyAlertAction*) {
                                           // "Have a code" sends no reset request. It opens the
                                           // new-password screen without a channel, so that
                                           // screen's message simply asks for the code.
                                           if (self) self->openNewPassword(std::nullopt);
                                       }));
    alert->addAction(new MyAlertAction(MyTexts::text("strlocLoginForgotPasswordAlertButtonRecover"),
                                       MyAlertAction::StyleDefault, [self, field](MyAlertAction*) {
                                           if (self)
                                               self->recoverPasswordButtonPressed(field ? field->text()
                                                                                        : QString());
                                       }));
    // Presented from the navigation stack when there is one, else from this screen.
    MyViewController* presenter = navigationController();
    if (!presenter) presenter = this;
    presenter->presentViewController(alert, true);
    alert->view()->setTintColor(QColor(0x00, 0x7a, 0xff));
}

void MyLoginViewController::recoverPasswordButtonPressed(const QString& email) {
    if (!isValidEmail(email)) {
        showError("strlocLoginEmailInvalid");
        return;
    }
    QPointer<MyLoginViewController> self(this);
    // The error alert does not need the screen, so it shows even after the screen is gone; only
    // opening the next screen checks the pointer.
    MyApp::loginManager().forgotPassword(email.toStdString(), [self](MyOptionalError error) {
        if (error) {
            showError("strlocErrorConnection");
            return;
        }
        // The next screen says where the code went and takes it.
        if (self) self->openNewPassword(MyApp::loginManager().passwordResetChannel());
    });
}

void MyLoginViewController::openNewPassword(std::optional<MyPasswordResetChannel> channel) {
    // Does nothing without a navigation stack.
    if (auto* navigation = navigationController())
        navigation->pushViewController(new MyNewPasswordViewController(channel), true);
}

void MyLoginViewController::hideKeyboard() {
    // Both fields resign, since either may hold the keyboard.
    usernameField->resignFirstResponder();
    passwordField->resignFirstResponder();
}

const char* MyLoginViewController::loginErrorMessageKey(long code) {
    switch (code) {
        case kAuthErrorInvalidEmail:
        case kAuthErrorWrongPassword:
        case kAuthErrorInvalidCredentials:
            // An invalid address, a wrong password and invalid credentials all get the same
            // wrong-password text.
            return "strlocLoginErrorPasswordWrong";
        case kAuthErrorUserNotFound:
            return "strlocLoginErrorAccountNotFound";
        // The account refuses every sign-in for a while, the right password too.
        case kAuthErrorTooManyRequests:
            return "strlocLoginErrorTooManyAttempts";
        default:
            // Every code not listed falls back to the connection message.
            return "strlocErrorConnection";
    }
}

bool MyLoginViewController::isValidEmail(const QString& email) {
    // A loose check: "a@b" (3 units with an "@") passes and so does "@@@", while "a@" fails on
    // length.
    return email.size() >= 3 && email.contains(QLatin1Char('@'));
}

}  // namespace curavia
