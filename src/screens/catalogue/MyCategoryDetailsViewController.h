/*
 * Declares the category details screen, its row cells and the information page. The controller
 * owns a const copy of the category and the descExpanded flag its cells read. The tools and strip
 * cells hold a QPointer to their host controller, and the description cell holds one to the
 * details controller itself. A tap after that controller is destroyed therefore finds null. Both
 * strips derive from MyCarouselTableViewCell, which acts as data source and delegate of its own
 * carousel.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <vector>

#include "core/MyNotificationCenter.h"
#include "records/MyCategory.h"
#include "records/MyProduct.h"
#include "screens/catalogue/MyCatalogueUi.h"
#include "ui/MyCarousel.h"
#include "ui/MyImageView.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyTableView.h"
#include "ui/MyTextView.h"
#include "ui/MyViewController.h"

namespace curavia {

// One pathology, painted in its colour: title, tool buttons, the expandable description, the
// strip of information cards and the strip of its products.
class MyCategoryDetailsViewController : public curavia::MyViewController,
                                        public curavia::MyCatalogueScreen,
                                        public curavia::MyTableViewDataSource,
                                        public curavia::MyTableViewDelegate {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyTableView, tableView)

  public:
    // Row order of the table. RowCount, 5, is what numberOfRows reports, and cellForRow and
    // heightForRow match rows by these values.
    enum Row { RowTitle, RowTools, RowDesc, RowInfos, RowProducts, RowCount };

    explicit MyCategoryDetailsViewController(const MyCategory& category, QObject* parent = nullptr);
    ~MyCategoryDetailsViewController() override;

    // A const copy taken at construction; the screen shows this copy for its whole life.
    const MyCategory category;
    // Whether the description row shows the whole text. It starts collapsed and only
    // onClick_CloseExpand_Description flips it.
    bool descExpanded = false;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setFavoriteMenuIcon();
    void onClick_Favorite();
    void onClick_CloseExpand_Description();
    void reloadData();

    // Five rows in any section, whatever the category holds.
    int numberOfRows(MyTableView*, int) override { return RowCount; }
    MyTableViewCell* cellForRow(MyTableView* tableView, const MyIndexPath& indexPath) override;
    double heightForRow(MyTableView* tableView, const MyIndexPath& indexPath) override;

  private:
    // Changes from the cloud (another device) reload what is shown.
    MyNotificationCenter::Observation userDataChanged_;
};

class MyCategoryTitleTableViewCell : public curavia::MyTableViewCell {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyImageView, iconCategory)
    MY_OUTLET(MyLabel, titleCategory)
    MY_OUTLET(MyView, container)

  public:
    explicit MyCategoryTitleTableViewCell(QObject* parent = nullptr);

    void setCategory(const MyCategory& category);
};

class MyCategoryToolsTableViewCell : public curavia::MyTableViewCell {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyView, container)
    MY_OUTLET(MyView, btnTerapiaContainer)
    MY_OUTLET(MyLabel, btnTerapiaLabel)
    MY_OUTLET(MyView, btnEpisodesContainer)
    MY_OUTLET(MyLabel, btnEpisodesLabel)

  public:
    explicit MyCategoryToolsTableViewCell(QObject* parent = nullptr);

    // Empty until setCategory runs; both tap handlers return early while it is empty.
    std::optional<MyCategory> category;
    // A QPointer, so a host that has been destroyed reads null.
    QPointer<MyViewController> vc;

    void setCategory(const MyCategory& category, MyViewController* vc);
    void onClick_OpenTerapia();
    void onClick_OpenEpisodes();
};

class MyCategoryDescTableViewCell : public curavia::MyTableViewCell {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyView, container)
    MY_OUTLET(MyLabel, whatsLabel)
    MY_OUTLET(MyTextView, descTextView)
    MY_OUTLET(MyView, btnView)
    MY_OUTLET(MyLabel, btnText)
    // Expanded, the row shows the whole description and its button "Show less"; collapsed, the
    // layout shows "Read more" only where the row cuts the description.
    MY_PROPERTY(bool, expanded, setExpanded, false)

  public:
    explicit MyCategoryDescTableViewCell(QObject* parent = nullptr);

    // Set on each setCategory; null when the controller no longer exists.
    QPointer<MyCategoryDetailsViewController> vcDetails;

    void setCategory(const MyCategory& category, bool expanded, MyCategoryDetailsViewController* controller);
    void onClick_OpenClose();
};

// A strip of cards with a heading; the base of the strips of this room.
class MyCarouselTableViewCell : public curavia::MyTableViewCell,
                                public curavia::MyCarouselDataSource,
                                public curavia::MyCarouselDelegate {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyCarousel, myCarousel)

  public:
    explicit MyCarouselTableViewCell(QObject* parent = nullptr);
    ~MyCarouselTableViewCell() override;

    // Host that taps push onto; set by each subclass's setter, null if that host is destroyed.
    QPointer<MyViewController> vc;

    double valueForOption(MyCarousel*, Option option, double defaultValue) override;
};

class MyCategoryInfosTableViewCell : public curavia::MyCarouselTableViewCell {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyLabel, titleLabel)

  public:
    explicit MyCategoryInfosTableViewCell(QObject* parent = nullptr);

    // Copy of the category for the information page; empty until setCategory runs.
    std::optional<MyCategory> catergory;
    // The list the carousel's count, cards and taps all read, so they always agree.
    std::vector<MyCategoryInfo> objectsToShow;

    void setCategory(const MyCategory& category, MyViewController* vc);
    int numberOfItems(MyCarousel*) override { return int(objectsToShow.size()); }
    MyView* viewForItemAtIndex(MyCarousel* carousel, int index) override;
    void didSelectItemAtIndex(MyCarousel*, int index) override;
};

class MyCategoryProductsTableViewCell : public curavia::MyCarouselTableViewCell {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyLabel, titleLabel)

  public:
    explicit MyCategoryProductsTableViewCell(QObject* parent = nullptr);

    // Copy kept alongside objectsToShow; the carousel reads only objectsToShow.
    std::vector<MyProduct> products;
    std::vector<MyProduct> objectsToShow;

    void setProducts(const std::vector<MyProduct>& products, MyViewController* vc);
    int numberOfItems(MyCarousel*) override { return int(objectsToShow.size()); }
    MyView* viewForItemAtIndex(MyCarousel* carousel, int index) override;
    void didSelectItemAtIndex(MyCarousel*, int index) override;
};

// One information sheet of a category.
class MyCategoryInfoViewController : public curavia::MyViewController {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyLabel, titleLabel)
    MY_OUTLET(MyTextView, descTextView)

  public:
    MyCategoryInfoViewController(const MyCategory& category, const MyCategoryInfo& info,
                                 QObject* parent = nullptr);

    // Copies made at construction, read in viewDidLoad and viewWillAppear.
    const MyCategory category;
    const MyCategoryInfo info;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};

}  // namespace curavia
