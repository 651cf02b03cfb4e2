#pragma once

#include <QtQml/qqmlregistration.h>
#include <functional>
#include <vector>

#include "records/MyCategory.h"
#include "records/MyProduct.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyTableView.h"
#include "ui/MyViewController.h"

namespace curavia {

// Picks a product of the catalogue for a therapy: one section per category, its products as
// rows. A tap hands the product to savedPressed and goes back.
class MtProductChooserViewController : public curavia::MyViewController,
                                       public curavia::MyTableViewDataSource,
                                       public curavia::MyTableViewDelegate {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyTableView, tableView)
    // Shown when the catalogue has no product to choose.
    MY_OUTLET(MyLabel, noElementsLabel)

  public:
    explicit MtProductChooserViewController(QObject* parent = nullptr);
    ~MtProductChooserViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void reloadData();

    std::function<void(const MyProduct&)> savedPressed;

    int numberOfSections(MyTableView*) override { return int(sections_.size()); }
    int numberOfRows(MyTableView*, int section) override;
    MyTableViewCell* cellForRow(MyTableView* tableView, const MyIndexPath& indexPath) override;
    double heightForRow(MyTableView*, const MyIndexPath&) override { return 80; }
    double heightForHeader(MyTableView*, int) override { return 50; }
    double heightForFooter(MyTableView*, int) override { return 0; }
    MyView* viewForHeader(MyTableView* tableView, int section) override;
    void didSelectRow(MyTableView* tableView, const MyIndexPath& indexPath) override;

  private:
    struct Section {
        MyCategory category;
        std::vector<MyProduct> products;
    };
    const MyProduct* productAt(const MyIndexPath& indexPath) const;
    std::vector<Section> sections_;
};

}  // namespace curavia
