/*
 * Makes the root screens of the tabs and the sign-in screen, together with the routes that let a
 * screen open others without knowing their types. The catalogue roots (categories, favourites,
 * products) get the catalogue routes. The profile gets the admin-export and patient-data routes,
 * and the sign-in screen gets the route back to the tab bar. The therapies root gets no routes.
 */
#include "app/MyAppTabRoots.h"

#include <QPointer>

#include "app/MyAppTabBarController.h"
#include "records/MyCategory.h"
#include "screens/account/MyLoginViewController.h"
#include "screens/account/MyProfileViewController.h"
#include "screens/catalogue/MyCatalogueUi.h"
#include "screens/catalogue/MyCategoriesSingleViewController.h"
#include "screens/catalogue/MyFavoritesViewController.h"
#include "screens/catalogue/MyProductsViewController.h"
#include "screens/episodes/MyEpisodeDiaryViewController.h"
#include "screens/episodes/MyEpisodeForm.h"
#include "screens/episodes/MyEpisodes_Artrosi_ViewController.h"
#include "screens/export/MyAdminExportViewController.h"
#include "screens/patient/MyPatientDataViewController.h"
#include "screens/therapy/MyTherapiesViewController.h"
#include "screens/therapy/MyTherapyModifierViewController.h"
#include "ui/MyViewController.h"

namespace curavia {

namespace {
template <typename Screen>
MyViewController* withCatalogueRoutes(Screen* screen) {
    screen->setRoutes(MyAppTabRoots::catalogueRoutes());
    return screen;
}
}  // namespace

namespace MyAppTabRoots {

MyCatalogueRoutes catalogueRoutes() {
    MyCatalogueRoutes routes;
    // Each creator builds a new screen on every call.
    routes.therapyCreatorForCategory = [](const std::string& categoryID) -> MyViewController* {
        return MyTherapyModifierViewController::initWithCategory(categoryID);
    };
    routes.therapyCreatorForProduct = [](const std::string& productID) -> MyViewController* {
        return MyTherapyModifierViewController::initWithProduct(productID);
    };
    routes.episodeDiary = [](const std::string& categoryID) -> MyViewController* {
        // kCategoryArtrosi has its own diary screen. Any other category gets the generic diary
        // only when MyEpisodeForm has a form for it; otherwise the answer is null, meaning no
        // diary.
        if (categoryID == kCategoryArtrosi) return new MyEpisodes_Artrosi_ViewController();
        if (MyEpisodeForm::forCategory(categoryID)) return new MyEpisodeDiaryViewController(categoryID);
        return nullptr;
    };
    return routes;
}

MyAccountRoutes accountRoutes(MyAppTabBarController* tabs) {
    MyAccountRoutes routes;
    // A guarded pointer, so a sign-in that finishes after the tab bar is gone does nothing.
    routes.didSignIn = [tabs = QPointer<MyAppTabBarController>(tabs)] {
        if (tabs) tabs->setCorrectPanelAfterLogin();
    };
    return routes;
}

MyViewController* makeCategoriesRoot() {
    return withCatalogueRoutes(new MyCategoriesSingleViewController());
}
MyViewController* makeFavoritesRoot() {
    return withCatalogueRoutes(new MyFavoritesViewController());
}
MyViewController* makeTherapiesRoot() {
    return new MyTherapiesViewController();
}
MyViewController* makeProductsRoot() {
    return withCatalogueRoutes(new MyProductsViewController());
}
MyViewController* makeProfileRoot() {
    auto* profile = new MyProfileViewController();
    // Only the two screens the profile opens are set; the other routes, such as didSignIn, stay
    // empty.
    MyAccountRoutes routes;
    routes.adminExport = [] { return new MyAdminExportViewController(); };
    routes.patientData = [] { return new MyPatientDataViewController(); };
    profile->setRoutes(routes);
    return profile;
}
MyViewController* makeLoginScreen(MyAppTabBarController* tabs) {
    auto* login = new MyLoginViewController();
    login->setRoutes(accountRoutes(tabs));
    return login;
}

}  // namespace MyAppTabRoots

}  // namespace curavia
