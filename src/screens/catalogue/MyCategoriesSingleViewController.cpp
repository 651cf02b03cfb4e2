/*
 * Runs the categories tab: the controller copies every category, sorts the copy by name and serves
 * one section per category, each with a single tile row. Each tile keeps its own copy of its
 * category and a pointer to the host. Tapping the star toggles the favourite and redraws the tile;
 * tapping the tile pushes the category's details through MyCatalogueUi::push, so the routes carry
 * over. The list reloads on each appearance and when a change to favourites is posted while the
 * view is loaded.
 */
#include "screens/catalogue/MyCategoriesSingleViewController.h"

#include "account/MyLiveUpdates.h"
#include "data/MyDataManager.h"
#include "platform/MyAppSettings.h"
#include "screens/catalogue/MyCatalogueUi.h"
#include "screens/catalogue/MyCategoryDetailsViewController.h"
#include "ui/MyNavigationController.h"
#include "ui/MyViewUtils.h"

namespace curavia {

namespace {
const QString kCellCategory = QStringLiteral("cellCategoryIdentifier");
}

MyCategoriesSingleViewController::MyCategoriesSingleViewController(QObject* parent)
    : MyViewController(parent), userDataChanged_(kEventUserDataChanged, [this](const MyUserInfo& kinds) {
          // Only changes that include favourites matter here; an unloaded view is left alone
          // because viewWillAppear reloads it anyway.
          if (kinds.count("favorites") && isViewLoaded()) reloadData();
      }) {
    tableView->setDataSource(this);
    tableView->setDelegate(this);
}

MyCategoriesSingleViewController::~MyCategoriesSingleViewController() {
    // Detached so the table keeps no pointer to a controller that is being destroyed.
    tableView->setDataSource(nullptr);
    tableView->setDelegate(nullptr);
}

void MyCategoriesSingleViewController::viewDidLoad() {
    tableView->registerCell<MyCategoryTableViewCell>(kCellCategory);
    tableView->setRowHeight(140);
    tableView->setEstimatedRowHeight(140);
    tableView->setSeparatorStyle(MyTableView::SeparatorNone);
}

void MyCategoriesSingleViewController::viewWillAppear(bool) {
    MyCatalogueUi::styleRootScreen(this, "strlocPageTitle_Categories");
    reloadData();
}

void MyCategoriesSingleViewController::reloadData() {
    // A fresh copy each time, so the sort never reorders the data manager's list.
    toShow = MyDataManager::instance().getAllCategories();
    MyCatalogueUi::sortByName(toShow);
    tableView->reloadData();
}

void MyCategoriesSingleViewController::openWebSite() {
    MyAppSettings::openWebSite();
}

MyTableViewCell* MyCategoriesSingleViewController::cellForRow(MyTableView* table,
                                                              const MyIndexPath& indexPath) {
    auto* cell = table->dequeueReusableCell<MyCategoryTableViewCell>(kCellCategory);
    // A dequeued cell may still hold an earlier tile's state, so it is reset before the new
    // category is set.
    MyViewUtils::resetCell(cell);
    cell->setSelectionStyle(MyTableViewCell::SelectionNone);
    // The section, not the row, picks the category; at() throws for a section past the end of the
    // list.
    cell->setCategory(toShow.at(size_t(indexPath.section)), this);
    return cell;
}

MyCategoryTableViewCell::MyCategoryTableViewCell(QObject* parent) : MyTableViewCell(parent) {
    cat_favNO->setImageName(QStringLiteral("favorite_white_no.png"));
    cat_favOK->setImageName(QStringLiteral("favorite_white_ok.png"));
    // Both stars run the same toggle; refresh shows only the one that matches the state.
    cat_favNO->setAction([this] { onClick_cat_fav(); });
    cat_favOK->setAction([this] { onClick_cat_fav(); });
    cat_container->setTapAction([this] { onClick_cat(); });
    cat_title->setFont(22, true);
    cat_title->setTextColor(Qt::white);
    cat_title->setNumberOfLines(0);  // every line the name needs: a large text size takes three
    cat_icon->setContentMode(MyImageView::ScaleAspectFit);
    // With no category yet, this hides the container until setCategory fills it.
    refresh();
}

void MyCategoryTableViewCell::setCategory(const std::optional<MyCategory>& newCategory,
                                          MyViewController* host) {
    category = newCategory;
    vc = host;
    refresh();
}

void MyCategoryTableViewCell::refresh() {
    if (!category) {
        cat_container->setHidden(true);
        return;
    }
    cat_container->setHidden(false);
    cat_icon->setImageName(MyCatalogueUi::text(category->graphics.image_left_colored));
    cat_background->setCornerRadius(5);
    cat_background->setBackgroundColor(MyCatalogueUi::color(category->graphics.color));
    const bool favorite = category->isFavorite();
    cat_favNO->setHidden(favorite);
    cat_favOK->setHidden(!favorite);
    cat_title->setText(MyCatalogueUi::text(category->details.categoryName));
    cat_container->setAccessibilityLabel(cat_title->text());
    cat_favNO->setAccessibilityLabel(MyCatalogueUi::favoriteActionName(false, cat_title->text()));
    cat_favOK->setAccessibilityLabel(MyCatalogueUi::favoriteActionName(true, cat_title->text()));
}

void MyCategoryTableViewCell::onClick_cat_fav() {
    if (!category) return;
    // Toggles through the cell's copy, then redraws from isFavorite so that both stars and their
    // spoken labels follow.
    category->changeFavorite();
    refresh();
}

void MyCategoryTableViewCell::onClick_cat() {
    if (!category) return;
    // vc is a QPointer, so a host that is gone arrives as nullptr and push deletes the new screen.
    MyCatalogueUi::push(vc, new MyCategoryDetailsViewController(*category));
}

}  // namespace curavia
