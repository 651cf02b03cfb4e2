/*
 * Registers, under each class's name, a maker that builds that catalogue controller or row for the
 * layout tooling. Most classes are plain and made with no arguments. The detail screens need a
 * record, so their makers take one from the shipped data through two helpers that answer the first
 * category and the first product. Each maker reads the data when it runs, not when it is added.
 */
#include "screens/catalogue/MyCatalogueLayouts.h"

#include "data/MyDataManager.h"
#include "screens/catalogue/MyCategoriesSingleViewController.h"
#include "screens/catalogue/MyCategoryDetailsViewController.h"
#include "screens/catalogue/MyFavoritesViewController.h"
#include "screens/catalogue/MyProductInfoViewController.h"
#include "screens/catalogue/MyProductsViewController.h"
#include "ui/MyLayoutMakers.h"

namespace curavia {

namespace {
// The first category in the data manager's order; every maker that needs a category shows this
// one.
const MyCategory& aCategory() {
    return MyDataManager::instance().getAllCategories().front();
}
const MyProduct& aProduct() {
    return MyDataManager::instance().getAllProducts().front();
}
}  // namespace

void addCatalogueLayoutMakers() {
    MyLayoutMakers::addPlain<MyCategoriesSingleViewController>("MyCategoriesSingleViewController");
    MyLayoutMakers::addPlain<MyCategoryTableViewCell>("MyCategoryTableViewCell");
    MyLayoutMakers::add("MyCategoryDetailsViewController",
                        [] { return new MyCategoryDetailsViewController(aCategory()); });
    MyLayoutMakers::addPlain<MyCategoryTitleTableViewCell>("MyCategoryTitleTableViewCell");
    MyLayoutMakers::addPlain<MyCategoryToolsTableViewCell>("MyCategoryToolsTableViewCell");
    MyLayoutMakers::addPlain<MyCategoryDescTableViewCell>("MyCategoryDescTableViewCell");
    MyLayoutMakers::addPlain<MyCategoryInfosTableViewCell>("MyCategoryInfosTableViewCell");
    MyLayoutMakers::addPlain<MyCategoryProductsTableViewCell>("MyCategoryProductsTableViewCell");
    // The info screen needs a category and one of its infos; a category with no infos gets a
    // default-constructed MyCategoryInfo instead of its first element, so the maker still yields a
    // screen.
    MyLayoutMakers::add("MyCategoryInfoViewController", [] {
        const auto& infos = aCategory().infos.elements;
        return new MyCategoryInfoViewController(aCategory(),
                                                infos.empty() ? MyCategoryInfo() : infos.front());
    });
    MyLayoutMakers::addPlain<MyFavoritesViewController>("MyFavoritesViewController");
    MyLayoutMakers::addPlain<MyFavoritesCategoriesTableViewCell>("MyFavoritesCategoriesTableViewCell");
    MyLayoutMakers::addPlain<MyFavoritesProductsTableViewCell>("MyFavoritesProductsTableViewCell");
    MyLayoutMakers::addPlain<MyProductsViewController>("MyProductsViewController");
    MyLayoutMakers::addPlain<MyProductTableViewCell>("MyProductTableViewCell");
    // The product screen takes the first product, just as the category makers take the first
    // category.
    MyLayoutMakers::add("MyProductInfoViewController",
                        [] { return new MyProductInfoViewController(aProduct()); });
    MyLayoutMakers::addPlain<MyProductInfoImageTableViewCell>("MyProductInfoImageTableViewCell");
    MyLayoutMakers::addPlain<MyProductInfoDescTableViewCell>("MyProductInfoDescTableViewCell");
    MyLayoutMakers::addPlain<MyProductInfoInfosTableViewCell>("MyProductInfoInfosTableViewCell");
}

}  // namespace curavia
