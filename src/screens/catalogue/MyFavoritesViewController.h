/*
 * Declares the favourites screen and its two strip cells. The controller holds the filtered,
 * sorted lists. Each strip cell receives a copy and shows a heading with either a carousel or a
 * no-elements message, through the shared show step. It pushes a detail screen when a card is
 * tapped.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <vector>

#include "core/MyNotificationCenter.h"
#include "records/MyCategory.h"
#include "records/MyProduct.h"
#include "screens/catalogue/MyCatalogueUi.h"
#include "screens/catalogue/MyCategoryDetailsViewController.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyTableView.h"
#include "ui/MyViewController.h"

namespace curavia {

// The root of the favourites tab: the favourite categories and products as two strips of cards.
class MyFavoritesViewController : public curavia::MyViewController,
                                  public curavia::MyCatalogueScreen,
                                  public curavia::MyTableViewDataSource,
                                  public curavia::MyTableViewDelegate {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyTableView, tableView)

  public:
    // Two sections of one row each; the order of the values sets which strip comes first.
    enum Section { SectionCategories, SectionProducts, SectionCount };

    explicit MyFavoritesViewController(QObject* parent = nullptr);
    ~MyFavoritesViewController() override;

    // Filled only by reloadData, from the full catalogue.
    std::vector<MyCategory> categoriesToShow;
    std::vector<MyProduct> productsToShow;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void reloadData();
    void openWebSite();

    int numberOfSections(MyTableView*) override { return SectionCount; }
    int numberOfRows(MyTableView*, int) override { return 1; }
    MyTableViewCell* cellForRow(MyTableView* tableView, const MyIndexPath& indexPath) override;
    // Every row is 250 high whatever the list size; an empty list shows its message in the same
    // space.
    double heightForRow(MyTableView*, const MyIndexPath&) override { return 250; }

  private:
    // Changes from the cloud (another device) reload what is shown.
    MyNotificationCenter::Observation userDataChanged_;
};

// A strip of favourites with its heading, or the message that there are none.
class MyFavoritesStripTableViewCell : public curavia::MyCarouselTableViewCell {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyLabel, title)
    MY_OUTLET(MyLabel, noElementsMessage)

  public:
    explicit MyFavoritesStripTableViewCell(QObject* parent = nullptr);

  protected:
    // Protected, so only the subclasses call it, from their setters, before they replace
    // objectsToShow and reload.
    void show(const char* titleKey, const char* messageKey, bool hasElements, MyViewController* vc);
};

class MyFavoritesCategoriesTableViewCell : public curavia::MyFavoritesStripTableViewCell {
    Q_OBJECT
    QML_ELEMENT
  public:
    using MyFavoritesStripTableViewCell::MyFavoritesStripTableViewCell;
    std::vector<MyCategory> categories;
    // Read by the carousel's count, cards and taps.
    std::vector<MyCategory> objectsToShow;

    void setCategories(const std::vector<MyCategory>& categories, MyViewController* vc);
    int numberOfItems(MyCarousel*) override { return int(objectsToShow.size()); }
    MyView* viewForItemAtIndex(MyCarousel* carousel, int index) override;
    void didSelectItemAtIndex(MyCarousel*, int index) override;
};

class MyFavoritesProductsTableViewCell : public curavia::MyFavoritesStripTableViewCell {
    Q_OBJECT
    QML_ELEMENT
  public:
    using MyFavoritesStripTableViewCell::MyFavoritesStripTableViewCell;
    std::vector<MyProduct> products;
    // Read by the carousel's count, cards and taps; products is only a copy beside it.
    std::vector<MyProduct> objectsToShow;

    void setProducts(const std::vector<MyProduct>& products, MyViewController* vc);
    int numberOfItems(MyCarousel*) override { return int(objectsToShow.size()); }
    MyView* viewForItemAtIndex(MyCarousel* carousel, int index) override;
    void didSelectItemAtIndex(MyCarousel*, int index) override;
};

}  // namespace curavia
