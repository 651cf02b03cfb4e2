#pragma once

namespace curavia {

class MyViewController;

// The screens the main tab bar holds and presents: the root of each tab, made when the tab bar
// loads, and the sign-in screen. Each is one small
// function so the room that owns a tab's screen changes only its own line.
namespace MyAppTabRoots {
MyViewController* makeCategoriesRoot();
MyViewController* makeFavoritesRoot();
MyViewController* makeTherapiesRoot();
MyViewController* makeProductsRoot();
MyViewController* makeProfileRoot();
// The sign-in screen the tab bar presents after every logout.
MyViewController* makeLoginScreen();
}  // namespace MyAppTabRoots

}  // namespace curavia
