/*
 * Builds the favourites screen: two single-row sections, favourite categories first and favourite
 * products second. Each row is a carousel strip, or a message when its list is empty. reloadData
 * rebuilds both lists from the whole catalogue on load, on each appearance and when a user-data
 * change names favourites. It then reloads the table so each strip copies the current list.
 * Tapping a card pushes the category details or the product page onto this controller.
 */
#include "screens/catalogue/MyFavoritesViewController.h"

#include "account/MyLiveUpdates.h"
#include "data/MyDataManager.h"
#include "platform/MyAppSettings.h"
#include "screens/catalogue/MyCatalogueUi.h"
#include "screens/catalogue/MyProductInfoViewController.h"
#include "ui/MyTexts.h"
#include "ui/MyViewUtils.h"

namespace curavia {

namespace {
const QString kCellProducts = QStringLiteral("cellProductsIdentifier");
const QString kCellCategory = QStringLiteral("cellCategoryIdentifier");
}  // namespace

// Skips the reload before the view has loaded, since viewDidLoad reloads anyway.
MyFavoritesViewController::MyFavoritesViewController(QObject* parent)
    : MyViewController(parent), userDataChanged_(kEventUserDataChanged, [this](const MyUserInfo& kinds) {
          if (kinds.count("favorites") && isViewLoaded()) reloadData();
      }) {
    tableView->setDataSource(this);
    tableView->setDelegate(this);
}

MyFavoritesViewController::~MyFavoritesViewController() {
    tableView->setDataSource(nullptr);
    tableView->setDelegate(nullptr);
}

void MyFavoritesViewController::viewDidLoad() {
    tableView->registerCell<MyFavoritesProductsTableViewCell>(kCellProducts);
    tableView->registerCell<MyFavoritesCategoriesTableViewCell>(kCellCategory);
    tableView->setEstimatedRowHeight(50);
    tableView->setSeparatorStyle(MyTableView::SeparatorNone);
    MyCatalogueUi::styleRootScreen(this, "strlocPageTitle_Favorites");
    reloadData();
}

void MyFavoritesViewController::viewWillAppear(bool) {
    // The root style is applied again on each appearance because a pushed category page repaints
    // the shared bar in its own colour.
    MyCatalogueUi::styleRootScreen(this, "strlocPageTitle_Favorites");
    reloadData();
}

// Both lists are rebuilt from scratch, so a favourite turned off on another screen disappears on
// the next reload.
void MyFavoritesViewController::reloadData() {
    // Built from the catalogue, so a favourite of something no longer shipped is not listed.
    productsToShow.clear();
    for (const auto& product : MyDataManager::instance().getAllProducts())
        if (product.isFavorite()) productsToShow.push_back(product);
    // Sorted with MyCatalogueUi::sortByName, so the strip order does not depend on catalogue
    // order.
    MyCatalogueUi::sortByName(productsToShow);
    categoriesToShow.clear();
    for (const auto& category : MyDataManager::instance().getAllCategories())
        if (category.isFavorite()) categoriesToShow.push_back(category);
    MyCatalogueUi::sortByName(categoriesToShow);
    tableView->reloadData();
}

void MyFavoritesViewController::openWebSite() {
    MyAppSettings::openWebSite();
}

MyTableViewCell* MyFavoritesViewController::cellForRow(MyTableView* table, const MyIndexPath& indexPath) {
    // Section 0 gets the categories strip; any other section falls to the products strip. Each row
    // receives a copy of the whole list.
    if (indexPath.section == SectionCategories) {
        auto* cell = table->dequeueReusableCell<MyFavoritesCategoriesTableViewCell>(kCellCategory);
        MyViewUtils::resetCell(cell);
        cell->setSelectionStyle(MyTableViewCell::SelectionNone);
        cell->setCategories(categoriesToShow, this);
        return cell;
    }
    auto* cell = table->dequeueReusableCell<MyFavoritesProductsTableViewCell>(kCellProducts);
    MyViewUtils::resetCell(cell);
    cell->setSelectionStyle(MyTableViewCell::SelectionNone);
    cell->setProducts(productsToShow, this);
    return cell;
}

MyFavoritesStripTableViewCell::MyFavoritesStripTableViewCell(QObject* parent)
    : MyCarouselTableViewCell(parent) {
    title->setFont(18, true);
    noElementsMessage->setFont(15);
    noElementsMessage->setTextColor(Qt::darkGray);
    noElementsMessage->setTextAlignment(MyLabel::AlignCenter);
    noElementsMessage->setNumberOfLines(0);
}

// Shows exactly one of the message and the carousel: a true hasElements shows the carousel and
// hides the message, a false one does the reverse.
void MyFavoritesStripTableViewCell::show(const char* titleKey, const char* messageKey, bool hasElements,
                                         MyViewController* host) {
    title->setText(MyTexts::text(titleKey));
    noElementsMessage->setText(MyTexts::text(messageKey));
    vc = host;
    noElementsMessage->setHidden(hasElements);
    myCarousel->setHidden(!hasElements);
    myCarousel->setType(MyCarousel::Linear);
    // Rewired on each call, so a reused cell always answers for its own carousel.
    myCarousel->setDataSource(this);
    myCarousel->setDelegate(this);
}

void MyFavoritesCategoriesTableViewCell::setCategories(const std::vector<MyCategory>& list,
                                                       MyViewController* host) {
    categories = list;
    show("strlocFavoritesCategories", "strlocFavoritesCategories_NoElementsMessage", !list.empty(), host);
    // An empty list clears the strip too, so a reused row never keeps cards of a former list.
    objectsToShow = list;
    // Reloaded after objectsToShow is replaced, since the carousel's count comes from that vector.
    myCarousel->reloadData();
}

MyView* MyFavoritesCategoriesTableViewCell::viewForItemAtIndex(MyCarousel* carousel, int index) {
    const bool inside = index >= 0 && size_t(index) < objectsToShow.size();
    // An index outside the vector passes null to categoryCard instead of reading past the end.
    return MyCatalogueUi::categoryCard(carousel, inside ? &objectsToShow[size_t(index)] : nullptr);
}

void MyFavoritesCategoriesTableViewCell::didSelectItemAtIndex(MyCarousel*, int index) {
    if (index < 0 || size_t(index) >= objectsToShow.size()) return;
    // Pushes a details screen built from the tapped category.
    MyCatalogueUi::push(vc, new MyCategoryDetailsViewController(objectsToShow[size_t(index)]));
}

void MyFavoritesProductsTableViewCell::setProducts(const std::vector<MyProduct>& list,
                                                   MyViewController* host) {
    products = list;
    show("strlocFavoritesProducts", "strlocFavoritesProducts_NoElementsMessage", !list.empty(), host);
    // As for categories, objectsToShow is replaced even when empty, and only then is the carousel
    // reloaded.
    objectsToShow = list;
    myCarousel->reloadData();
}

MyView* MyFavoritesProductsTableViewCell::viewForItemAtIndex(MyCarousel* carousel, int index) {
    const bool inside = index >= 0 && size_t(index) < objectsToShow.size();
    // Out-of-range indexes pass null rather than indexing past the end.
    return MyCatalogueUi::productCard(carousel, inside ? &objectsToShow[size_t(index)] : nullptr);
}

void MyFavoritesProductsTableViewCell::didSelectItemAtIndex(MyCarousel*, int index) {
    if (index < 0 || size_t(index) >= objectsToShow.size()) return;
    MyCatalogueUi::push(vc, new MyProductInfoViewController(objectsToShow[size_t(index)]));
}

}  // namespace curavia
