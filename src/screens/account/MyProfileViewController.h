#pragma once

#include <QtQml/qqmlregistration.h>

#include "core/MyNotificationCenter.h"
#include "screens/account/MyAccountRoutes.h"
#include "ui/MyButton.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MySwitch.h"
#include "ui/MyTableView.h"
#include "ui/MyViewController.h"

namespace curavia {

class MyAlertController;

// The profile tab: the signed-in user's name, surname, phone and e-mail from the stored
// credentials. The first three open the text entry; each saved edit is stored on the device and
// uploaded to the cloud profile. "Text size" offers normal, large and extra large, applied to the
// whole app at once and kept on the device. "Logout" signs out once confirmed; the logo opens the
// association's site; "Delete my account" opens its confirmation. "Recent notices" shows the banner's last
// ones again.
class MyProfileViewController : public curavia::MyViewController,
                                public curavia::MyTableViewDataSource,
                                public curavia::MyTableViewDelegate {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyTableView, tableView)
    MY_OUTLET(MyButton, adminButton)
    // "Report for my doctor and my data": the patient's data screen.
    MY_OUTLET(MyButton, patientDataButton)
    MY_OUTLET(MyButton, deleteAccountButton)
    // "Remind me again until I answer": the nudge of unanswered reminders, kept per user.
    MY_OUTLET(MyLabel, nudgeLabel)
    MY_OUTLET(MySwitch, nudgeSwitch)

  public:
    static constexpr const char* kCellIdentifier = "cellAutoIdentifier";
    enum Section {
        SectionName,
        SectionSurname,
        SectionPhone,
        SectionEmail,
        SectionTextSize,
        SectionNotices,
        SectionCount
    };

    explicit MyProfileViewController(QObject* parent = nullptr);
    ~MyProfileViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void reloadData() { tableView->reloadData(); }
    void setRoutes(MyAccountRoutes routes) { routes_ = std::move(routes); }

    // Asks whether to sign out; its destructive action signs out.
    MyAlertController* onClick_Logout();
    void onClick_Nudge();
    void onClick_Admin();
    void onClick_PatientData();
    // The last notices of the banner (reminders, codes), newest first, in an alert: a banner
    // dismissed too soon can be read again.
    MyAlertController* showRecentNotices();
    // Opens the confirmation that deletes the account.
    void onClick_DeleteAccount();

    int numberOfSections(MyTableView*) override { return SectionCount; }
    int numberOfRows(MyTableView*, int section) override;
    QString titleForHeader(MyTableView*, int section) override;
    QString titleForFooter(MyTableView*, int) override { return QString(); }
    MyTableViewCell* cellForRow(MyTableView* tableView, const MyIndexPath& indexPath) override;
    void didSelectRow(MyTableView* tableView, const MyIndexPath& indexPath) override;
    double heightForRow(MyTableView*, const MyIndexPath&) override { return MyTableView::automaticDimension; }

  private:
    void setUpBars();
    std::string userId() const;

    MyAccountRoutes routes_;
    // Changes from the cloud (another device) reload what is shown.
    MyNotificationCenter::Observation userDataChanged_;
};

}  // namespace curavia
