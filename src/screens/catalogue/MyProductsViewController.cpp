/*
 * Shows every product grouped by category. Each time the screen appears, the categories are
 * fetched, sorted by name, and then each one's products are fetched in that same order, so
 * toShow[i] always belongs to allCat[i]. Sections are counted from allCat, rows from toShow, and
 * each section header is a coloured view built fresh from its category. Tapping a row pushes a
 * product info screen holding its own copy of that product. The constructor hooks the table up to
 * this object and the destructor unhooks it.
 */
#include "screens/catalogue/MyProductsViewController.h"

#include "data/MyDataManager.h"
#include "platform/MyAppSettings.h"
#include "screens/catalogue/MyCatalogueUi.h"
#include "screens/catalogue/MyProductInfoViewController.h"
#include "ui/MyNavigationController.h"
#include "ui/MyViewUtils.h"

namespace curavia {

namespace {
// Reuse identifier registered in viewDidLoad and dequeued in cellForRow; the two must use the same
// string.
const QString kCellProduct = QStringLiteral("cellProductIdentifier");
}

MyProductsViewController::MyProductsViewController(QObject* parent) : MyViewController(parent) {
    tableView->setDataSource(this);
    tableView->setDelegate(this);
}

MyProductsViewController::~MyProductsViewController() {
    // Cleared so the table is left holding no pointer to this object once it is destroyed.
    tableView->setDataSource(nullptr);
    tableView->setDelegate(nullptr);
}

void MyProductsViewController::viewDidLoad() {
    tableView->registerCell<MyProductTableViewCell>(kCellProduct);
    // Matches the fixed 80 returned by heightForRow.
    tableView->setRowHeight(80);
    tableView->setEstimatedRowHeight(80);
}

void MyProductsViewController::viewWillAppear(bool) {
    MyCatalogueUi::styleRootScreen(this, "strlocPageTitle_Products");
    reloadData();
}

void MyProductsViewController::reloadData() {
    allCat = MyDataManager::instance().getAllCategories();
    // Sorting must come before toShow is built, because toShow is filled in allCat's order and
    // each section's header and rows are looked up by the same index.
    MyCatalogueUi::sortByName(allCat);
    // Cleared first, so a second reload replaces the lists instead of appending to them.
    toShow.clear();
    for (const auto& category : allCat)
        toShow.push_back(MyDataManager::instance().getAllProductsForCategory(category.details.categoryID));
    tableView->reloadData();
}

void MyProductsViewController::openWebSite() {
    MyAppSettings::openWebSite();
}

int MyProductsViewController::numberOfRows(MyTableView*, int section) {
    // An out-of-range section gives zero rows; for example, before the first reload both vectors
    // are empty and every section gets 0.
    return section >= 0 && size_t(section) < toShow.size() ? int(toShow[size_t(section)].size()) : 0;
}

MyTableViewCell* MyProductsViewController::cellForRow(MyTableView* table, const MyIndexPath& indexPath) {
    auto* cell = table->dequeueReusableCell<MyProductTableViewCell>(kCellProduct);
    // A dequeued cell may be a reused one, so it is reset before the new product is written into
    // it.
    MyViewUtils::resetCell(cell);
    // at() throws std::out_of_range on a bad index instead of reading past the end; the table only
    // asks for rows counted by numberOfRows.
    cell->setProduct(toShow.at(size_t(indexPath.section)).at(size_t(indexPath.row)));
    cell->setAccessoryType(MyTableViewCell::AccessoryDisclosureIndicator);
    return cell;
}

MyView* MyProductsViewController::viewForHeader(MyTableView*, int section) {
    // An out-of-range section gets no header view.
    if (section < 0 || size_t(section) >= allCat.size()) return nullptr;
    const MyCategory& category = allCat[size_t(section)];
    // A new view is built on every call, 320 wide and 50 high to match heightForHeader. The icon
    // spans x 25 to 65 and the name spans x 75 to 310, leaving a 10-point right margin.
    auto* header = new MyView(QRectF(0, 0, 320, 50));
    header->setBackgroundColor(MyCatalogueUi::color(category.graphics.color));
    auto* icon =
        new MyImageView(QRectF(25, 5, 40, 40), MyCatalogueUi::text(category.graphics.image_left_white));
    icon->setContentMode(MyImageView::ScaleAspectFit);
    header->addSubview(icon);
    auto* name = new MyLabel(QRectF(75, 0, 235, 50), MyCatalogueUi::text(category.details.categoryName));
    name->setFont(18, true);
    // A long name at a large text size shrinks to the header rather than being cut.
    name->setAdjustsFontSizeToFit(true);
    name->setMinimumScaleFactor(0.5);  // at the largest text size, back to the normal size
    name->setTextColor(Qt::white);
    header->addSubview(name);
    return header;
}

void MyProductsViewController::didSelectRow(MyTableView*, const MyIndexPath& indexPath) {
    // Both indexes are checked, so a stale or out-of-range selection does nothing.
    if (indexPath.section < 0 || size_t(indexPath.section) >= toShow.size()) return;
    const auto& products = toShow[size_t(indexPath.section)];
    if (indexPath.row < 0 || size_t(indexPath.row) >= products.size()) return;
    // The product is copied into the new screen, so later reloads of toShow do not affect it.
    MyCatalogueUi::push(this, new MyProductInfoViewController(products[size_t(indexPath.row)]));
}

MyProductTableViewCell::MyProductTableViewCell(QObject* parent) : MyTableViewCell(parent) {
    iconImage->setContentMode(MyImageView::ScaleAspectFit);
    nameLabel->setFont(17, true);
    typeLabel->setFont(14);
    typeLabel->setTextColor(Qt::darkGray);
    // A long name takes a second line rather than being cut, at a large text size above all.
    nameLabel->setNumberOfLines(0);
    typeLabel->setNumberOfLines(0);
}

void MyProductTableViewCell::setProduct(const MyProduct& product) {
    // All three fields are written each time, so nothing from a reused cell's previous product
    // stays visible.
    iconImage->setImageName(MyCatalogueUi::text(product.graphics.image));
    nameLabel->setText(MyCatalogueUi::text(product.details.productName));
    typeLabel->setText(MyCatalogueUi::text(product.details.productType));
}

}  // namespace curavia
