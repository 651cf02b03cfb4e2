#include "screens/account/MyAppTabRoots.h"

#include <QString>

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
MyViewController* makeProfileRoot() { return titledScreen("strlocPageTitle_Profile"); }
MyViewController* makeLoginScreen() { return new MyViewController(); }

}  // namespace MyAppTabRoots

}  // namespace curavia
