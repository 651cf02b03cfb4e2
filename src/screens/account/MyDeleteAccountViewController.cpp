/*
 * Confirms an account deletion with the password, runs it and reports how it went. viewDidLoad
 * styles the labels, the field and the red button, and wires the button to deleteButtonPressed.
 * That method checks the password, shows the HUD and hands the password to MyAccountDeletion. The
 * deleting_ flag stops a second tap from starting another deletion while one runs. The callback
 * maps a failure through deletionErrorMessageKey; on success, or when only the device's copy of
 * the data was kept, it pops the stack and queues the closing alert.
 */
#include "screens/account/MyDeleteAccountViewController.h"

#include <QPointer>

#include "core/MyDispatch.h"
#include "data/MyAccountDeletion.h"
#include "platform/MyAuthService.h"
#include "screens/account/MyLoginViewController.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTexts.h"

namespace curavia {

MyDeleteAccountViewController::MyDeleteAccountViewController(QObject* parent) : MyViewController(parent) {
    setTitle(MyTexts::text("strlocDeleteAccountTitle"));
    setHidesBottomBarWhenPushed(true);
}

void MyDeleteAccountViewController::viewDidLoad() {
    view()->setBackgroundColor(Qt::white);
    // A tap beside the fields closes the keyboard: a gesture, not a control.
    view()->setAccessibilityElement(false);
    view()->setTapAction([this] { pwdTextField->resignFirstResponder(); });
    titleLabel->setText(title());
    titleLabel->setFont(26, true);
    titleLabel->setTextColor(QColor(0xc6, 0x28, 0x28));
    titleLabel->setNumberOfLines(0);
    messageLabel->setText(MyTexts::text("strlocDeleteAccountMessage"));
    messageLabel->setFont(15);
    messageLabel->setNumberOfLines(0);
    pwdLabel->setText(MyTexts::text("strlocDeleteAccountPwdLabel"));
    pwdLabel->setFont(15, true);
    pwdLabel->setTextColor(QColor(0x3a, 0x3a, 0x3c));
    pwdTextField->setPlaceholder(MyTexts::text("strlocLoginPwdPlaceHolder"));
    pwdTextField->setAccessibilityLabel(pwdLabel->text());
    pwdTextField->setSecureTextEntry(true);
    pwdTextField->setShouldReturn([this] {
        pwdTextField->resignFirstResponder();
        return false;
    });
    deleteButton->setCornerRadius(10);
    deleteButton->setBackgroundColor(QColor(0xc6, 0x28, 0x28));
    deleteButton->setTitleColor(Qt::white);
    deleteButton->setBold(true);
    deleteButton->setTitle(MyTexts::text("strlocDeleteAccountButton"));
    deleteButton->setAction([this] { deleteButtonPressed(); });
}

void MyDeleteAccountViewController::viewWillAppear(bool animated) {
    if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

void MyDeleteAccountViewController::viewDidDisappear(bool) {
    // Hides any HUD at once, so a spinner from a pending deletion does not stay after the screen
    // is gone.
    hideHUDWithDuration(0);
}

const char* MyDeleteAccountViewController::deletionErrorMessageKey(const MyError& error) {
    // A refused password is told as the login screen tells it; anything else left the account as it was.
    if (error.domain == kAuthErrorDomain && error.code != kAuthErrorNetwork &&
        error.code != kAuthErrorInternal && error.code != kAuthErrorInvalidUserToken)
        return MyLoginViewController::loginErrorMessageKey(error.code);
    // Reached by any error outside the authentication domain, and by the network, internal and
    // invalid-token codes. For example, a network failure in the middle of the deletion gets the
    // try-again text.
    return "strlocDeleteAccountErrorTryAgain";
}

void MyDeleteAccountViewController::deleteButtonPressed() {
    // A deletion in flight ignores further taps; the flag is cleared only in the service's
    // callback.
    if (deleting_) return;
    const QString password = pwdTextField->text();
    // An empty field alerts without asking the service. The text is not trimmed, so spaces alone
    // are sent as a password.
    if (password.isEmpty()) {
        alertWithTitle(MyTexts::text("strlocAlertErrorTitle"),
                       MyTexts::text("strlocDeleteAccountPwdMissing"));
        return;
    }
    pwdTextField->resignFirstResponder();
    showHUD();
    deleting_ = true;
    // The guard lets the callback see that the screen was destroyed while the request ran, and
    // then do nothing.
    QPointer<MyDeleteAccountViewController> self(this);
    MyAccountDeletion::deleteSignedInAccount(password.toStdString(), [self](MyOptionalError error) {
        if (!self) return;
        self->deleting_ = false;
        self->hideHUD();
        // Nothing of the password stays on the screen.
        self->pwdTextField->setText(QString());
        // The account is gone even when the phone kept its copy of the data: signed out either way.
        const bool deviceDataKept =
            error && error->domain == kAccountDeletionDomain && error->code == kAccountDeletionDeviceDataKept;
        // Any error other than kept device data leaves the patient signed in on this screen with
        // the alert; the field has already been emptied.
        if (error && !deviceDataKept) {
            alertWithTitle(MyTexts::text("strlocAlertErrorTitle"),
                           MyTexts::text(deletionErrorMessageKey(*error)));
            return;
        }
        // Signed out: the login screen comes over the tab bar (queued by the sign-out), the alert over it.
        if (auto* navigation = self->navigationController()) navigation->popToRootViewController(false);
        // Captures only the flag, because the popped screen may be destroyed before the queued
        // block runs.
        MyDispatch::main().async([deviceDataKept] {
            if (deviceDataKept)
                alertWithTitle(MyTexts::text("strlocAlertErrorTitle"),
                               MyTexts::text("strlocDeleteAccountDeviceDataKept"));
            else
                alertWithTitle(MyTexts::text("strlocAlertSuccessTitle"),
                               MyTexts::text("strlocDeleteAccountDone"));
        });
    });
}

}  // namespace curavia
