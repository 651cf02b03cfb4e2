#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <optional>

#include "platform/MyAuthService.h"
#include "ui/MyButton.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyTextField.h"
#include "ui/MyViewController.h"

namespace curavia {

// Sets a new password with the one-use code of a reset. Pushed by the login screen once a reset was
// asked for (its message says where the code went: a notification of this device, a mail, or the
// console of a test service's operator), or when the user already has a code. A pasted reset link
// counts as its code. On success the stack goes back to the login screen, the account's address
// filled in.
class MyNewPasswordViewController : public curavia::MyViewController {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyLabel, titleLabel)
    MY_OUTLET(MyLabel, messageLabel)
    MY_OUTLET(MyLabel, codeLabel)
    MY_OUTLET(MyTextField, codeTextField)
    MY_OUTLET(MyLabel, pwdLabel)
    MY_OUTLET(MyTextField, pwdTextField)
    MY_OUTLET(MyLabel, repeatLabel)
    MY_OUTLET(MyTextField, repeatTextField)
    MY_OUTLET(MyButton, confirmButton)

  public:
    // `channel`: where the code of a reset just asked for went; absent when the user came with a code.
    explicit MyNewPasswordViewController(std::optional<MyPasswordResetChannel> channel = std::nullopt,
                                         QObject* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void confirmButtonPressed();
    void viewTapped() { hideKeyboard(); }
    void hideKeyboard();

    // The message key that says where the code went.
    static const char* messageKey(std::optional<MyPasswordResetChannel> channel);
    // The alert message of the first field that breaks its rule; empty when all are valid.
    QString validationMessage() const;
    // The message key of a refused reset, by the authentication service's error code.
    static const char* resetErrorMessageKey(long code);
    // The code of a typed or pasted text: the oobCode parameter of a reset link, else the text
    // without surrounding blanks.
    static QString codeFromText(const QString& text);

  private:
    std::optional<MyPasswordResetChannel> channel_;
    bool confirming_ = false;
};

}  // namespace curavia
