#pragma once

#include <QString>

#include "screens/account/MyAccountRoutes.h"
#include "ui/MyButton.h"
#include "ui/MyLabel.h"
#include "ui/MyTextField.h"
#include "ui/MyViewController.h"

namespace curavia {

// Creates an account: name, surname, e-mail, password and phone. Pushed by the login screen (at
// once on a device where nobody has signed in yet); on success the new user is signed in, the
// user's data is initialised and the whole login stack goes. Also opens the privacy policy.
class MyRegistrationViewController : public MyViewController {
    Q_OBJECT
    Q_PROPERTY(curavia::MyView* scrollView MEMBER scrollView CONSTANT)
    Q_PROPERTY(curavia::MyLabel* titleLabel MEMBER titleLabel CONSTANT)
    Q_PROPERTY(curavia::MyTextField* nameTextField MEMBER nameTextField CONSTANT)
    Q_PROPERTY(curavia::MyTextField* surnamelTextField MEMBER surnamelTextField CONSTANT)
    Q_PROPERTY(curavia::MyTextField* emailTextField MEMBER emailTextField CONSTANT)
    Q_PROPERTY(curavia::MyTextField* pwdTextField MEMBER pwdTextField CONSTANT)
    Q_PROPERTY(curavia::MyTextField* phoneTextField MEMBER phoneTextField CONSTANT)
    Q_PROPERTY(curavia::MyLabel* nameLabel MEMBER nameLabel CONSTANT)
    Q_PROPERTY(curavia::MyLabel* surnameLabel MEMBER surnameLabel CONSTANT)
    Q_PROPERTY(curavia::MyLabel* emailLabel MEMBER emailLabel CONSTANT)
    Q_PROPERTY(curavia::MyLabel* pwdLabel MEMBER pwdLabel CONSTANT)
    Q_PROPERTY(curavia::MyLabel* phoneLabel MEMBER phoneLabel CONSTANT)
    Q_PROPERTY(curavia::MyButton* registrationButton MEMBER registrationButton CONSTANT)
    Q_PROPERTY(curavia::MyButton* alreadyHaveAccountButton MEMBER alreadyHaveAccountButton CONSTANT)
    Q_PROPERTY(curavia::MyButton* privacyPolicyButton MEMBER privacyPolicyButton CONSTANT)

  public:
    static constexpr int kPasswordMinLength = 6;
    static constexpr int kPasswordMaxLength = 15;

    explicit MyRegistrationViewController(QObject* parent = nullptr);
    void setRoutes(MyAccountRoutes routes) { routes_ = std::move(routes); }

    MyView* scrollView = new MyView(this);
    MyLabel* titleLabel = new MyLabel(this);
    MyTextField* nameTextField = new MyTextField(this);
    MyTextField* surnamelTextField = new MyTextField(this);
    MyTextField* emailTextField = new MyTextField(this);
    MyTextField* pwdTextField = new MyTextField(this);
    MyTextField* phoneTextField = new MyTextField(this);
    MyLabel* nameLabel = new MyLabel(this);
    MyLabel* surnameLabel = new MyLabel(this);
    MyLabel* emailLabel = new MyLabel(this);
    MyLabel* pwdLabel = new MyLabel(this);
    MyLabel* phoneLabel = new MyLabel(this);
    MyButton* registrationButton = new MyButton(this);
    MyButton* alreadyHaveAccountButton = new MyButton(this);
    MyButton* privacyPolicyButton = new MyButton(this);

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
