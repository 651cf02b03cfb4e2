#pragma once

#include <memory>
#include <vector>

#include "core/MyNotificationCenter.h"
#include "therapy/MyTherapyManager.h"
#include "ui/MyButton.h"
#include "ui/MyLabel.h"
#include "ui/MyTableView.h"
#include "ui/MyViewController.h"

namespace curavia {

// The therapies tab: three summary figures over the live therapies (how many, overall adherence,
// due intakes not taken) above one card per therapy, latest end first. Therapies changed by the
// cloud (another device) show at once: a loaded list reloads.
class MyTherapiesViewController : public MyViewController,
                                  public MyTableViewDataSource,
                                  public MyTableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(curavia::MyTableView* tableView MEMBER tableView CONSTANT)
    Q_PROPERTY(curavia::MyButton* btnCreaTerapia MEMBER btnCreaTerapia CONSTANT)
    Q_PROPERTY(curavia::MyView* containerNoElements MEMBER containerNoElements CONSTANT)
    Q_PROPERTY(curavia::MyLabel* noElementsLabel MEMBER noElementsLabel CONSTANT)
    Q_PROPERTY(curavia::MyView* result01_container MEMBER result01_container CONSTANT)
    Q_PROPERTY(curavia::MyView* result02_container MEMBER result02_container CONSTANT)
    Q_PROPERTY(curavia::MyView* result03_container MEMBER result03_container CONSTANT)
    Q_PROPERTY(curavia::MyLabel* result01_value MEMBER result01_value CONSTANT)
    Q_PROPERTY(curavia::MyLabel* result02_value MEMBER result02_value CONSTANT)
    Q_PROPERTY(curavia::MyLabel* result03_value MEMBER result03_value CONSTANT)
    Q_PROPERTY(curavia::MyLabel* result01_Label MEMBER result01_Label CONSTANT)
    Q_PROPERTY(curavia::MyLabel* result02_Label MEMBER result02_Label CONSTANT)
    Q_PROPERTY(curavia::MyLabel* result03_Label MEMBER result03_Label CONSTANT)

  public:
    // The association's site, opened by the logo.

    explicit MyTherapiesViewController(QObject* parent = nullptr);
    ~MyTherapiesViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void openWebSite();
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

    MyTableView* tableView = new MyTableView(this);
    MyButton* btnCreaTerapia = new MyButton(this);
    MyView* containerNoElements = new MyView(this);
    MyLabel* noElementsLabel = new MyLabel(this);
    MyView* result01_container = new MyView(this);
    MyView* result02_container = new MyView(this);
    MyView* result03_container = new MyView(this);
    MyLabel* result01_value = new MyLabel(this);
    MyLabel* result02_value = new MyLabel(this);
    MyLabel* result03_value = new MyLabel(this);
    MyLabel* result01_Label = new MyLabel(this);
    MyLabel* result02_Label = new MyLabel(this);
    MyLabel* result03_Label = new MyLabel(this);

  private:
    void styleResultBoxes();
    std::vector<std::shared_ptr<MyTherapies>> toShow_;
    std::vector<MyTherapyFigures> figures_;  // one per item of toShow_
    // Changes from the cloud (another device) reload what is shown.
    MyNotificationCenter::Observation userDataChanged_;
};

}  // namespace curavia
