/*
 * Runs the therapies tab. reloadData is the single refresh path. It reads all therapies, sorts
 * them by end date, and computes one MyTherapyFigures per therapy into figures_, parallel to
 * toShow_. It then updates the three summary figures and the table. It runs on each viewWillAppear
 * and, through userDataChanged_, whenever a notification lists "therapies" while the view is
 * loaded. Each therapy is its own section with one row, so cellForRow and didSelectRow pick the
 * therapy by section index.
 */
#include "screens/therapy/MyTherapiesViewController.h"

#include <QUrl>
#include <algorithm>
#include <numeric>

#include "account/MyLiveUpdates.h"
#include "core/MyUtils.h"
#include "data/MyDataManager.h"
#include "screens/therapy/MyTherapyInfoViewController.h"
#include "screens/therapy/MyTherapyModifierViewController.h"
#include "screens/therapy/MyTherapyScreenUtils.h"
#include "screens/therapy/MyTherapyTableViewCell.h"
#include "ui/MyAppColors.h"
#include "ui/MyBarButtonItem.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTexts.h"
#include "ui/MyViewUtils.h"

namespace curavia {

using Utils = MyTherapyScreenUtils;

MyTherapiesViewController::MyTherapiesViewController(QObject* parent)
    : MyViewController(parent), userDataChanged_(kEventUserDataChanged, [this](const MyUserInfo& kinds) {
          // Other changed kinds are ignored. Before the view loads nothing reloads, and
          // viewWillAppear does it later.
          if (kinds.count("therapies") && isViewLoaded()) reloadData();
      }) {
    tableView->setDataSource(this);
    tableView->setDelegate(this);
}

MyTherapiesViewController::~MyTherapiesViewController() {
    tableView->setDataSource(nullptr);
    tableView->setDelegate(nullptr);
}

void MyTherapiesViewController::viewDidLoad() {
    MyUtils::logCurrentMethod("MyTherapiesViewController:viewDidLoad");
    tableView->registerCell<MyTherapyTableViewCell>("cellTherapyIdentifier");
    tableView->setEstimatedRowHeight(80);
    tableView->setSeparatorStyle(MyTableView::SeparatorNone);
    styleResultBoxes();
    noElementsLabel->setText(MyTexts::text("strlocTherapies_NoTherapiesMessage"));
    result01_Label->setText(MyTexts::text("strlocTherapies_Results_TotalTherapies"));
    result02_Label->setText(MyTexts::text("strlocTherapies_Results_TotalAdherence"));
    result03_Label->setText(MyTexts::text("strlocTherapies_Results_TotalNotTaken"));
    for (MyLabel* value : {result01_value, result02_value, result03_value}) {
        value->setFont(24, true);
        value->setTextAlignment(MyLabel::AlignCenter);
    }
    for (MyLabel* caption : {result01_Label, result02_Label, result03_Label}) {
        caption->setFont(12);
        caption->setTextColor(QColor(0x6d, 0x6d, 0x72));
        caption->setTextAlignment(MyLabel::AlignCenter);
        caption->setNumberOfLines(2);
    }
    noElementsLabel->setNumberOfLines(0);
    noElementsLabel->setTextAlignment(MyLabel::AlignCenter);
    noElementsLabel->setTextColor(QColor(0x6d, 0x6d, 0x72));
    btnCreaTerapia->setTitle(MyTexts::text("strlocTherapies_BtnCreateTherapy"));
    btnCreaTerapia->setTitleColor(Utils::systemRed());
    btnCreaTerapia->setBold(true);
    btnCreaTerapia->setBackgroundColor(Qt::white);
    btnCreaTerapia->setAction([this] { onClick_OpenAddTherapy(); });
}

void MyTherapiesViewController::styleResultBoxes() {
    for (MyView* box : {result01_container, result02_container, result03_container})
        Utils::styleBox(box, Utils::lightGray());
}

void MyTherapiesViewController::viewWillAppear(bool) {
    MyUtils::logCurrentMethod("MyTherapiesViewController:viewWillAppear");

    const QColor titleColor = MyAppColors::instance().colorTopBarBackground();
    const QString title = MyTexts::text("strlocPageTitle_Therapies");
    MyAppColors::instance().updateColorsOnNavigationBar(navigationController(), Qt::white, titleColor);
    MyAppColors::instance().updateTitleOnNavigationBar(navigationItem(), title, titleColor);
    setTitle(title);

    // The bar items are replaced on every appearance.
    navigationItem()->setLeftBarButtonItem(MyBarButtonItem::logo());
    auto* add =
        MyBarButtonItem::withSystemItem(MyBarButtonItem::SystemAdd, [this] { onClick_OpenAddTherapy(); });
    add->setAccessibilityLabel(MyTexts::text("strlocA11yAddTherapy"));
    navigationItem()->setRightBarButtonItem(add);

    btnCreaTerapia->setCornerRadius(5);
    btnCreaTerapia->setClipsToBounds(true);
    btnCreaTerapia->setBorderWidth(1);
    btnCreaTerapia->setBorderColor(Utils::systemRed());
    for (MyView* box : {result01_container, result02_container, result03_container}) box->setCornerRadius(5);
    reloadData();
}

void MyTherapiesViewController::onClick_OpenAddTherapy() {
    MyUtils::logCurrentMethod("MyTherapiesViewController:onClick_OpenAddTherapy");
    if (MyNavigationController* navigation = navigationController())
        navigation->pushViewController(MyTherapyModifierViewController::initWithTherapy(nullptr), true);
}

void MyTherapiesViewController::reloadData() {
    MyUtils::logCurrentMethod("MyTherapiesViewController:reloadData");
    auto therapies = MyDataManager::instance().allTherapies();
    // Both vectors are cleared together, so an empty store leaves neither one holding old data.
    toShow_.clear();
    figures_.clear();
    if (therapies.empty()) {
        // A dash is no figure: it takes no adherence colour (the last therapy's may still be set).
        for (MyLabel* value : {result01_value, result02_value, result03_value}) {
            value->setText("-");
            value->setTextColor(Qt::black);
        }
        tableView->setHidden(true);
        containerNoElements->setHidden(false);
        // With toShow_ empty, the hidden table reloads to zero sections and drops the old cards.
        tableView->reloadData();
        return;
    }
    tableView->setHidden(false);
    containerNoElements->setHidden(true);
    // Latest end first; a therapy without an end date goes last. Stable, so equal ends keep the
    // store's order.
    std::stable_sort(therapies.begin(), therapies.end(), [](const auto& a, const auto& b) {
        // For example, ends on 1 March, 10 May and none sort as 10 May, 1 March, none. A missing
        // end compares as MyDate::min.
        return a->endDate().value_or(MyDate::min()) > b->endDate().value_or(MyDate::min());
    });
    toShow_ = std::move(therapies);
    figures_.reserve(toShow_.size());
    // figures_[i] belongs to toShow_[i]. cellForRow uses the same index for both.
    for (const auto& therapy : toShow_)
        figures_.push_back(MyTherapyManager::instance().getTherapyFigures(*therapy));
    refreshResults();
    tableView->reloadData();
}

void MyTherapiesViewController::refreshResults() {
    result01_value->setText(QString::number(toShow_.size()));
    // The counts are summed as long across all therapies.
    long due = 0;
    long taken = 0;
    for (const MyTherapyFigures& figures : figures_) {
        due += figures.due;
        taken += figures.taken;
    }
    // The overall adherence comes from the summed taken and due counts, not from each therapy's
    // own figure.
    const float percentage = MyTherapyManager::adherencePercentage(taken, due);
    // One decimal and a percent sign, so 83.333 shows as "83.3%".
    result02_value->setText(QString::asprintf("%.1f%%", double(percentage)));
    result02_value->setTextColor(Utils::adherenceColor(percentage));
    result03_value->setText(QString::number(MyTherapyManager::notTakenCount(taken, due)));
}

MyTableViewCell* MyTherapiesViewController::cellForRow(MyTableView* table, const MyIndexPath& indexPath) {
    auto* cell = table->dequeueReusableCell<MyTherapyTableViewCell>("cellTherapyIdentifier");
    MyViewUtils::resetCell(cell);
    const auto section = std::size_t(indexPath.section);
    // Guarded by toShow_'s size. figures_ always has the same size after a reload.
    if (section < toShow_.size()) cell->setTherapy(*toShow_[section], figures_[section]);
    return cell;
}

void MyTherapiesViewController::didSelectRow(MyTableView* table, const MyIndexPath& indexPath) {
    table->deselectRow(indexPath, true);
    const auto section = std::size_t(indexPath.section);
    if (section >= toShow_.size()) return;
    if (MyNavigationController* navigation = navigationController())
        navigation->pushViewController(new MyTherapyInfoViewController(toShow_[section]), true);
}

}  // namespace curavia
