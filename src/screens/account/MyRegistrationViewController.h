#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "screens/account/MyAccountRoutes.h"
#include "ui/MyButton.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyTextField.h"
#include "ui/MyViewController.h"

namespace curavia {

// Creates an account: name, surname, e-mail, password and phone. Pushed by the login screen (at
// once on a device where nobody has signed in yet); on success the new user is signed in, the
// user's data is initialised and the whole login stack goes. Also opens the privacy policy.
class MyRegistrationViewController : public curavia::MyViewController {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyView, scrollView)
    MY_OUTLET(MyLabel, titleLabel)
    MY_OUTLET(MyTextField, nameTextField)
    MY_OUTLET(MyTextField, surnamelTextField)
    MY_OUTLET(MyTextField, emailTextField)
    MY_OUTLET(MyTextField, pwdTextField)
    MY_OUTLET(MyTextField, phoneTextField)
    MY_OUTLET(MyLabel, nameLabel)
    MY_OUTLET(MyLabel, surnameLabel)
    MY_OUTLET(MyLabel, emailLabel)
    MY_OUTLET(MyLabel, pwdLabel)
    MY_OUTLET(MyLabel, phoneLabel)
    MY_OUTLET(MyButton, registrationButton)
    MY_OUTLET(MyButton, alreadyHaveAccountButton)
    MY_OUTLET(MyButton, privacyPolicyButton)

  public:
    static constexpr int kPasswordMinLength = 6;
    static constexpr int kPasswordMaxLength = 15;

    explicit MyRegistrationViewController(QObject* parent = nullptr);
    void setRoutes(MyAccountRoutes routes) { routes_ = std::move(routes); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void registerButtonPressed();
    void alreadyHaveAccount();
    void onClick_PrivacyPolicy();
    void viewTapped() { hideKeyboard(); }
    void hideKeyboard();

    // The alert message of the first field that breaks its rule, in the order name, surname,
    // e-mail, password, phone; empty when all are valid.
    QString validationMessage() const;
    // The message key of a failed registration, by the authentication service's error code.
    static const char* registrationErrorMessageKey(long code);

  private:
    void registrationStep2();
    void loginSuccess();
    bool registering_ = false;
    MyAccountRoutes routes_;
};

}  // namespace curavia
