#pragma once

#include <QPointer>
#include <vector>

#include "core/MyNotificationCenter.h"
#include "records/MyCategory.h"
#include "records/MyProduct.h"
#include "screens/catalogue/MyCatalogueUi.h"
#include "ui/MyCarousel.h"
#include "ui/MyImageView.h"
#include "ui/MyLabel.h"
#include "ui/MyTableView.h"
#include "ui/MyTextView.h"
#include "ui/MyViewController.h"

namespace curavia {

// One pathology, painted in its colour: title, tool buttons, the expandable description, the
// strip of information cards and the strip of its products.
class MyCategoryDetailsViewController : public MyViewController,
                                        public MyCatalogueScreen,
                                        public MyTableViewDataSource,
                                        public MyTableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(curavia::MyTableView* tableView MEMBER tableView CONSTANT)

  public:
    enum Row { RowTitle, RowTools, RowDesc, RowInfos, RowProducts, RowCount };

    explicit MyCategoryDetailsViewController(const MyCategory& category, QObject* parent = nullptr);
    ~MyCategoryDetailsViewController() override;

    MyTableView* tableView = new MyTableView(this);
    const MyCategory category;
    bool descExpanded = false;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setFavoriteMenuIcon();
    void onClick_Favorite();
    void onClick_CloseExpand_Description();
    void reloadData();

    int numberOfRows(MyTableView*, int) override { return RowCount; }
    MyTableViewCell* cellForRow(MyTableView* tableView, const MyIndexPath& indexPath) override;
    double heightForRow(MyTableView* tableView, const MyIndexPath& indexPath) override;

  private:
    // Changes from the cloud (another device) reload what is shown.
    MyNotificationCenter::Observation userDataChanged_;
};

class MyCategoryTitleTableViewCell : public MyTableViewCell {
    Q_OBJECT
    Q_PROPERTY(curavia::MyImageView* iconCategory MEMBER iconCategory CONSTANT)
    Q_PROPERTY(curavia::MyLabel* titleCategory MEMBER titleCategory CONSTANT)
    Q_PROPERTY(curavia::MyView* container MEMBER container CONSTANT)

  public:
    explicit MyCategoryTitleTableViewCell(QObject* parent = nullptr);
    MyImageView* iconCategory = new MyImageView(this);
    MyLabel* titleCategory = new MyLabel(this);
    MyView* container = new MyView(this);

    void setCategory(const MyCategory& category);
};

class MyCategoryToolsTableViewCell : public MyTableViewCell {
    Q_OBJECT
    Q_PROPERTY(curavia::MyView* container MEMBER container CONSTANT)
    Q_PROPERTY(curavia::MyView* btnTerapiaContainer MEMBER btnTerapiaContainer CONSTANT)
    Q_PROPERTY(curavia::MyLabel* btnTerapiaLabel MEMBER btnTerapiaLabel CONSTANT)
    Q_PROPERTY(curavia::MyView* btnEpisodesContainer MEMBER btnEpisodesContainer CONSTANT)
    Q_PROPERTY(curavia::MyLabel* btnEpisodesLabel MEMBER btnEpisodesLabel CONSTANT)

  public:
    explicit MyCategoryToolsTableViewCell(QObject* parent = nullptr);
    MyView* container = new MyView(this);
    MyView* btnTerapiaContainer = new MyView(this);
    MyLabel* btnTerapiaLabel = new MyLabel(this);
    MyView* btnEpisodesContainer = new MyView(this);
    MyLabel* btnEpisodesLabel = new MyLabel(this);

    std::optional<MyCategory> category;
    QPointer<MyViewController> vc;

    void setCategory(const MyCategory& category, MyViewController* vc);
    void onClick_OpenTerapia();
    void onClick_OpenEpisodes();
};

class MyCategoryDescTableViewCell : public MyTableViewCell {
    Q_OBJECT
    Q_PROPERTY(curavia::MyView* container MEMBER container CONSTANT)
    Q_PROPERTY(curavia::MyLabel* whatsLabel MEMBER whatsLabel CONSTANT)
    Q_PROPERTY(curavia::MyTextView* descTextView MEMBER descTextView CONSTANT)
    Q_PROPERTY(curavia::MyView* btnView MEMBER btnView CONSTANT)
    Q_PROPERTY(curavia::MyLabel* btnText MEMBER btnText CONSTANT)

  public:
    explicit MyCategoryDescTableViewCell(QObject* parent = nullptr);
    MyView* container = new MyView(this);
    MyLabel* whatsLabel = new MyLabel(this);
    MyTextView* descTextView = new MyTextView(this);
    MyView* btnView = new MyView(this);
    MyLabel* btnText = new MyLabel(this);

    bool isExpanded = false;
    QPointer<MyCategoryDetailsViewController> vcDetails;

    void setCategory(const MyCategory& category, bool expanded, MyCategoryDetailsViewController* controller);
    void onClick_OpenClose();
};

// A strip of cards with a heading; the base of the strips of this room.
class MyCarouselTableViewCell : public MyTableViewCell,
                                public MyCarouselDataSource,
                                public MyCarouselDelegate {
    Q_OBJECT
    Q_PROPERTY(curavia::MyCarousel* myCarousel MEMBER myCarousel CONSTANT)
  public:
    explicit MyCarouselTableViewCell(QObject* parent = nullptr);
    ~MyCarouselTableViewCell() override;

    MyCarousel* myCarousel = new MyCarousel(this);
    QPointer<MyViewController> vc;

    double valueForOption(MyCarousel*, Option option, double defaultValue) override;
};

class MyCategoryInfosTableViewCell : public MyCarouselTableViewCell {
    Q_OBJECT
    Q_PROPERTY(curavia::MyLabel* titleLabel MEMBER titleLabel CONSTANT)

  public:
    explicit MyCategoryInfosTableViewCell(QObject* parent = nullptr);
    MyLabel* titleLabel = new MyLabel(this);

    std::optional<MyCategory> catergory;
    std::vector<MyCategoryInfo> objectsToShow;

    void setCategory(const MyCategory& category, MyViewController* vc);
    int numberOfItems(MyCarousel*) override { return int(objectsToShow.size()); }
    MyView* viewForItemAtIndex(MyCarousel* carousel, int index) override;
    void didSelectItemAtIndex(MyCarousel*, int index) override;
};

class MyCategoryProductsTableViewCell : public MyCarouselTableViewCell {
    Q_OBJECT
    Q_PROPERTY(curavia::MyLabel* titleLabel MEMBER titleLabel CONSTANT)

  public:
    explicit MyCategoryProductsTableViewCell(QObject* parent = nullptr);
    MyLabel* titleLabel = new MyLabel(this);

    std::vector<MyProduct> products;
    std::vector<MyProduct> objectsToShow;

    void setProducts(const std::vector<MyProduct>& products, MyViewController* vc);
    int numberOfItems(MyCarousel*) override { return int(objectsToShow.size()); }
    MyView* viewForItemAtIndex(MyCarousel* carousel, int index) override;
    void didSelectItemAtIndex(MyCarousel*, int index) override;
};

// One information sheet of a category.
class MyCategoryInfoViewController : public MyViewController {
    Q_OBJECT
    Q_PROPERTY(curavia::MyLabel* titleLabel MEMBER titleLabel CONSTANT)
    Q_PROPERTY(curavia::MyTextView* descTextView MEMBER descTextView CONSTANT)

  public:
    MyCategoryInfoViewController(const MyCategory& category, const MyCategoryInfo& info,
                                 QObject* parent = nullptr);
    MyLabel* titleLabel = new MyLabel(this);
    MyTextView* descTextView = new MyTextView(this);

    const MyCategory category;
    const MyCategoryInfo info;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};

}  // namespace curavia
