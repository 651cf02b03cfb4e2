/*
 * Builds filled catalogue rows and a whole product window in C++ so that QML layout tests can
 * measure them. makeCell makes a fixed sample category and product from inline JSON on every call,
 * then hands them to whichever cell class is named. makeLongestProductWindow works on the
 * catalogue that is already loaded in the data manager singleton. It picks the product with the
 * most text, pushes its information screen and opens every entry. Everything created is parented
 * to the fixture, so it lives as long as the fixture does.
 */
#include "CatalogueLayoutFixture.h"

#include <algorithm>

#include "data/MyDataManager.h"

#include "screens/catalogue/MyCategoriesSingleViewController.h"
#include "screens/catalogue/MyCategoryDetailsViewController.h"
#include "screens/catalogue/MyFavoritesViewController.h"
#include "screens/catalogue/MyProductInfoViewController.h"
#include "screens/catalogue/MyProductsViewController.h"
#include "ui/MyNavigationController.h"
#include "ui/MyWindow.h"

namespace curavia {

namespace {

// Has one info entry and one enabled TERAPIA tool, so the info and tool rows built from it have
// content to lay out.
MyCategory sampleCategory() {
    MyCategory category;
    category.setFromDictionary(MyJson::parse(R"({
        "details": {"categoryID": "ARTROSI", "categoryName": "Artrosi", "categoryDesc": "Una malattia delle articolazioni."},
        "graphics": {"image_left_white": "cat_artrosi_left_white.svg", "image_left_colored": "cat_artrosi_left_colored.svg",
                     "image_right_colored": "cat_artrosi_right_colored.svg", "color": "#1F6FB2"},
        "infos": {"i1": {"infoID": "i1", "infoTitle": "Cause", "infoDesc": "Testo", "infoPreview": "Perché succede"}},
        "tools": {"1": {"tooID": "1", "toolType": "TERAPIA", "status": "ENABLED"}}})"));
    return category;
}

// Counts bytes of the product details plus every info description, with absent text counting as
// zero; the sample product gives 7 for "Un gel." plus 12 for "Massaggiare.", which is 19.
std::size_t textLength(const MyProduct& product) {
    std::size_t length = product.details.productDetails.value_or("").size();
    for (const auto& info : product.infos.elements) length += info.infoDesc.value_or("").size();
    return length;
}

// Has exactly one info entry, which makeCell relies on for MyProductInfoInfosTableViewCell.
MyProduct sampleProduct() {
    MyProduct product;
    product.setFromDictionary(MyJson::parse(R"({
        "details": {"productID": "gel", "productName": "Flessimara Gel", "productType": "Gel per massaggio",
                    "productDetails": "Un gel.", "categoryIDs": "ARTROSI"},
        "graphics": {"image": "prod_flessimara_gel.svg"},
        "package": {"content": "Tubo da 100 ml"},
        "infos": {"i1": {"infoID": "i1", "infoTitle": "Uso", "infoDesc": "Massaggiare."}}})"));
    return product;
}

}  // namespace

// Each branch parents its cell to the fixture; an unknown class name matches no branch, so made
// stays nullptr and that is what is returned.
QObject* CatalogueLayoutFixture::makeCell(const QString& className) {
    const MyCategory category = sampleCategory();
    const MyProduct product = sampleProduct();
    MyTableViewCell* made = nullptr;
    if (className == "MyCategoryTableViewCell") {
        auto* cell = new MyCategoryTableViewCell(this);
        cell->setCategory(category, nullptr);
        made = cell;
    } else if (className == "MyCategoryTitleTableViewCell") {
        auto* cell = new MyCategoryTitleTableViewCell(this);
        cell->setCategory(category);
        made = cell;
    } else if (className == "MyCategoryToolsTableViewCell") {
        auto* cell = new MyCategoryToolsTableViewCell(this);
        cell->setCategory(category, nullptr);
        made = cell;
    } else if (className == "MyCategoryDescTableViewCell") {
        auto* cell = new MyCategoryDescTableViewCell(this);
        cell->setCategory(category, false, nullptr);
        made = cell;
    } else if (className == "MyCategoryInfosTableViewCell") {
        auto* cell = new MyCategoryInfosTableViewCell(this);
        cell->setCategory(category, nullptr);
        made = cell;
    } else if (className == "MyCategoryProductsTableViewCell") {
        auto* cell = new MyCategoryProductsTableViewCell(this);
        cell->setProducts({product}, nullptr);
        made = cell;
    } else if (className == "MyProductTableViewCell") {
        auto* cell = new MyProductTableViewCell(this);
        cell->setProduct(product);
        made = cell;
    } else if (className == "MyProductInfoImageTableViewCell") {
        auto* cell = new MyProductInfoImageTableViewCell(this);
        cell->setProduct(product);
        made = cell;
    } else if (className == "MyProductInfoDescTableViewCell") {
        auto* cell = new MyProductInfoDescTableViewCell(this);
        cell->setProduct(product);
        made = cell;
    } else if (className == "MyProductInfoInfosTableViewCell") {
        auto* cell = new MyProductInfoInfosTableViewCell(this);
        // front() needs at least one info entry, which sampleProduct always provides.
        cell->setInfo(product.infos.elements.front(), false);
        made = cell;
    } else if (className == "MyFavoritesCategoriesTableViewCell") {
        auto* cell = new MyFavoritesCategoriesTableViewCell(this);
        cell->setCategories({category}, nullptr);
        made = cell;
    } else if (className == "MyFavoritesProductsTableViewCell") {
        auto* cell = new MyFavoritesProductsTableViewCell(this);
        // An empty product list, so this row is measured in its empty state.
        cell->setProducts({}, nullptr);
        made = cell;
    }
    return made;
}

QObject* CatalogueLayoutFixture::makeLongestProductWindow(qreal width, qreal height) {
    const auto& products = MyDataManager::instance().getAllProducts();
    // With equal lengths, max_element keeps the first of them, so the choice among ties follows
    // the order of getAllProducts.
    const auto longest = std::max_element(products.begin(), products.end(), [](const auto& a, const auto& b) {
        return textLength(a) < textLength(b);
    });
    // An empty catalogue has no longest product, so no window is made.
    if (longest == products.end()) return nullptr;
    auto* window = new MyWindow(this);
    window->setSize(QSizeF(width, height));
    // A plain controller sits at the root so that the product screen is pushed on top of it, as it
    // would be when reached from a list.
    auto* navigation = new MyNavigationController(new MyViewController(window), window);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    auto* screen = new MyProductInfoViewController(*longest, navigation);
    navigation->pushViewController(screen, false);
    // Selecting a row opens its entry and selecting it again closes it, so each row is selected
    // exactly once to leave every entry open.
    for (int row = 0; row < int(longest->infos.elements.size()); ++row)
        screen->tableView->selectRow({MyProductInfoViewController::SectionInfos, row});
    return window;
}

}  // namespace curavia
