#pragma once

#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

#include "core/MyNotificationCenter.h"
#include "therapy/MyTherapyManager.h"
#include "ui/MyButton.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyTableView.h"
#include "ui/MyViewController.h"

namespace curavia {

// The therapies tab: three summary figures over the live therapies (how many, overall adherence,
// due intakes not taken) above one card per therapy, latest end first. Therapies changed by the
// cloud (another device) show at once: a loaded list reloads.
class MyTherapiesViewController : public curavia::MyViewController,
                                  public curavia::MyTableViewDataSource,
                                  public curavia::MyTableViewDelegate {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyTableView, tableView)
    MY_OUTLET(MyButton, btnCreaTerapia)
    MY_OUTLET(MyView, containerNoElements)
    MY_OUTLET(MyLabel, noElementsLabel)
    MY_OUTLET(MyView, result01_container)
    MY_OUTLET(MyView, result02_container)
    MY_OUTLET(MyView, result03_container)
    MY_OUTLET(MyLabel, result01_value)
    MY_OUTLET(MyLabel, result02_value)
    MY_OUTLET(MyLabel, result03_value)
    MY_OUTLET(MyLabel, result01_Label)
    MY_OUTLET(MyLabel, result02_Label)
    MY_OUTLET(MyLabel, result03_Label)

  public:
    // The association's site, opened by the logo.

    explicit MyTherapiesViewController(QObject* parent = nullptr);
    ~MyTherapiesViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void onClick_OpenAddTherapy();
    // Reads the live therapies and each one's diary once, then the figures and the cards.
    void reloadData();
    // The three summary figures from the therapies read by the last reload.
    void refreshResults();

    const std::vector<std::shared_ptr<MyTherapies>>& toShow() const { return toShow_; }

    int numberOfSections(MyTableView*) override { return int(toShow_.size()); }
    int numberOfRows(MyTableView*, int) override { return 1; }
    MyTableViewCell* cellForRow(MyTableView* tableView, const MyIndexPath& indexPath) override;
    double heightForRow(MyTableView*, const MyIndexPath&) override { return 200; }
    double heightForHeader(MyTableView*, int) override { return 50; }
    double heightForFooter(MyTableView*, int) override { return 0; }
    void didSelectRow(MyTableView* tableView, const MyIndexPath& indexPath) override;

  private:
    void styleResultBoxes();
    std::vector<std::shared_ptr<MyTherapies>> toShow_;
    std::vector<MyTherapyFigures> figures_;  // one per item of toShow_
    // Changes from the cloud (another device) reload what is shown.
    MyNotificationCenter::Observation userDataChanged_;
};

}  // namespace curavia
