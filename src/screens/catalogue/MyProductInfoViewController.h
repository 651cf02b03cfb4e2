#pragma once

#include <vector>

#include "core/MyNotificationCenter.h"
#include "records/MyProduct.h"
#include "screens/catalogue/MyCatalogueUi.h"
#include "ui/MyButton.h"
#include "ui/MyImageView.h"
#include "ui/MyLabel.h"
#include "ui/MyTableView.h"
#include "ui/MyViewController.h"

namespace curavia {

// One product: picture, texts, information entries that open and close in place, the button that
// starts a therapy with it and the favourite mark.
class MyProductInfoViewController : public MyViewController,
                                    public MyCatalogueScreen,
                                    public MyTableViewDataSource,
                                    public MyTableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(curavia::MyTableView* tableView MEMBER tableView CONSTANT)
    Q_PROPERTY(curavia::MyButton* btnAttivaTerapia MEMBER btnAttivaTerapia CONSTANT)

  public:
    enum Section { SectionImage, SectionDesc, SectionInfos, SectionCount };

    explicit MyProductInfoViewController(const MyProduct& product, QObject* parent = nullptr);
    ~MyProductInfoViewController() override;

    MyTableView* tableView = new MyTableView(this);
    MyButton* btnAttivaTerapia = new MyButton(this);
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

class MyProductInfoImageTableViewCell : public MyTableViewCell {
    Q_OBJECT
    Q_PROPERTY(curavia::MyImageView* iconImage MEMBER iconImage CONSTANT)

  public:
    explicit MyProductInfoImageTableViewCell(QObject* parent = nullptr);
    MyImageView* iconImage = new MyImageView(this);
    void setProduct(const MyProduct& product);
};

class MyProductInfoDescTableViewCell : public MyTableViewCell {
    Q_OBJECT
    Q_PROPERTY(curavia::MyLabel* productName MEMBER productName CONSTANT)
    Q_PROPERTY(curavia::MyLabel* productType MEMBER productType CONSTANT)
    Q_PROPERTY(curavia::MyLabel* productDesc MEMBER productDesc CONSTANT)
    Q_PROPERTY(curavia::MyLabel* productDescPackage MEMBER productDescPackage CONSTANT)

  public:
    explicit MyProductInfoDescTableViewCell(QObject* parent = nullptr);
    MyLabel* productName = new MyLabel(this);
    MyLabel* productType = new MyLabel(this);
    MyLabel* productDesc = new MyLabel(this);
    MyLabel* productDescPackage = new MyLabel(this);
    void setProduct(const MyProduct& product);
};

class MyProductInfoInfosTableViewCell : public MyTableViewCell {
    Q_OBJECT
    Q_PROPERTY(curavia::MyLabel* titleLabel MEMBER titleLabel CONSTANT)
    Q_PROPERTY(curavia::MyImageView* plusImage MEMBER plusImage CONSTANT)
    Q_PROPERTY(curavia::MyImageView* minusImage MEMBER minusImage CONSTANT)
    Q_PROPERTY(curavia::MyLabel* descLabel MEMBER descLabel CONSTANT)

  public:
    explicit MyProductInfoInfosTableViewCell(QObject* parent = nullptr);
    MyLabel* titleLabel = new MyLabel(this);
    MyImageView* plusImage = new MyImageView(this);
    MyImageView* minusImage = new MyImageView(this);
    MyLabel* descLabel = new MyLabel(this);
    void setInfo(const MyProductInfo& info, bool expanded);
};

}  // namespace curavia
