#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "ui/MyButton.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyTextField.h"
#include "ui/MyViewController.h"

namespace curavia {

// The confirmation of "Delete my account", pushed from the profile: it says what goes and asks for
// the password again, which only signs the account in once more before the deletion. A wrong
// password deletes nothing and says so; a cloud that cannot be reached deletes nothing and asks the
// patient to try again; a finished deletion signs out, and the login screen comes back.
class MyDeleteAccountViewController : public curavia::MyViewController {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyLabel, titleLabel)
    MY_OUTLET(MyLabel, messageLabel)
    MY_OUTLET(MyLabel, pwdLabel)
    MY_OUTLET(MyTextField, pwdTextField)
    MY_OUTLET(MyButton, deleteButton)

  public:
    explicit MyDeleteAccountViewController(QObject* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void deleteButtonPressed();

    // The alert message key of a deletion that failed, by the error's domain and code.
    static const char* deletionErrorMessageKey(const MyError& error);

  private:
    bool deleting_ = false;
};

}  // namespace curavia
