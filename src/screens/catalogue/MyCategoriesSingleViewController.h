/*
 * Declares the categories tab controller and the tile row it fills. The controller is the data
 * source and delegate of its own table, and a catalogue screen that passes its routes on. It owns
 * the sorted list the table reads, while each tile holds its own copy of one category and a
 * guarded pointer to the controller.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

#include "core/MyNotificationCenter.h"
#include "records/MyCategory.h"
#include "screens/catalogue/MyCatalogueUi.h"
#include "ui/MyButton.h"
#include "ui/MyImageView.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyTableView.h"
#include "ui/MyViewController.h"

namespace curavia {

// The root of the categories tab: every pathology as a coloured tile, in name order.
class MyCategoriesSingleViewController : public curavia::MyViewController,
                                         public curavia::MyCatalogueScreen,
                                         public curavia::MyTableViewDataSource,
                                         public curavia::MyTableViewDelegate {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyTableView, tableView)

  public:
    explicit MyCategoriesSingleViewController(QObject* parent = nullptr);
    ~MyCategoriesSingleViewController() override;

    std::vector<MyCategory> toShow;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void reloadData();
    void openWebSite();

    // One section per category with one row each, so a tile's category is found by its section.
    int numberOfSections(MyTableView*) override { return int(toShow.size()); }
    int numberOfRows(MyTableView*, int) override { return 1; }
    MyTableViewCell* cellForRow(MyTableView* tableView, const MyIndexPath& indexPath) override;
    // Fixed at 140, the same as the row height set in viewDidLoad.
    double heightForRow(MyTableView*, const MyIndexPath&) override { return 140; }

  private:
    // Changes from the cloud (another device) reload what is shown.
    MyNotificationCenter::Observation userDataChanged_;
};

// One tile: the category's colour, icon, name and favourite mark.
class MyCategoryTableViewCell : public curavia::MyTableViewCell {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyView, cat_container)
    MY_OUTLET(MyView, cat_background)
    MY_OUTLET(MyImageView, cat_icon)
    MY_OUTLET(MyButton, cat_favNO)
    MY_OUTLET(MyButton, cat_favOK)
    MY_OUTLET(MyLabel, cat_title)

  public:
    explicit MyCategoryTableViewCell(QObject* parent = nullptr);

    // Empty means the tile shows nothing and its taps do nothing.
    std::optional<MyCategory> category;
    // Becomes nullptr if the host is destroyed, and then a tap on the tile opens nothing.
    QPointer<MyViewController> vc;

    void setCategory(const std::optional<MyCategory>& category, MyViewController* vc);
    void refresh();
    void onClick_cat_fav();
    void onClick_cat();
};

}  // namespace curavia
