/*
 * Takes a reset code and a new password, typed twice, and sends them to the login manager. The
 * message under the title depends on the channel the code went through, chosen by messageKey.
 * confirmButtonPressed checks the fields with validationMessage and reduces a pasted link to its
 * code with codeFromText. On success it pops to the login screen at the root, fills in the e-mail
 * the service returned and shows a success alert; failures go through resetErrorMessageKey.
 * confirming_ blocks a second request while one runs.
 */
#include "screens/account/MyNewPasswordViewController.h"

#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "screens/account/MyLoginViewController.h"
#include "screens/account/MyRegistrationViewController.h"
#include "ui/MyAppColors.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTexts.h"

namespace curavia {

MyNewPasswordViewController::MyNewPasswordViewController(std::optional<MyPasswordResetChannel> channel,
                                                         QObject* parent)
    : MyViewController(parent), channel_(channel) {
    // The title is set at construction, so viewDidLoad can copy it into titleLabel.
    setTitle(MyTexts::text("strlocNewPasswordTitle"));
}

void MyNewPasswordViewController::viewDidLoad() {
    view()->setBackgroundColor(Qt::white);
    // A tap beside the fields closes the keyboard: a gesture, not a control.
    view()->setAccessibilityElement(false);
    view()->setTapAction([this] { viewTapped(); });
    titleLabel->setText(title());
    titleLabel->setFont(26, true);
    titleLabel->setTextColor(MyAppColors::instance().colorTopBarBackground());
    messageLabel->setText(MyTexts::text(messageKey(channel_)));
    messageLabel->setFont(15);
    messageLabel->setNumberOfLines(0);

    // One table describes the three label-and-field pairs, so they share one style and one
    // return-key chain. The order of the rows is the order the return key follows.
    const struct {
        MyLabel* label;
        MyTextField* field;
        const char* labelKey;
        const char* placeholderKey;
    } rows[] = {
        {codeLabel, codeTextField, "strlocNewPasswordCodeLabel", "strlocNewPasswordCodePlaceHolder"},
        {pwdLabel, pwdTextField, "strlocNewPasswordPwdLabel", "strlocNewPasswordPwdPlaceHolder"},
        {repeatLabel, repeatTextField, "strlocNewPasswordRepeatLabel", "strlocNewPasswordPwdPlaceHolder"},
    };
    // The return key moves on to the next field; the last one closes the keyboard.
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        rows[index].label->setText(MyTexts::text(rows[index].labelKey));
        rows[index].label->setFont(15, true);
        rows[index].label->setTextColor(QColor(0x3a, 0x3a, 0x3c));
        rows[index].field->setPlaceholder(MyTexts::text(rows[index].placeholderKey));
        MyTextField* field = rows[index].field;
        // Row 0's next field is the password field, row 1's is the repeat field, and row 2 has
        // none.
        MyTextField* next = index + 1 < std::size(rows) ? rows[index + 1].field : nullptr;
        field->setShouldReturn([field, next] {
            if (next)
                next->becomeFirstResponder();
            else
                field->resignFirstResponder();
            return false;
        });
    }
    // Only the two password fields hide their text; the code stays readable.
    pwdTextField->setSecureTextEntry(true);
    repeatTextField->setSecureTextEntry(true);

    confirmButton->setCornerRadius(10);
    confirmButton->setBackgroundColor(MyAppColors::instance().colorTopBarBackground());
    confirmButton->setTitleColor(Qt::white);
    confirmButton->setBold(true);
    confirmButton->setTitle(MyTexts::text("strlocNewPasswordButton"));
    confirmButton->setAction([this] { confirmButtonPressed(); });
}

void MyNewPasswordViewController::viewWillAppear(bool animated) {
    // The bar's back button leads to the login screen.
    if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

void MyNewPasswordViewController::viewDidDisappear(bool) {
    hideHUDWithDuration(0);
}

const char* MyNewPasswordViewController::messageKey(std::optional<MyPasswordResetChannel> channel) {
    // Without a channel, as after "have a code", the message only asks for the code.
    if (!channel) return "strlocNewPasswordMessageCode";
    switch (*channel) {
        case MyPasswordResetChannel::DeviceNotification:
            return "strlocNewPasswordMessageNotification";
        case MyPasswordResetChannel::OperatorConsole:
            return "strlocNewPasswordMessageOperator";
        case MyPasswordResetChannel::Mail:
            // Mail leaves the switch for the shared return below, which also covers any value not
            // listed.
            break;
    }
    return "strlocNewPasswordMessageMail";
}

// A pasted link with a scheme and an oobCode query item gives that item's fully decoded value, so
// "%2B" in it becomes "+". A bare code, or a link without that item, comes back whole, trimmed.
QString MyNewPasswordViewController::codeFromText(const QString& text) {
    QString trimmed = text.trimmed();
    const QUrl link(trimmed, QUrl::StrictMode);
    if (link.isValid() && !link.scheme().isEmpty()) {
        const QUrlQuery query(link);
        if (query.hasQueryItem(QStringLiteral("oobCode")))
            return query.queryItemValue(QStringLiteral("oobCode"), QUrl::FullyDecoded);
    }
    return trimmed;
}

QString MyNewPasswordViewController::validationMessage() const {
    // The code is checked the way it will be sent, so a field of spaces counts as missing.
    if (codeFromText(codeTextField->text()).isEmpty()) return MyTexts::text("strlocNewPasswordCodeMissing");
    // The registration's rule: a password that signs in on every screen of the app.
    constexpr int kMin = MyRegistrationViewController::kPasswordMinLength;
    constexpr int kMax = MyRegistrationViewController::kPasswordMaxLength;
    // The length is checked before the match, so a short password that matches its repeat still
    // gets the length message naming both bounds.
    const auto length = pwdTextField->text().size();
    if (length < kMin || length > kMax)
        return MyTexts::text("strlocLoginPasswordInvalid").arg(kMin).arg(kMax);
    // The repeat must match exactly, case and spaces included.
    if (repeatTextField->text() != pwdTextField->text()) return MyTexts::text("strlocNewPasswordMismatch");
    return {};
}

void MyNewPasswordViewController::confirmButtonPressed() {
    // A request in flight ignores further taps.
    if (confirming_) return;
    const QString message = validationMessage();
    if (!message.isEmpty()) {
        alertWithTitle(MyTexts::text("strlocAlertErrorTitle"), message);
        return;
    }
    hideKeyboard();
    showHUD();
    confirming_ = true;
    QPointer<MyNewPasswordViewController> self(this);
    // The code is taken from the field again in the same way the validation took it.
    MyApp::loginManager().resetPassword(
        codeFromText(codeTextField->text()).toStdString(), pwdTextField->text().toStdString(),
        [self](std::optional<std::string> email, MyOptionalError error) {
            // The screen was destroyed before the answer came: nothing to update.
            if (!self) return;
            self->confirming_ = false;
            self->hideHUD();
            if (error) {
                alertWithTitle(MyTexts::text("strlocAlertErrorTitle"),
                               MyTexts::text(resetErrorMessageKey(error->code)));
                return;
            }
            if (auto* navigation = self->navigationController()) {
                // The animated pop removes this screen, and the login screen's appearance fills in
                // the last user's address.
                navigation->popToRootViewController(true);
                // After the login screen's appearance, which fills in the last user's address.
                auto* login = qobject_cast<MyLoginViewController*>(navigation->rootViewController());
                // Only when the service returned an address; without one, the field keeps what the
                // login screen filled in.
                if (login && email) login->usernameField->setText(QString::fromStdString(*email));
            }
            // The success alert shows even when there was no navigation stack to pop.
            alertWithTitle(MyTexts::text("strlocAlertSuccessTitle"),
                           MyTexts::text("strlocNewPasswordSuccess"));
        });
}

void MyNewPasswordViewController::hideKeyboard() {
    // All three fields resign, whichever holds the keyboard.
    for (auto* field : {codeTextField, pwdTextField, repeatTextField}) field->resignFirstResponder();
}

const char* MyNewPasswordViewController::resetErrorMessageKey(long code) {
    switch (code) {
        case kAuthErrorInvalidActionCode:
            return "strlocNewPasswordErrorCodeInvalid";
        case kAuthErrorExpiredActionCode:
            return "strlocNewPasswordErrorCodeExpired";
        case kAuthErrorTooManyRequests:
            return "strlocNewPasswordErrorTooManyAttempts";
        case kAuthErrorWeakPassword:
            // A weak password gets the registration screen's message for it.
            return "strlocRegistrationError_WeakPassword";
        default:
            // Every code not listed, network ones included, gets the connection message.
            return "strlocErrorConnection";
    }
}

}  // namespace curavia
