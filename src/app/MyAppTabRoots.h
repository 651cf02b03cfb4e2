#pragma once

namespace curavia {

class MyAppTabBarController;
class MyViewController;
struct MyAccountRoutes;
struct MyCatalogueRoutes;

// The screens the main tab bar holds and presents, each made with the routes to the screens of
// other rooms that it opens. Each is one small function so the room that owns a tab's screen
// changes only its own line.
namespace MyAppTabRoots {
// The catalogue opens the therapy creator from a category or a product.
MyCatalogueRoutes catalogueRoutes();
// The account screens hand the tab bar the choice of the panel after a sign-in.
MyAccountRoutes accountRoutes(MyAppTabBarController* tabs);

MyViewController* makeCategoriesRoot();
MyViewController* makeFavoritesRoot();
MyViewController* makeTherapiesRoot();
MyViewController* makeProductsRoot();
MyViewController* makeProfileRoot();
// The sign-in screen the tab bar presents after every logout.
MyViewController* makeLoginScreen(MyAppTabBarController* tabs);
}  // namespace MyAppTabRoots

}  // namespace curavia
