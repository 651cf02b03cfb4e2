#pragma once

#include <QColor>
#include <QString>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "records/MyCategory.h"
#include "records/MyProduct.h"

namespace curavia {

class MyCarousel;
class MyView;
class MyViewController;

// What the catalogue screens share: texts, colours, name order, the cards of the strips, and the
// way they open screens.
class MyCatalogueUi {
  public:
    static QString text(const std::optional<std::string>& value);
    // What a screen reader says for a favourite star: the action it takes on the named item.
    static QString favoriteActionName(bool isFavorite, const QString& name);
    static QColor color(const std::optional<std::string>& hex);

    // Ascending by name, comparing character codes (capitals before small letters, no language
    // rules); an absent name counts as empty.
    static void sortByName(std::vector<MyCategory>& categories);
    static void sortByName(std::vector<MyProduct>& products);

    // The look of the three tab roots: white bar, the title in the theme colour, the logo on the
    // left opening the web site, and the tab's label.
    static void styleRootScreen(MyViewController* screen, const char* titleKey);

    // The item spacing of every strip, a factor of the card width.
    static double carouselSpacing(double defaultValue);

    // Cards of the strips, built in code for the carousel's size. An index outside the list gets
    // the bare panel.
    static MyView* infoCard(MyCarousel* carousel, const MyCategoryInfo* info);
    static MyView* productCard(MyCarousel* carousel, const MyProduct* product);
    static MyView* categoryCard(MyCarousel* carousel, const MyCategory* category);

    // Pushes the screen on the host's navigation stack, animated; a catalogue screen opened from
    // another gets its routes. Without a screen nothing happens; without a stack the screen goes.
    static void push(MyViewController* host, MyViewController* screen);
};

// Screens of other rooms that the catalogue opens, handed in by the app's wiring. An empty route
// leaves its button without effect. Each factory answers a new screen without a parent, or nullptr.
struct MyCatalogueRoutes {
    // The therapy creator for a category id or a product id.
    std::function<MyViewController*(const std::string& categoryID)> therapyCreatorForCategory;
    std::function<MyViewController*(const std::string& productID)> therapyCreatorForProduct;
    // The episode diary of a category id; nullptr for a category without one.
    std::function<MyViewController*(const std::string& categoryID)> episodeDiary;
};

// A catalogue screen that opens screens of other rooms, or catalogue screens that do: it keeps the
// routes it was given and hands them on (MyCatalogueUi::push).
class MyCatalogueScreen {
  public:
    virtual ~MyCatalogueScreen() = default;
    const MyCatalogueRoutes& routes() const { return routes_; }
    void setRoutes(MyCatalogueRoutes routes) { routes_ = std::move(routes); }
    // The routes of a screen; none when it is not a catalogue screen.
    static const MyCatalogueRoutes& routesOf(const MyViewController* screen);

  private:
    MyCatalogueRoutes routes_;
};

}  // namespace curavia
