/*
 * Drives the catalogue screens through a scripted session and snaps each state as a named picture.
 * Through withStack, each group of screens gets its own navigation stack as the window root while
 * its steps run, and the window's previous root comes back afterwards. Favourite marks are state
 * shared by all groups: the tour clears the account's marks first, and the steps add new ones
 * through the real buttons. The favourites screen then shows them, and at the end every mark is
 * cleared and the original set restored.
 */
#include "screens/catalogue/MyCatalogueTour.h"

#include <QPointer>

#include "data/MyDataManager.h"
#include "screens/catalogue/MyCategoriesSingleViewController.h"
#include "screens/catalogue/MyCategoryDetailsViewController.h"
#include "screens/catalogue/MyFavoritesViewController.h"
#include "screens/catalogue/MyProductInfoViewController.h"
#include "screens/catalogue/MyProductsViewController.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTour.h"
#include "ui/MyWindow.h"

namespace curavia {

namespace {

// Shows `root` in its own navigation stack as the window's root for the steps, then puts the
// window's former root back.
template <class Steps>
void withStack(MyTour& tour, MyViewController* root, Steps steps) {
    MyWindow& window = tour.window();
    // Held as a QPointer so that, if the former root is destroyed while the steps run, the window
    // gets nullptr back rather than a dangling pointer.
    QPointer<MyViewController> former = window.rootViewController();
    auto* navigation = new MyNavigationController(root);
    window.setRootViewController(navigation);
    // Lets the window show the new stack before any step taps or snaps.
    tour.settle();
    steps(*navigation);
    window.setRootViewController(former);
    delete navigation;
}

// The cell at a row, cast to the expected row class; nullptr when there is no cell or it is of
// another class, so each step below that uses it is skipped.
template <class Cell>
Cell* rowCell(MyTableView* table, int section, int row) {
    return qobject_cast<Cell*>(table->cellForRow({section, row}));
}

}  // namespace

void runCatalogueTour(MyTour& tour) {
    auto& data = MyDataManager::instance();

    // The pictures start from no favourites; the account's own marks come back at the end.
    std::vector<const MyCategory*> markedCategories;
    std::vector<const MyProduct*> markedProducts;
    for (const auto& category : data.getAllCategories())
        if (category.isFavorite()) markedCategories.push_back(&category);
    for (const auto& product : data.getAllProducts())
        if (product.isFavorite()) markedProducts.push_back(&product);
    for (const auto* category : markedCategories) category->setFavoriteOFF();
    for (const auto* product : markedProducts) product->setFavoriteOFF();

    withStack(tour, new MyFavoritesViewController(),
              [&](MyNavigationController&) { tour.snap("catalogue-favorites-empty"); });

    auto* categories = new MyCategoriesSingleViewController();
    withStack(tour, categories, [&](MyNavigationController& navigation) {
        // A patient marks two pathologies as favourites right on their tiles, then opens the first.
        for (int section : {0, 2})
            if (auto* tile = rowCell<MyCategoryTableViewCell>(categories->tableView, section, 0))
                tile->cat_favNO->tap();
        tour.snap("catalogue-categories");
        if (auto* tile = rowCell<MyCategoryTableViewCell>(categories->tableView, 0, 0))
            tile->cat_container->tap();
        auto* details = qobject_cast<MyCategoryDetailsViewController*>(navigation.topViewController());
        // The tap pushes the details screen through MyCatalogueUi::push; if no details screen is
        // on top, the rest of this group is skipped.
        if (!details) return;
        tour.snap("catalogue-category-details");
        if (auto* desc = rowCell<MyCategoryDescTableViewCell>(details->tableView, 0,
                                                              MyCategoryDetailsViewController::RowDesc))
            desc->btnView->tap();
        tour.snap("catalogue-category-details-expanded");
        if (auto* infos = rowCell<MyCategoryInfosTableViewCell>(details->tableView, 0,
                                                                MyCategoryDetailsViewController::RowInfos))
            infos->myCarousel->selectItem(0);
        tour.snap("catalogue-category-info");
    });

    auto* products = new MyProductsViewController();
    withStack(tour, products, [&](MyNavigationController& navigation) {
        tour.snap("catalogue-products");
        products->tableView->selectRow({0, 1});
        auto* info = qobject_cast<MyProductInfoViewController*>(navigation.topViewController());
        if (!info) return;
        // Marks this product while it is open, so the filled favourites picture includes it.
        info->onClick_Favorite();
        info->tableView->selectRow({MyProductInfoViewController::SectionInfos, 0});
        tour.snap("catalogue-product-info");
        // Popped without animation, so the next selection starts from the products list at once.
        navigation.popViewController(false);
        products->tableView->selectRow({1, 0});
        if (auto* other = qobject_cast<MyProductInfoViewController*>(navigation.topViewController()))
            other->onClick_Favorite();
    });

    withStack(tour, new MyFavoritesViewController(),
              [&](MyNavigationController&) { tour.snap("catalogue-favorites"); });

    // Clears the marks the steps added before the saved ones return, so the account ends with its
    // original favourites.
    for (const auto& category : data.getAllCategories())
        if (category.isFavorite()) category.setFavoriteOFF();
    for (const auto& product : data.getAllProducts())
        if (product.isFavorite()) product.setFavoriteOFF();
    for (const auto* category : markedCategories) category->setFavoriteON();
    for (const auto* product : markedProducts) product->setFavoriteON();
}

}  // namespace curavia
