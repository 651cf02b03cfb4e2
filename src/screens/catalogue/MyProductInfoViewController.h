/*
 * Declares the screen for one product and the three cell kinds its table uses. The controller
 * keeps its own copy of the product and serves as both data source and delegate of its table. The
 * table has a fixed set of sections: image, description and information entries. The image and
 * description cells are filled from the whole product. Each information cell is filled from one
 * entry plus a flag saying whether that entry is expanded.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <vector>

#include "core/MyNotificationCenter.h"
#include "records/MyProduct.h"
#include "screens/catalogue/MyCatalogueUi.h"
#include "ui/MyButton.h"
#include "ui/MyImageView.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyTableView.h"
#include "ui/MyViewController.h"

namespace curavia {

// One product: picture, texts, information entries that open and close in place, the button that
// starts a therapy with it and the favourite mark.
class MyProductInfoViewController : public curavia::MyViewController,
                                    public curavia::MyCatalogueScreen,
                                    public curavia::MyTableViewDataSource,
                                    public curavia::MyTableViewDelegate {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyTableView, tableView)
    MY_OUTLET(MyButton, btnAttivaTerapia)

  public:
    // SectionCount is the last enumerator, so its value equals the number of real sections above
    // it; numberOfSections returns it.
    enum Section { SectionImage, SectionDesc, SectionInfos, SectionCount };

    // The product is taken by reference but copied into the const member, so the screen does not
    // depend on the caller's object afterwards.
    explicit MyProductInfoViewController(const MyProduct& product, QObject* parent = nullptr);
    ~MyProductInfoViewController() override;

    // Being const, this copy cannot change, so pointers held in infosEnlarged to its entries stay
    // valid for the whole life of the screen.
    const MyProduct product;
    // The open entries: elements of `product`, by identity.
    std::vector<const MyProductInfo*> infosEnlarged;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setFavoriteMenuIcon();
    void onClick_Favorite();
    void onClick_OpenTerapia();
    bool isEnlarged(const MyProductInfo* info) const;
    void reloadData();

    int numberOfSections(MyTableView*) override { return SectionCount; }
    int numberOfRows(MyTableView*, int section) override;
    MyTableViewCell* cellForRow(MyTableView* tableView, const MyIndexPath& indexPath) override;
    double heightForRow(MyTableView*, const MyIndexPath& indexPath) override;
    void didSelectRow(MyTableView*, const MyIndexPath& indexPath) override;

  private:
    // Changes from the cloud (another device) reload what is shown.
    MyNotificationCenter::Observation userDataChanged_;
};

class MyProductInfoImageTableViewCell : public curavia::MyTableViewCell {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyImageView, iconImage)

  public:
    explicit MyProductInfoImageTableViewCell(QObject* parent = nullptr);
    void setProduct(const MyProduct& product);
};

class MyProductInfoDescTableViewCell : public curavia::MyTableViewCell {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyLabel, productName)
    MY_OUTLET(MyLabel, productType)
    MY_OUTLET(MyLabel, productDesc)
    MY_OUTLET(MyLabel, productDescPackage)

  public:
    explicit MyProductInfoDescTableViewCell(QObject* parent = nullptr);
    void setProduct(const MyProduct& product);
};

class MyProductInfoInfosTableViewCell : public curavia::MyTableViewCell {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyLabel, titleLabel)
    MY_OUTLET(MyImageView, plusImage)
    MY_OUTLET(MyImageView, minusImage)
    MY_OUTLET(MyLabel, descLabel)

  public:
    explicit MyProductInfoInfosTableViewCell(QObject* parent = nullptr);
    // expanded is passed in by the caller; the cell does not look up the open entries itself.
    void setInfo(const MyProductInfo& info, bool expanded);
};

}  // namespace curavia
