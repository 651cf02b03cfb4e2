#include "screens/account/MyAppTabRoots.h"

#include <QString>

#include "screens/account/MyLoginViewController.h"
#include "screens/account/MyProfileViewController.h"
#include "ui/MyViewController.h"

namespace curavia {

namespace {
// A screen that only carries its tab's title, for the tabs whose screens have not landed yet.
MyViewController* titledScreen(const char* titleKey) {
    auto* screen = new MyViewController();
    screen->setTitle(qtTrId(titleKey));
    return screen;
}
}  // namespace

namespace MyAppTabRoots {

MyViewController* makeCategoriesRoot() { return titledScreen("strlocPageTitle_Categories"); }
MyViewController* makeFavoritesRoot() { return titledScreen("strlocPageTitle_Favorites"); }
MyViewController* makeTherapiesRoot() { return titledScreen("strlocPageTitle_Therapies"); }
MyViewController* makeProductsRoot() { return titledScreen("strlocPageTitle_Products"); }
MyViewController* makeProfileRoot() { return new MyProfileViewController(); }
MyViewController* makeLoginScreen() { return new MyLoginViewController(); }

}  // namespace MyAppTabRoots

}  // namespace curavia
