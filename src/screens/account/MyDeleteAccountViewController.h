#pragma once

#include <QString>

#include "ui/MyButton.h"
#include "ui/MyLabel.h"
#include "ui/MyTextField.h"
#include "ui/MyViewController.h"

namespace curavia {

// The confirmation of "Delete my account", pushed from the profile: it says what goes and asks for
// the password again, which only signs the account in once more before the deletion. A wrong
// password deletes nothing and says so; a cloud that cannot be reached deletes nothing and asks the
// patient to try again; a finished deletion signs out, and the login screen comes back.
class MyDeleteAccountViewController : public MyViewController {
    Q_OBJECT
    Q_PROPERTY(curavia::MyLabel* titleLabel MEMBER titleLabel CONSTANT)
    Q_PROPERTY(curavia::MyLabel* messageLabel MEMBER messageLabel CONSTANT)
    Q_PROPERTY(curavia::MyLabel* pwdLabel MEMBER pwdLabel CONSTANT)
    Q_PROPERTY(curavia::MyTextField* pwdTextField MEMBER pwdTextField CONSTANT)
    Q_PROPERTY(curavia::MyButton* deleteButton MEMBER deleteButton CONSTANT)

  public:
    explicit MyDeleteAccountViewController(QObject* parent = nullptr);

    MyLabel* titleLabel = new MyLabel(this);
    MyLabel* messageLabel = new MyLabel(this);
    MyLabel* pwdLabel = new MyLabel(this);
    MyTextField* pwdTextField = new MyTextField(this);
    MyButton* deleteButton = new MyButton(this);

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
