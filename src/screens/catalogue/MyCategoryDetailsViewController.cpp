/*
 * Builds the details screen of one category, the row cells it shows and the information page it
 * opens. The controller feeds a five-row table from its own copy of the category. The tools,
 * information and product rows keep a host controller so their taps can push new screens. The
 * description row calls back here to flip descExpanded and reload the table. The favourite star is
 * rebuilt after each toggle, and also when a user-data change names favourites once the view has
 * loaded.
 */
#include "screens/catalogue/MyCategoryDetailsViewController.h"

#include "account/MyLiveUpdates.h"
#include "core/MyUtils.h"
#include "data/MyDataManager.h"
#include "screens/catalogue/MyCatalogueUi.h"
#include "screens/catalogue/MyProductInfoViewController.h"
#include "ui/MyAppColors.h"
#include "ui/MyBarButtonItem.h"
#include "ui/MyButton.h"
#include "ui/MyNavigationController.h"
#include "ui/MyPictures.h"
#include "ui/MyTexts.h"
#include "ui/MyViewUtils.h"

namespace curavia {

namespace {
// Reuse identifiers, each shared by registerCell in viewDidLoad and dequeueReusableCell in
// cellForRow. A mismatch leaves the table unable to hand back a cell of the right type.
const QString kCellTitle = QStringLiteral("cellTitleIdentifier");
const QString kCellTool = QStringLiteral("cellToolIdentifier");
const QString kCellDesc = QStringLiteral("cellDescIdentifier");
const QString kCellInfos = QStringLiteral("cellInfosIdentifier");
const QString kCellProducts = QStringLiteral("cellProductsIdentifier");
}  // namespace

// The observation lives as long as the controller. It only rebuilds the favourite star, and skips
// that before the view has loaded, since viewWillAppear builds the star anyway.
MyCategoryDetailsViewController::MyCategoryDetailsViewController(const MyCategory& category, QObject* parent)
    : MyViewController(parent),
      category(category),
      userDataChanged_(kEventUserDataChanged, [this](const MyUserInfo& kinds) {
          if (kinds.count("favorites") && isViewLoaded()) setFavoriteMenuIcon();
      }) {
    setHidesBottomBarWhenPushed(true);
    // Left empty because viewWillAppear puts the category's picture in the title view instead of
    // text.
    setTitle(QString());
    // Wired in the constructor so the table already has its callbacks before viewDidLoad registers
    // the cells.
    tableView->setDataSource(this);
    tableView->setDelegate(this);
}

// Detaches the table's callbacks so the table keeps no pointer to this controller while it is
// destroyed.
MyCategoryDetailsViewController::~MyCategoryDetailsViewController() {
    tableView->setDataSource(nullptr);
    tableView->setDelegate(nullptr);
}

// Registers each of the five cell types once. cellForRow can dequeue only identifiers registered
// here.
void MyCategoryDetailsViewController::viewDidLoad() {
    tableView->registerCell<MyCategoryTitleTableViewCell>(kCellTitle);
    tableView->registerCell<MyCategoryToolsTableViewCell>(kCellTool);
    tableView->registerCell<MyCategoryDescTableViewCell>(kCellDesc);
    tableView->registerCell<MyCategoryInfosTableViewCell>(kCellInfos);
    tableView->registerCell<MyCategoryProductsTableViewCell>(kCellProducts);
    // The estimate is only a layout hint; heightForRow gives the real heights.
    tableView->setEstimatedRowHeight(50);
    tableView->setSeparatorStyle(MyTableView::SeparatorNone);
}

// Runs on each appearance, not once, because the product page pushed from here repaints the same
// navigation bar with its own colours. Coming back must restore the category colour, the title
// picture and the star, then reload the rows.
void MyCategoryDetailsViewController::viewWillAppear(bool) {
    MyAppColors::instance().updateColorsOnNavigationBar(
        navigationController(), MyCatalogueUi::color(category.graphics.color), Qt::white);
    const QString icon = MyCatalogueUi::text(category.graphics.image_left_white);
    // The title view is a picture placed at the origin and sized to the picture's own size from
    // MyPictures::pictureSize.
    navigationItem()->setTitleView(
        new MyImageView(QRectF(QPointF(0, 0), MyPictures::pictureSize(icon)), icon));
    setFavoriteMenuIcon();
    reloadData();
}

// Builds a new button and bar item on each call, replacing the right item. The picture and the
// accessibility label both follow category.isFavorite(), so they must be rebuilt after every
// change of that state.
void MyCategoryDetailsViewController::setFavoriteMenuIcon() {
    auto* button = new MyButton();
    button->setImageName(category.isFavorite() ? QStringLiteral("favorite_white_ok.png")
                                               : QStringLiteral("favorite_white_no.png"));
    button->setFrame(QRectF(QPointF(0, 0), MyPictures::pictureSize(button->imageName())));
    button->setAction([this] { onClick_Favorite(); });
    button->setAccessibilityLabel(MyCatalogueUi::favoriteActionName(
        category.isFavorite(), MyCatalogueUi::text(category.details.categoryName)));
    navigationItem()->setRightBarButtonItem(new MyBarButtonItem(button));
}

void MyCategoryDetailsViewController::onClick_Favorite() {
    // The star is rebuilt right after the change, so the icon shows the new state without waiting
    // for the user-data notification.
    category.changeFavorite();
    setFavoriteMenuIcon();
}

void MyCategoryDetailsViewController::onClick_CloseExpand_Description() {
    // The flag lives in the controller, not in the cell, because cells are reused. cellForRow and
    // heightForRow both read it, so the whole table is reloaded to resize the row and relabel its
    // button.
    descExpanded = !descExpanded;
    reloadData();
}

void MyCategoryDetailsViewController::reloadData() {
    tableView->reloadData();
}

MyTableViewCell* MyCategoryDetailsViewController::cellForRow(MyTableView* table,
                                                             const MyIndexPath& indexPath) {
    MyTableViewCell* result = nullptr;
    // Each row index picks one cell type. Any index other than title, tools, description or
    // information falls to the default and gets the products strip.
    switch (indexPath.row) {
        case RowTitle: {
            auto* cell = table->dequeueReusableCell<MyCategoryTitleTableViewCell>(kCellTitle);
            // Each dequeued cell is reset before it is filled, so a reused cell starts from the
            // same state as a new one.
            MyViewUtils::resetCell(cell);
            cell->setCategory(category);
            result = cell;
            break;
        }
        case RowTools: {
            auto* cell = table->dequeueReusableCell<MyCategoryToolsTableViewCell>(kCellTool);
            MyViewUtils::resetCell(cell);
            // The controller is passed as host so the cell's buttons can push their screens onto
            // it.
            cell->setCategory(category, this);
            result = cell;
            break;
        }
        case RowDesc: {
            auto* cell = table->dequeueReusableCell<MyCategoryDescTableViewCell>(kCellDesc);
            MyViewUtils::resetCell(cell);
            // The expanded state comes from the controller, so a reused cell always shows the
            // current state and not the one it last had.
            cell->setCategory(category, descExpanded, this);
            result = cell;
            break;
        }
        case RowInfos: {
            auto* cell = table->dequeueReusableCell<MyCategoryInfosTableViewCell>(kCellInfos);
            MyViewUtils::resetCell(cell);
            cell->setCategory(category, this);
            result = cell;
            break;
        }
        default: {
            auto* cell = table->dequeueReusableCell<MyCategoryProductsTableViewCell>(kCellProducts);
            MyViewUtils::resetCell(cell);
            // Products are fetched from the data manager on each call, by category ID, so a reload
            // picks up any change in the catalogue.
            cell->setProducts(
                MyDataManager::instance().getAllProductsForCategory(category.details.categoryID), this);
            result = cell;
            break;
        }
    }
    // Rows are not selectable; taps are handled by the buttons and carousels inside them.
    result->setSelectionStyle(MyTableViewCell::SelectionNone);
    return result;
}

// Fixed heights per row, for example 140 for the title and 80 for the tools. Only the expanded
// description and an empty information strip depart from a fixed value.
double MyCategoryDetailsViewController::heightForRow(MyTableView*, const MyIndexPath& indexPath) {
    switch (indexPath.row) {
        case RowTitle:
            return 140;
        case RowTools:
            return 80;
        case RowDesc:
            // Expanded, the row is as high as the whole description needs.
            return descExpanded ? MyTableView::automaticDimension : 160;
        case RowInfos:
            // With no information elements the row is 0 high, so the strip vanishes instead of
            // showing an empty carousel. Otherwise it is 250, like the products strip.
            return category.infos.elements.empty() ? 0 : 250;
        default:
            return 250;
    }
}

// --- title ---

MyCategoryTitleTableViewCell::MyCategoryTitleTableViewCell(QObject* parent) : MyTableViewCell(parent) {
    // The picture scales to fit without distortion. The title wraps over any number of lines and
    // may shrink to 0.6 of its 28-point size to fit.
    iconCategory->setContentMode(MyImageView::ScaleAspectFit);
    titleCategory->setFont(28, true);
    titleCategory->setTextColor(Qt::white);
    titleCategory->setNumberOfLines(0);
    titleCategory->setAdjustsFontSizeToFit(true);
    titleCategory->setMinimumScaleFactor(0.6);
}

// Paints the container in the category colour, with the coloured right picture and the category
// name on it.
void MyCategoryTitleTableViewCell::setCategory(const MyCategory& category) {
    iconCategory->setImageName(MyCatalogueUi::text(category.graphics.image_right_colored));
    titleCategory->setText(MyCatalogueUi::text(category.details.categoryName));
    container->setBackgroundColor(MyCatalogueUi::color(category.graphics.color));
}

// --- tools ---

MyCategoryToolsTableViewCell::MyCategoryToolsTableViewCell(QObject* parent) : MyTableViewCell(parent) {
    // Both labels share one style: 15-point bold, centred, at most two lines, shrinking to 0.7 of
    // their size to fit.
    for (auto* label : {btnTerapiaLabel, btnEpisodesLabel}) {
        label->setFont(15, true);
        label->setTextAlignment(MyLabel::AlignCenter);
        label->setNumberOfLines(2);
        label->setAdjustsFontSizeToFit(true);
        label->setMinimumScaleFactor(0.7);
    }
    btnTerapiaContainer->setBackgroundColor(Qt::white);
    btnEpisodesContainer->setBackgroundColor(Qt::white);
    // The taps land on the white containers, not the labels, so the whole button area responds.
    btnTerapiaContainer->setTapAction([this] { onClick_OpenTerapia(); });
    btnEpisodesContainer->setTapAction([this] { onClick_OpenEpisodes(); });
    btnTerapiaLabel->setText(MyTexts::text("strlocCategory_Info_Tool_NewTherapy"));
    btnEpisodesLabel->setText(MyTexts::text("strlocCategory_Info_Tool_Episode"));
    // Accessibility labels copy the localised texts just set, so screen readers read what is
    // shown.
    btnTerapiaContainer->setAccessibilityLabel(btnTerapiaLabel->text());
    btnEpisodesContainer->setAccessibilityLabel(btnEpisodesLabel->text());
}

// Keeps a copy of the category and the host, because the tap handlers run later and need both. The
// buttons are white, with text in the category colour, on a container of that same colour.
void MyCategoryToolsTableViewCell::setCategory(const MyCategory& newCategory, MyViewController* host) {
    category = newCategory;
    vc = host;
    btnTerapiaContainer->setCornerRadius(5);
    btnEpisodesContainer->setCornerRadius(5);
    const QColor color = MyCatalogueUi::color(newCategory.graphics.color);
    container->setBackgroundColor(color);
    btnTerapiaLabel->setTextColor(color);
    btnEpisodesLabel->setTextColor(color);
    // A reused row starts again from the layout's visibility, so a button hidden for one category
    // does not stay hidden for the next one that says nothing about it.
    btnTerapiaContainer->setHidden(false);
    btnEpisodesContainer->setHidden(false);
    // A tool entry of a known type shows its button only when its status is exactly "ENABLED".
    // Types matching neither constant are ignored, and if a type appears twice the last entry
    // wins. For example, a therapy entry with status "DISABLED" and no episode entry leaves only
    // the episodes button visible.
    for (const auto& tool : newCategory.tools.elements) {
        const bool enabled = tool.status == "ENABLED";
        if (tool.toolType == kToolTypeTherapy)
            btnTerapiaContainer->setHidden(!enabled);
        else if (tool.toolType == kToolTypeEpisodeDiary)
            btnEpisodesContainer->setHidden(!enabled);
    }
}

void MyCategoryToolsTableViewCell::onClick_OpenTerapia() {
    const auto& routes = MyCatalogueScreen::routesOf(vc);
    // Does nothing until setCategory has run, or when the host's routes offer no therapy creator.
    // A category without an ID passes an empty string.
    if (!category || !routes.therapyCreatorForCategory) return;
    MyCatalogueUi::push(
        vc, routes.therapyCreatorForCategory(category->details.categoryID.value_or(std::string())));
}

void MyCategoryToolsTableViewCell::onClick_OpenEpisodes() {
    const auto& routes = MyCatalogueScreen::routesOf(vc);
    // Same guards as the therapy button, this time against the episode diary route.
    if (!category || !routes.episodeDiary) return;
    MyCatalogueUi::push(vc, routes.episodeDiary(category->details.categoryID.value_or(std::string())));
}

// --- description ---

MyCategoryDescTableViewCell::MyCategoryDescTableViewCell(QObject* parent) : MyTableViewCell(parent) {
    whatsLabel->setFont(18, true);
    whatsLabel->setTextColor(Qt::white);
    // The text view is read-only with a transparent background, so the container's colour shows
    // through behind the white text.
    descTextView->setEditable(false);
    descTextView->setBackgroundColor(Qt::transparent);
    descTextView->setTextColor(Qt::white);
    descTextView->setFontSize(15);
    btnText->setFont(14, true);
    btnText->setTextColor(Qt::white);
    btnText->setTextAlignment(MyLabel::AlignCenter);
    btnView->setTapAction([this] { onClick_OpenClose(); });
    btnView->setAccessibilityLabel(MyTexts::text("strlocCategory_Info_Desc_BtnExpand"));
}

void MyCategoryDescTableViewCell::setCategory(const MyCategory& category, bool expanded,
                                              MyCategoryDetailsViewController* controller) {
    // The expanded flag is set first. The button then reads the close text when expanded and the
    // expand text otherwise, and its accessibility label follows whichever text is shown.
    setExpanded(expanded);
    vcDetails = controller;
    whatsLabel->setText(MyTexts::text("strlocCategory_Info_Desc_Whats"));
    const QColor color = MyCatalogueUi::color(category.graphics.color);
    btnView->setCornerRadius(5);
    btnView->setClipsToBounds(true);
    btnView->setBorderWidth(1);
    btnView->setBorderColor(Qt::white);
    btnView->setBackgroundColor(color);
    container->setBackgroundColor(color);
    descTextView->setText(MyCatalogueUi::text(category.details.categoryDesc));
    btnText->setText(
        MyTexts::text(expanded ? "strlocCategory_Info_Desc_BtnClose" : "strlocCategory_Info_Desc_BtnExpand"));
    btnView->setAccessibilityLabel(btnText->text());
}

void MyCategoryDescTableViewCell::onClick_OpenClose() {
    // vcDetails is a QPointer, so once the details controller is gone it reads null and the tap
    // does nothing.
    if (vcDetails) vcDetails->onClick_CloseExpand_Description();
}

// --- strips ---

MyCarouselTableViewCell::MyCarouselTableViewCell(QObject* parent) : MyTableViewCell(parent) {
    // The linear type is set here and again in each strip's setter.
    myCarousel->setType(MyCarousel::Linear);
}

MyCarouselTableViewCell::~MyCarouselTableViewCell() {
    // Detaches the carousel's callbacks so it keeps no pointer to this cell while the cell is
    // destroyed.
    myCarousel->setDataSource(nullptr);
    myCarousel->setDelegate(nullptr);
}

double MyCarouselTableViewCell::valueForOption(MyCarousel*, Option option, double defaultValue) {
    // Only the spacing option is changed, through MyCatalogueUi::carouselSpacing; every other
    // option keeps the carousel's default.
    return option == Option::Spacing ? MyCatalogueUi::carouselSpacing(defaultValue) : defaultValue;
}

MyCategoryInfosTableViewCell::MyCategoryInfosTableViewCell(QObject* parent)
    : MyCarouselTableViewCell(parent) {
    titleLabel->setFont(18, true);
}

void MyCategoryInfosTableViewCell::setCategory(const MyCategory& category, MyViewController* host) {
    vc = host;
    // The category copy is kept for the information page opened on tap.
    catergory = category;
    titleLabel->setText(MyTexts::text("strlocCategory_Info_Details_Title"));
    myCarousel->setType(MyCarousel::Linear);
    myCarousel->setDataSource(this);
    myCarousel->setDelegate(this);
    // The carousel's count, cards and taps all read objectsToShow, so it is replaced before the
    // reload.
    objectsToShow = category.infos.elements;
    myCarousel->reloadData();
}

MyView* MyCategoryInfosTableViewCell::viewForItemAtIndex(MyCarousel* carousel, int index) {
    // An index outside the vector passes null to infoCard instead of reading past the end.
    const bool inside = index >= 0 && size_t(index) < objectsToShow.size();
    return MyCatalogueUi::infoCard(carousel, inside ? &objectsToShow[size_t(index)] : nullptr);
}

void MyCategoryInfosTableViewCell::didSelectItemAtIndex(MyCarousel*, int index) {
    // Ignores indexes outside the list and taps made before a category is set. Otherwise it pushes
    // a page built from the category and the tapped element.
    if (index < 0 || size_t(index) >= objectsToShow.size() || !catergory) return;
    MyCatalogueUi::push(vc, new MyCategoryInfoViewController(*catergory, objectsToShow[size_t(index)]));
}

MyCategoryProductsTableViewCell::MyCategoryProductsTableViewCell(QObject* parent)
    : MyCarouselTableViewCell(parent) {
    titleLabel->setFont(18, true);
}

void MyCategoryProductsTableViewCell::setProducts(const std::vector<MyProduct>& newProducts,
                                                  MyViewController* host) {
    vc = host;
    products = newProducts;
    titleLabel->setText(MyTexts::text("strlocCategory_Info_Products_Title"));
    myCarousel->setType(MyCarousel::Linear);
    myCarousel->setDataSource(this);
    myCarousel->setDelegate(this);
    // Replaced before the reload, because the carousel reads its count and cards from this vector.
    objectsToShow = newProducts;
    myCarousel->reloadData();
}

MyView* MyCategoryProductsTableViewCell::viewForItemAtIndex(MyCarousel* carousel, int index) {
    const bool inside = index >= 0 && size_t(index) < objectsToShow.size();
    // As for the information cards, an index outside the vector passes null instead of reading
    // past the end.
    return MyCatalogueUi::productCard(carousel, inside ? &objectsToShow[size_t(index)] : nullptr);
}

void MyCategoryProductsTableViewCell::didSelectItemAtIndex(MyCarousel*, int index) {
    if (index < 0 || size_t(index) >= objectsToShow.size()) return;
    // Pushes the product page for the tapped product onto the host.
    MyCatalogueUi::push(vc, new MyProductInfoViewController(objectsToShow[size_t(index)]));
}

// --- information page ---

MyCategoryInfoViewController::MyCategoryInfoViewController(const MyCategory& category,
                                                           const MyCategoryInfo& info, QObject* parent)
    : MyViewController(parent), category(category), info(info) {
    // It is opened from the category's details only, and keeps the tab bar as they have it.
    setHidesBottomBarWhenPushed(true);
    // The page title is the same heading the information strip shows.
    setTitle(MyTexts::text("strlocCategory_Info_Details_Title"));
}

// Only styling is set here; the texts are filled in viewWillAppear.
void MyCategoryInfoViewController::viewDidLoad() {
    titleLabel->setFont(22, true);
    titleLabel->setNumberOfLines(0);
    // The title takes the category colour, tying this page to the category it came from.
    titleLabel->setTextColor(MyCatalogueUi::color(category.graphics.color));
    descTextView->setEditable(false);
    descTextView->setFontSize(16);
}

void MyCategoryInfoViewController::viewWillAppear(bool) {
    titleLabel->setText(MyCatalogueUi::text(info.infoTitle));
    descTextView->setText(MyCatalogueUi::text(info.infoDesc));
}

}  // namespace curavia
