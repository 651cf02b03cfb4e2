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
// doors to screens of other rooms.
class MyCatalogueUi {
  public:
    // The localised text of a strloc key.
    static QString loc(const char* key);
    static QString text(const std::optional<std::string>& value);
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
};

// Screens of other rooms that the catalogue opens, connected by whoever builds them. An unset door
// leaves the button without effect. Each factory answers a new screen without a parent, or nullptr.
class MyCatalogueRoutes {
  public:
    // The therapy creator for a category id or a product id.
    static inline std::function<MyViewController*(const std::string& categoryID)> therapyCreatorForCategory;
    static inline std::function<MyViewController*(const std::string& productID)> therapyCreatorForProduct;
    // The episode diary (it takes no category).
    static inline std::function<MyViewController*()> episodeDiary;

    // The association's web site (a deployment setting, https only).
    static QString webSiteAddress();
    // Opens it in the system browser; tests replace the opener.
    static inline std::function<void(const QString& address)> openAddress;
    static void openWebSite();

    // Pushes the screen a door answers on the host's navigation stack, animated.
    static void push(MyViewController* host, MyViewController* screen);
};

}  // namespace curavia
