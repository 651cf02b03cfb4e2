/*
 * Declares the products list screen and its row cell. The controller's public vectors are the
 * state its table callbacks read: sections come from allCat, rows from toShow. Row and header
 * heights are fixed constants.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <vector>

#include "records/MyCategory.h"
#include "records/MyProduct.h"
#include "screens/catalogue/MyCatalogueUi.h"
#include "ui/MyImageView.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyTableView.h"
#include "ui/MyViewController.h"

namespace curavia {

// The root of the products tab: every product under the coloured header of each of its categories.
class MyProductsViewController : public curavia::MyViewController,
                                 public curavia::MyCatalogueScreen,
                                 public curavia::MyTableViewDataSource,
                                 public curavia::MyTableViewDelegate {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyTableView, tableView)

  public:
    explicit MyProductsViewController(QObject* parent = nullptr);
    ~MyProductsViewController() override;

    // Categories in display order, after the sort done in reloadData.
    std::vector<MyCategory> allCat;
    // The products of allCat[i] sit at index i; reloadData rebuilds both vectors together, so
    // their sizes match after it runs.
    std::vector<std::vector<MyProduct>> toShow;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void reloadData();
    void openWebSite();

    // Sections are counted from allCat while rows are read from toShow; the two agree only because
    // they are filled together.
    int numberOfSections(MyTableView*) override { return int(allCat.size()); }
    int numberOfRows(MyTableView*, int section) override;
    MyTableViewCell* cellForRow(MyTableView* tableView, const MyIndexPath& indexPath) override;
    // Same 80 as the row height set in viewDidLoad.
    double heightForRow(MyTableView*, const MyIndexPath&) override { return 80; }
    // Same 50 as the height of the header view built in viewForHeader.
    double heightForHeader(MyTableView*, int) override { return 50; }
    MyView* viewForHeader(MyTableView*, int section) override;
    void didSelectRow(MyTableView*, const MyIndexPath& indexPath) override;
};

class MyProductTableViewCell : public curavia::MyTableViewCell {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyImageView, iconImage)
    MY_OUTLET(MyLabel, nameLabel)
    MY_OUTLET(MyLabel, typeLabel)

  public:
    explicit MyProductTableViewCell(QObject* parent = nullptr);

    void setProduct(const MyProduct& product);
};

}  // namespace curavia
