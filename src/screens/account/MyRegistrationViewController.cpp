/*
 * Runs the sign-up form. viewDidLoad lays out five labeled fields chained by the return key,
 * limits name, surname and phone as the profile editor does, and prefills the last signed-in
 * user's details. Pressing register validates the fields in order and, if all pass, shows a HUD
 * and asks the login manager to create the user. A failure alerts with a message chosen by the
 * service's error code. A success hands over to the login screen's finishSignIn with routes_, and
 * registering_ blocks a second request until one of these ends.
 */
#include "screens/account/MyRegistrationViewController.h"

#include <QPointer>
#include <utility>

#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "platform/MyAuthService.h"
#include "screens/account/MyLoginViewController.h"
#include "screens/account/MyPrivacyPolicyViewController.h"
#include "screens/account/MyProfileFieldRules.h"
#include "ui/MyAppColors.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTexts.h"

namespace curavia {

MyRegistrationViewController::MyRegistrationViewController(QObject* parent) : MyViewController(parent) {
    setTitle(MyTexts::text("strlocRegistrationRegisterTitle"));
}

void MyRegistrationViewController::viewDidLoad() {
    view()->setBackgroundColor(Qt::white);
    // A tap beside the fields closes the keyboard: a gesture, not a control.
    scrollView->setAccessibilityElement(false);
    scrollView->setTapAction([this] { viewTapped(); });
    titleLabel->setText(title());
    titleLabel->setFont(26, true);
    titleLabel->setTextColor(MyAppColors::instance().colorTopBarBackground());

    // One entry per field, in screen order; this order sets where the return key moves next.
    const struct {
        MyTextField* field;
        MyLabel* label;
        const char* placeholderKey;
        const char* labelKey;
    } rows[] = {
        {nameTextField, nameLabel, "strlocRegistrationNamePlaceHolder", "strlocRegistrationNameLabel"},
        {surnamelTextField, surnameLabel, "strlocRegistrationSurnamePlaceHolder",
         "strlocRegistrationSurnameLabel"},
        {emailTextField, emailLabel, "strlocRegistrationEmailPlaceHolder", "strlocRegistrationEmailLabel"},
        {pwdTextField, pwdLabel, "strlocRegistrationPwdPlaceHolder", "strlocRegistrationPwdLabel"},
        {phoneTextField, phoneLabel, "strlocRegistrationPhonePlaceHolder", "strlocRegistrationPhoneLabel"},
    };
    // The return key moves on to the next field; the last one closes the keyboard.
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        rows[index].field->setPlaceholder(MyTexts::text(rows[index].placeholderKey));
        rows[index].label->setText(MyTexts::text(rows[index].labelKey));
        rows[index].label->setFont(15, true);
        rows[index].label->setTextColor(QColor(0x3a, 0x3a, 0x3c));
        MyTextField* field = rows[index].field;
        // The last field has no next one, so its return key resigns instead of moving on.
        MyTextField* next = index + 1 < std::size(rows) ? rows[index + 1].field : nullptr;
        field->setShouldReturn([field, next] {
            if (next)
                next->becomeFirstResponder();
            else
                field->resignFirstResponder();
            // Returns false after moving focus.
            return false;
        });
    }
    // Only name, surname and phone are capped while typing; e-mail and password are judged only by
    // validationMessage.
    MyProfileFieldRule::name.limit(nameTextField);
    MyProfileFieldRule::surname.limit(surnamelTextField);
    MyProfileFieldRule::phone.limit(phoneTextField);
    emailTextField->setKeyboardType(MyTextField::KeyboardEmailAddress);
    pwdTextField->setSecureTextEntry(true);
    phoneTextField->setKeyboardType(MyTextField::KeyboardPhonePad);

    registrationButton->setCornerRadius(10);
    registrationButton->setBackgroundColor(MyAppColors::instance().colorTopBarBackground());
    registrationButton->setTitleColor(Qt::white);
    registrationButton->setBold(true);
    registrationButton->setTitle(MyTexts::text("strlocRegistrationButton"));
    registrationButton->setAction([this] { registerButtonPressed(); });
    alreadyHaveAccountButton->setTitle(MyTexts::text("strlocRegistrationAlreadyHaveAccountButton"));
    alreadyHaveAccountButton->setFontSize(15);
    alreadyHaveAccountButton->setAction([this] { alreadyHaveAccount(); });
    privacyPolicyButton->setTitle(MyTexts::text("strlocRegistrationPrivacyPolicyButton"));
    privacyPolicyButton->setFontSize(15);
    privacyPolicyButton->setAction([this] { onClick_PrivacyPolicy(); });

    // A returning user's details, except the password, which the device never keeps.
    auto& user = MyApp::loginManager().loginUser();
    // Whatever is stored for that id fills the fields, so a user who signed out finds their
    // details again.
    const std::string lastUserId = user.getLastUserIdLoggeidIn();
    nameTextField->setText(QString::fromStdString(user.getName(lastUserId)));
    surnamelTextField->setText(QString::fromStdString(user.getSurname(lastUserId)));
    emailTextField->setText(QString::fromStdString(user.getEmail(lastUserId)));
    phoneTextField->setText(QString::fromStdString(user.getPhone(lastUserId)));
}

void MyRegistrationViewController::viewWillAppear(bool) {
    // Hidden on every appearance, so it disappears again when the user comes back from the privacy
    // policy, which shows it.
    if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
}

void MyRegistrationViewController::viewDidDisappear(bool) {
    // Any HUD still up is removed at once when the screen leaves, so it does not linger over the
    // next one.
    hideHUDWithDuration(0);
}

QString MyRegistrationViewController::validationMessage() const {
    // Checked in this order: name, surname, e-mail, password, phone; the first failing field gives
    // the only message.
    for (const auto& [field, rule] : {std::pair{nameTextField, &MyProfileFieldRule::name},
                                      std::pair{surnamelTextField, &MyProfileFieldRule::surname}})
        if (QString error = rule->errorFor(field->text(), true); !error.isEmpty()) return error;
    if (!isPlausibleEmailAddress(emailTextField->text()))
        return MyTexts::text("strlocRegistrationEmailError");
    const auto passwordLength = pwdTextField->text().size();
    if (passwordLength < kPasswordMinLength || passwordLength > kPasswordMaxLength)
        return MyTexts::text("strlocLoginPasswordInvalid").arg(kPasswordMinLength).arg(kPasswordMaxLength);
    // signingUp is true here, so an empty phone is refused (size 0 < 3) although the profile may
    // later drop it.
    return MyProfileFieldRule::phone.errorFor(phoneTextField->text(), true);
}

void MyRegistrationViewController::registerButtonPressed() {
    // A tap while a request is running is ignored; the flag is set in registrationStep2 and
    // cleared only when the request ends.
    if (registering_) return;
    const QString message = validationMessage();
    if (!message.isEmpty()) {
        alertWithTitle(MyTexts::text("strlocAlertErrorTitle"), message);
        return;
    }
    hideKeyboard();
    showHUD();
    registrationStep2();
}

void MyRegistrationViewController::registrationStep2() {
    registering_ = true;
    QPointer<MyRegistrationViewController> self(this);
    MyApp::loginManager().registerNewUser(
        nameTextField->text().toStdString(), surnamelTextField->text().toStdString(),
        emailTextField->text().toStdString(), pwdTextField->text().toStdString(),
        phoneTextField->text().toStdString(),
        [self](std::optional<std::string> userId, MyOptionalError error) {
            // If the screen is gone when the reply comes, nothing is shown or reset.
            if (!self) return;
            if (!userId) {
                self->registering_ = false;
                self->hideHUD();
                alertWithTitle(MyTexts::text("strlocAlertErrorTitle"),
                               MyTexts::text(registrationErrorMessageKey(error ? error->code : 0)));
                return;
            }
            self->loginSuccess();
        });
}

void MyRegistrationViewController::loginSuccess() {
    QPointer<MyRegistrationViewController> self(this);
    MyLoginViewController::finishSignIn(this, routes_, [self](bool dismissed) {
        // The flag is cleared once sign-in finishes either way; the success alert appears only if
        // the login stack was dismissed.
        if (self) self->registering_ = false;
        // Shown once the login stack is gone, over the screen the user lands on.
        if (dismissed) alertWithTitle(QString(), MyTexts::text("strlocRegistrationSuccess"));
    });
}

void MyRegistrationViewController::alreadyHaveAccount() {
    // Pops this screen, back to whatever pushed it.
    if (auto* navigation = navigationController()) navigation->popViewController(true);
}

void MyRegistrationViewController::onClick_PrivacyPolicy() {
    if (auto* navigation = navigationController())
        navigation->pushViewController(new MyPrivacyPolicyViewController(), true);
}

void MyRegistrationViewController::hideKeyboard() {
    for (auto* field : {nameTextField, surnamelTextField, emailTextField, pwdTextField, phoneTextField})
        field->resignFirstResponder();
}

const char* MyRegistrationViewController::registrationErrorMessageKey(long code) {
    switch (code) {
        case kAuthErrorEmailAlreadyInUse:
            return "strlocRegistrationError_EmailAlreadyInUse";
        case kAuthErrorWeakPassword:
        // A wrong-password reply also gets the weak-password message.
        case kAuthErrorWrongPassword:
            return "strlocRegistrationError_WeakPassword";
        case kAuthErrorInvalidEmail:
        case kAuthErrorMissingEmail:
            return "strlocRegistrationError_EmailNotValid";
        // Every other code, 0 included, is reported as a connection problem.
        default:
            return "strlocErrorConnection";
    }
}

}  // namespace curavia
