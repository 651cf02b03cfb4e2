#pragma once

#include <vector>

#include "records/MyCategory.h"
#include "records/MyProduct.h"
#include "screens/catalogue/MyCatalogueUi.h"
#include "ui/MyImageView.h"
#include "ui/MyLabel.h"
#include "ui/MyTableView.h"
#include "ui/MyViewController.h"

namespace curavia {

// The root of the products tab: every product under the coloured header of each of its categories.
class MyProductsViewController : public MyViewController,
                                 public MyCatalogueScreen,
                                 public MyTableViewDataSource,
                                 public MyTableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(curavia::MyTableView* tableView MEMBER tableView CONSTANT)

  public:
    explicit MyProductsViewController(QObject* parent = nullptr);
    ~MyProductsViewController() override;

    MyTableView* tableView = new MyTableView(this);
    std::vector<MyCategory> allCat;
    std::vector<std::vector<MyProduct>> toShow;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void reloadData();
    void openWebSite();

    int numberOfSections(MyTableView*) override { return int(allCat.size()); }
    int numberOfRows(MyTableView*, int section) override;
    MyTableViewCell* cellForRow(MyTableView* tableView, const MyIndexPath& indexPath) override;
    double heightForRow(MyTableView*, const MyIndexPath&) override { return 80; }
    double heightForHeader(MyTableView*, int) override { return 50; }
    MyView* viewForHeader(MyTableView*, int section) override;
    void didSelectRow(MyTableView*, const MyIndexPath& indexPath) override;
};

class MyProductTableViewCell : public MyTableViewCell {
    Q_OBJECT
    Q_PROPERTY(curavia::MyImageView* iconImage MEMBER iconImage CONSTANT)
    Q_PROPERTY(curavia::MyLabel* nameLabel MEMBER nameLabel CONSTANT)
    Q_PROPERTY(curavia::MyLabel* typeLabel MEMBER typeLabel CONSTANT)

  public:
    explicit MyProductTableViewCell(QObject* parent = nullptr);
    MyImageView* iconImage = new MyImageView(this);
    MyLabel* nameLabel = new MyLabel(this);
    MyLabel* typeLabel = new MyLabel(this);

    void setProduct(const MyProduct& product);
};

}  // namespace curavia
