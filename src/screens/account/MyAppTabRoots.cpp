/*
 * Builds a new root screen for each tab of the main tab bar, and the sign-in screen; each call
 * returns a fresh instance for the caller to keep. Making the categories root also fills the
 * catalogue's therapy-creator routes, so the catalogue's buttons can open the therapy editor
 * through those routes.
 */
#include "screens/account/MyAppTabRoots.h"

#include "screens/account/MyLoginViewController.h"
#include "screens/account/MyProfileViewController.h"
#include "screens/catalogue/MyCatalogueUi.h"
#include "screens/catalogue/MyCategoriesSingleViewController.h"
#include "screens/catalogue/MyFavoritesViewController.h"
#include "screens/catalogue/MyProductsViewController.h"
#include "screens/therapy/MyTherapiesViewController.h"
#include "screens/therapy/MyTherapyModifierViewController.h"
#include "ui/MyViewController.h"

namespace curavia {

namespace {
// The catalogue's "new therapy" and "activate therapy" buttons open the therapy creator.
void connectCatalogueToTherapies() {
    // The route takes a category ID and returns a new therapy editor set up for that category.
    MyCatalogueRoutes::therapyCreatorForCategory = [](const std::string& categoryID) -> MyViewController* {
        return MyTherapyModifierViewController::initWithCategory(categoryID);
    };
    // The same for a single product, by its ID.
    MyCatalogueRoutes::therapyCreatorForProduct = [](const std::string& productID) -> MyViewController* {
        return MyTherapyModifierViewController::initWithProduct(productID);
    };
}
}  // namespace

namespace MyAppTabRoots {

MyViewController* makeCategoriesRoot() {
    // The routes are filled before the categories screen exists, so its buttons find them set.
    // Each call assigns the same two lambdas again.
    connectCatalogueToTherapies();
    return new MyCategoriesSingleViewController();
}
MyViewController* makeFavoritesRoot() {
    return new MyFavoritesViewController();
}
MyViewController* makeTherapiesRoot() {
    return new MyTherapiesViewController();
}
MyViewController* makeProductsRoot() {
    return new MyProductsViewController();
}
MyViewController* makeProfileRoot() {
    return new MyProfileViewController();
}
MyViewController* makeLoginScreen() {
    return new MyLoginViewController();
}

}  // namespace MyAppTabRoots

}  // namespace curavia
