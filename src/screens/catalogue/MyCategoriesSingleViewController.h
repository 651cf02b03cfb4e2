#pragma once

#include <optional>
#include <vector>

#include "core/MyNotificationCenter.h"
#include "records/MyCategory.h"
#include "screens/catalogue/MyCatalogueUi.h"
#include "ui/MyButton.h"
#include "ui/MyImageView.h"
#include "ui/MyLabel.h"
#include "ui/MyTableView.h"
#include "ui/MyViewController.h"

namespace curavia {

// The root of the categories tab: every pathology as a coloured tile, in name order.
class MyCategoriesSingleViewController : public MyViewController,
                                         public MyCatalogueScreen,
                                         public MyTableViewDataSource,
                                         public MyTableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(curavia::MyTableView* tableView MEMBER tableView CONSTANT)

  public:
    explicit MyCategoriesSingleViewController(QObject* parent = nullptr);
    ~MyCategoriesSingleViewController() override;

    MyTableView* tableView = new MyTableView(this);
    std::vector<MyCategory> toShow;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void reloadData();
    void openWebSite();

    int numberOfSections(MyTableView*) override { return int(toShow.size()); }
    int numberOfRows(MyTableView*, int) override { return 1; }
    MyTableViewCell* cellForRow(MyTableView* tableView, const MyIndexPath& indexPath) override;
    double heightForRow(MyTableView*, const MyIndexPath&) override { return 140; }

  private:
    // Changes from the cloud (another device) reload what is shown.
    MyNotificationCenter::Observation userDataChanged_;
};

// One tile: the category's colour, icon, name and favourite mark.
class MyCategoryTableViewCell : public MyTableViewCell {
    Q_OBJECT
    Q_PROPERTY(curavia::MyView* cat_container MEMBER cat_container CONSTANT)
    Q_PROPERTY(curavia::MyView* cat_background MEMBER cat_background CONSTANT)
    Q_PROPERTY(curavia::MyImageView* cat_icon MEMBER cat_icon CONSTANT)
    Q_PROPERTY(curavia::MyButton* cat_favNO MEMBER cat_favNO CONSTANT)
    Q_PROPERTY(curavia::MyButton* cat_favOK MEMBER cat_favOK CONSTANT)
    Q_PROPERTY(curavia::MyLabel* cat_title MEMBER cat_title CONSTANT)

  public:
    explicit MyCategoryTableViewCell(QObject* parent = nullptr);

    MyView* cat_container = new MyView(this);
    MyView* cat_background = new MyView(this);
    MyImageView* cat_icon = new MyImageView(this);
    MyButton* cat_favNO = new MyButton(this);
    MyButton* cat_favOK = new MyButton(this);
    MyLabel* cat_title = new MyLabel(this);

    std::optional<MyCategory> category;
    QPointer<MyViewController> vc;

    void setCategory(const std::optional<MyCategory>& category, MyViewController* vc);
    void refresh();
    void onClick_cat_fav();
    void onClick_cat();
};

}  // namespace curavia
