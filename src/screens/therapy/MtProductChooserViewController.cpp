/*
 * Lists the catalogue's products by category so one can be picked for a therapy. The controller is
 * its own table's data source and delegate from construction, and it detaches in the destructor.
 * Each viewWillAppear styles the bar and rebuilds sections_ from MyDataManager, one section per
 * category, and shows either the table or the empty label. The table callbacks read only
 * sections_, and productAt turns out-of-range index paths into null. A row tap copies the product,
 * hands it to savedPressed and pops the screen.
 */
#include "screens/therapy/MtProductChooserViewController.h"

#include "core/MyUtils.h"
#include "data/MyDataManager.h"
#include "screens/therapy/MyTherapyProductTableViewCell.h"
#include "screens/therapy/MyTherapyScreenUtils.h"
#include "ui/MyAppColors.h"
#include "ui/MyImageView.h"
#include "ui/MyNavigationController.h"
#include "ui/MyQt.h"
#include "ui/MyTexts.h"
#include "ui/MyViewUtils.h"

namespace curavia {

using Utils = MyTherapyScreenUtils;

MtProductChooserViewController::MtProductChooserViewController(QObject* parent) : MyViewController(parent) {
    tableView->setDataSource(this);
    tableView->setDelegate(this);
}

MtProductChooserViewController::~MtProductChooserViewController() {
    // Detaching leaves the table with no pointer to this controller once it is gone.
    tableView->setDataSource(nullptr);
    tableView->setDelegate(nullptr);
}

void MtProductChooserViewController::viewDidLoad() {
    MyUtils::logCurrentMethod("MtProductChooserViewController:viewDidLoad");
    // The identifier must match the one used by the dequeue in cellForRow.
    tableView->registerCell<MyTherapyProductTableViewCell>("cellProductIdentifier");
    tableView->setEstimatedRowHeight(80);
    noElementsLabel->setText(MyTexts::text("strlocTherapies_Modifier_NoProduct"));
    noElementsLabel->setNumberOfLines(0);
    noElementsLabel->setTextAlignment(MyLabel::AlignCenter);
}

void MtProductChooserViewController::viewWillAppear(bool) {
    MyUtils::logCurrentMethod("MtProductChooserViewController:viewWillAppear");
    const QColor titleColor = MyAppColors::instance().colorTopBarBackground();
    const QString title = MyTexts::text("strlocPageTitle_Products_Chooser");
    MyAppColors::instance().updateColorsOnNavigationBar(navigationController(), Qt::white, titleColor);
    MyAppColors::instance().updateTitleOnNavigationBar(navigationItem(), title, titleColor);
    setTitle(title);
    // Rebuilds on every appearance, so catalogue changes show on return to this screen.
    reloadData();
}

void MtProductChooserViewController::reloadData() {
    const MyDataManager& data = MyDataManager::instance();
    // Categories without products are kept as empty sections, and they still get a 50-high header.
    sections_.clear();
    bool anyProduct = false;
    for (const MyCategory& category : data.getAllCategories()) {
        Section section{category, data.getAllProductsForCategory(category.details.categoryID)};
        anyProduct = anyProduct || !section.products.empty();
        sections_.push_back(std::move(section));
    }
    // The empty label shows only when no category has any product, including when there are no
    // categories.
    noElementsLabel->setHidden(anyProduct);
    tableView->setHidden(!anyProduct);
    tableView->reloadData();
}

int MtProductChooserViewController::numberOfRows(MyTableView*, int section) {
    // A section outside sections_ has no rows.
    return section >= 0 && std::size_t(section) < sections_.size() ? int(sections_[section].products.size())
                                                                   : 0;
}

const MyProduct* MtProductChooserViewController::productAt(const MyIndexPath& indexPath) const {
    if (indexPath.section < 0 || std::size_t(indexPath.section) >= sections_.size()) return nullptr;
    const auto& products = sections_[indexPath.section].products;
    // The row is checked against that section's own product list.
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= products.size()) return nullptr;
    // The pointer points into sections_ and lasts only until the next reloadData clears it.
    return &products[indexPath.row];
}

MyTableViewCell* MtProductChooserViewController::cellForRow(MyTableView* table,
                                                            const MyIndexPath& indexPath) {
    auto* cell = table->dequeueReusableCell<MyTherapyProductTableViewCell>("cellProductIdentifier");
    // Clears what a reused cell showed before. If the path has no product, the cell stays blank.
    MyViewUtils::resetCell(cell);
    if (const MyProduct* product = productAt(indexPath)) cell->setProduct(*product);
    cell->setAccessoryType(MyTableViewCell::AccessoryDisclosureIndicator);
    return cell;
}

MyView* MtProductChooserViewController::viewForHeader(MyTableView*, int section) {
    if (section < 0 || std::size_t(section) >= sections_.size()) return nullptr;
    const MyCategory& category = sections_[section].category;
    // A fresh header on each call, 320 wide and 50 high to match heightForHeader.
    auto* header = new MyView(QRectF(0, 0, 320, 50));
    // The header takes the category's own colour, parsed from its hex string.
    header->setBackgroundColor(MyQt::toQColor(MyUtils::colorFromHexString(category.graphics.color)));
    auto* image =
        new MyImageView(QRectF(25, 5, 40, 40), Utils::toQString(category.graphics.image_left_white));
    image->setContentMode(MyImageView::ScaleAspectFit);
    header->addSubview(image);
    auto* label = new MyLabel(QRectF(75, 0, 235, 50), Utils::toQString(category.details.categoryName));
    label->setTextColor(Qt::white);
    label->setFont(18, true);
    // A long name at a large text size shrinks to the header rather than being cut.
    label->setAdjustsFontSizeToFit(true);
    label->setMinimumScaleFactor(0.6);
    header->addSubview(label);
    return header;
}

void MtProductChooserViewController::didSelectRow(MyTableView* table, const MyIndexPath& indexPath) {
    table->deselectRow(indexPath, true);
    const MyProduct* product = productAt(indexPath);
    // A tap on a path outside sections_ does nothing beyond the deselect.
    if (!product) return;
    // A copy: popping may end this screen while the callback runs.
    const MyProduct chosen = *product;
    if (savedPressed) savedPressed(chosen);
    // savedPressed runs even without a navigation controller. Only the pop needs one.
    if (MyNavigationController* navigation = navigationController()) navigation->popViewController(true);
}

}  // namespace curavia
