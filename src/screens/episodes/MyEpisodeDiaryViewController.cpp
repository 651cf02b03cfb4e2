/*
 * Shows one category's episodes for one calendar month: a chart of each charted field by day of
 * month, and a table of that month's episodes. An MyEpisodeForm decides the category, the cell
 * identifier and which fields are charted. reloadData is the single refresh path: it relabels the
 * month steps, filters the category's episodes into episodesToShow_ for currentMonthToShow_ and
 * currentYearToShow_, rebuilds the chart and reloads the table, whose data-source methods read
 * that same vector. It runs on each appearance, on every month step, after a delete, and when a
 * user-data change names episodes while the view is loaded. Selecting a row stores the episode in
 * episodeSelected_, and the change and delete actions of the menus that follow act on it.
 */
#include "screens/episodes/MyEpisodeDiaryViewController.h"

#include "account/MyLiveUpdates.h"
#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyUtils.h"
#include "data/MyDataManager.h"
#include "records/MyCategory.h"
#include "records/MyEpisodeDetailsManager.h"
#include "screens/episodes/MyEpisodeCreatorViewController.h"
#include "screens/episodes/MyEpisodeForm.h"
#include "screens/episodes/MyEpisodeTableViewCell.h"
#include "ui/MyAlertController.h"
#include "ui/MyAppColors.h"
#include "ui/MyBarButtonItem.h"
#include "ui/MyNavigationController.h"
#include "ui/MyQt.h"
#include "ui/MyTexts.h"
#include "ui/MyViewUtils.h"

namespace curavia {

namespace {
// Falls back to the first form of MyEpisodeForm::all() when the category has none, so the
// controller always holds a form. The returned reference points at a form that exists for the
// whole run, which is what lets form_ be a reference.
const MyEpisodeForm& formFor(const std::string& categoryID) {
    const MyEpisodeForm* form = MyEpisodeForm::forCategory(categoryID);
    return form ? *form : *MyEpisodeForm::all().front();
}

// An absent text gives an empty QString.
QString toQString(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}
}  // namespace

// Resolves the category first, so a category outside MyEpisodeForm::all() shows the first listed
// form's diary.
MyEpisodeDiaryViewController::MyEpisodeDiaryViewController(const std::string& categoryID, QObject* parent)
    : MyEpisodeDiaryViewController(formFor(categoryID), parent) {}

MyEpisodeDiaryViewController::MyEpisodeDiaryViewController(const MyEpisodeForm& form, QObject* parent)
    : MyViewController(parent),
      form_(form),
      userDataChanged_(kEventUserDataChanged, [this](const MyUserInfo& kinds) {
          // Reloads only for notices whose kinds include "episodes", and only once the view is
          // loaded, since reloadData writes to the labels, chart and table.
          if (kinds.count("episodes") && isViewLoaded()) reloadData();
      }) {
    setHidesBottomBarWhenPushed(true);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    // The diary opens on the clock's current month and year; the header's defaults of 1 and 1970
    // are replaced here.
    const MyDateComponents now = MyDateFormatter::components(MyClock::now());
    currentMonthToShow_ = now.month;
    currentYearToShow_ = now.year;
}

MyEpisodeDiaryViewController::~MyEpisodeDiaryViewController() {
    // Detaches the table from this controller so it cannot call the data source or delegate of a
    // destroyed object.
    tableView->setDataSource(nullptr);
    tableView->setDelegate(nullptr);
}

void MyEpisodeDiaryViewController::viewDidLoad() {
    MyUtils::logCurrentMethod("MyEpisodeDiaryViewController:viewDidLoad");
    // The row class must be registered under the form's identifier before cellForRow dequeues with
    // that identifier.
    registerRows();
    tableView->setEstimatedRowHeight(110);

    graphCurrentMonthLabel->setCornerRadius(5);
    graphCurrentMonthLabel->setClipsToBounds(true);
    for (MyLabel* step : {graphPrevMonthLabel, graphNextMonthLabel}) {
        step->setCornerRadius(5);
        step->setClipsToBounds(true);
        step->setBorderWidth(1);
        step->setBorderColor(QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3));
        step->setTextAlignment(MyLabel::AlignCenter);
        step->setFont(13);
        // A month's name stays whole on its step: at large text it shrinks rather than breaks.
        step->setNumberOfLines(1);
        step->setAdjustsFontSizeToFit(true);
        step->setMinimumScaleFactor(0.5);
    }
    graphCurrentMonthLabel->setTextAlignment(MyLabel::AlignCenter);
    graphCurrentMonthLabel->setFont(17, true);
    graphCurrentMonthLabel->setTextColor(Qt::white);
    graphCurrentMonthLabel->setBackgroundColor(MyAppColors::instance().colorTopBarBackground());
    // At a large text size a month and its year take two lines rather than being cut.
    for (MyLabel* month : {graphPrevMonthLabel, graphCurrentMonthLabel, graphNextMonthLabel})
        month->setNumberOfLines(0);
    emptyMonthLabel->setText(MyTexts::text("strlocEpisodes_EmptyMonth"));
    emptyMonthLabel->setFont(15);
    emptyMonthLabel->setTextColor(QColor(0x6d, 0x6d, 0x72));
    emptyMonthLabel->setTextAlignment(MyLabel::AlignCenter);
    emptyMonthLabel->setNumberOfLines(0);
    // Tapping a neighbouring month's label steps the diary one month back or forward.
    graphPrevMonthLabel->setTapAction([this] { onClick_graphPrev(); });
    graphNextMonthLabel->setTapAction([this] { onClick_graphNext(); });

    // The chart's frame: days 1 to 31 whatever the month, the charted values' common scale.
    graphContainer->setBackgroundColor(Qt::white);
    graphContainer->setMargin(20);
    graphContainer->setLegendVisible(true);
    graphContainer->setXMinimum(1);
    graphContainer->setXMaximum(31);
    graphContainer->setXTickCount(7);
    graphContainer->setXGridVisible(false);
    graphContainer->setXAxisLineVisible(false);
    graphContainer->setYMinimum(form_.chartMinimum);
    graphContainer->setYMaximum(form_.chartMaximum);
    // One tick per whole unit: a range of 0 to 10 gives 11 ticks, one apart as set on the next
    // line.
    graphContainer->setYTickCount(int(form_.chartMaximum - form_.chartMinimum) + 1);
    graphContainer->setYTickInterval(1);
    graphContainer->setYGridVisible(true);
    graphContainer->setGridColor(Qt::black);
    graphContainer->setLabelColor(Qt::black);
    graphContainer->setLabelFontSize(11);
    graphContainer->setAnimationDuration(500);

    // When the category is not found, the header keeps its unset colour, icon and name; only the
    // styling below applies.
    if (const MyCategory* category = MyDataManager::instance().getCategoryById(form_.categoryID)) {
        categoryBackGround->setBackgroundColor(
            MyQt::toQColor(MyUtils::colorFromHexString(category->graphics.color)));
        categoryIcon->setImageName(toQString(category->graphics.image_left_colored));
        categoryName->setText(toQString(category->details.categoryName));
    }
    categoryIcon->setContentMode(MyImageView::ScaleAspectFit);
    categoryName->setFont(20, true);
    categoryName->setTextColor(Qt::white);
    categoryName->setNumberOfLines(2);
    categoryName->setAdjustsFontSizeToFit(true);
    categoryName->setMinimumScaleFactor(0.7);
}

void MyEpisodeDiaryViewController::viewWillAppear(bool) {
    MyUtils::logCurrentMethod("MyEpisodeDiaryViewController:viewWillAppear");
    const QColor titleColor = MyAppColors::instance().colorTopBarBackground();
    const QString title = MyTexts::text("strlocPageTitle_Episodes");
    MyAppColors::instance().updateColorsOnNavigationBar(navigationController(), Qt::white, titleColor);
    MyAppColors::instance().updateTitleOnNavigationBar(navigationItem(), title, titleColor);
    setTitle(title);
    // A fresh Add button is set on each appearance; its action pushes a creator for a new episode.
    auto* add =
        MyBarButtonItem::withSystemItem(MyBarButtonItem::SystemAdd, [this] { onClick_OpenAddEpisodes(); });
    add->setAccessibilityLabel(MyTexts::text("strlocA11yAddEpisode"));
    navigationItem()->setRightBarButtonItem(add);
    // Reloading on each appearance shows episodes added or changed in a creator pushed from here.
    reloadData();
}

void MyEpisodeDiaryViewController::reloadData() {
    // The year with the month, as the steps cross from one year to the next.
    graphCurrentMonthLabel->setText(QString::fromStdString(MyUtils::getMonthString(currentMonthToShow_)) +
                                    QStringLiteral(" ") + QString::number(currentYearToShow_));
    graphPrevMonthLabel->setText(QString::fromStdString(MyUtils::getPrevMonthString(currentMonthToShow_)));
    graphNextMonthLabel->setText(QString::fromStdString(MyUtils::getNextMonthString(currentMonthToShow_)));
    graphPrevMonthLabel->setAccessibilityLabel(
        MyTexts::format("strlocEpisodes_PrevMonth", {graphPrevMonthLabel->text()}));
    graphNextMonthLabel->setAccessibilityLabel(
        MyTexts::format("strlocEpisodes_NextMonth", {graphNextMonthLabel->text()}));
    // Listeners of monthChanged find the labels already updated for the new month.
    emit monthChanged();

    // Rebuilt from the manager each time, keeping only episodes dated in the shown month and year,
    // in the order the manager returns them.
    episodesToShow_.clear();
    for (auto& episode : MyEpisodeDetailsManager::instance().getAllEpisodes(form_.categoryID)) {
        const auto date = episode->episodeDate();
        // Undated episodes are skipped, so every kept episode has a date; createMonthGraph
        // dereferences that date without checking.
        if (!date) continue;
        const MyDateComponents day = MyDateFormatter::components(*date);
        if (day.month == currentMonthToShow_ && day.year == currentYearToShow_)
            episodesToShow_.push_back(std::move(episode));
    }
    // The empty-month note shows only when no episode matched.
    emptyMonthLabel->setHidden(!episodesToShow_.empty());
    createMonthGraph();
    tableView->reloadData();
}

void MyEpisodeDiaryViewController::onClick_graphPrev() {
    // Steps back with a year wrap: month 1 becomes 12 of the year before, and reloadData then
    // refilters and redraws.
    if (--currentMonthToShow_ < 1) {
        currentMonthToShow_ = 12;
        --currentYearToShow_;
    }
    reloadData();
}

void MyEpisodeDiaryViewController::onClick_graphNext() {
    // Steps forward with a year wrap: month 12 becomes 1 of the next year.
    if (++currentMonthToShow_ > 12) {
        currentMonthToShow_ = 1;
        ++currentYearToShow_;
    }
    reloadData();
}

void MyEpisodeDiaryViewController::onClick_OpenAddEpisodes() {
    MyUtils::logCurrentMethod("MyEpisodeDiaryViewController:onClick_OpenAddEpisodes");
    // Nothing happens without a navigation controller to push onto.
    if (MyNavigationController* navigation = navigationController())
        navigation->pushViewController(makeCreator(nullptr), true);
}

void MyEpisodeDiaryViewController::registerRows() {
    tableView->registerCell<MyEpisodeTableViewCell>(QString::fromLatin1(form_.cellIdentifier));
}

MyViewController* MyEpisodeDiaryViewController::makeCreator(std::shared_ptr<MyEpisodes> episode) const {
    // With no episode the creator starts a new one in this form's category; otherwise it edits the
    // given episode.
    if (!episode) return new MyEpisodeCreatorViewController(form_.categoryID);
    return MyEpisodeCreatorViewController::initWithEpisode(std::move(episode));
}

void MyEpisodeDiaryViewController::createMonthGraph() {
    // Clears the previous month's series so stepping between months does not stack lines.
    graphContainer->removeAllSeries();
    const auto charted = form_.chartedFields();
    // One point list per charted field, in the order chartedFields returns them.
    std::vector<QList<QPointF>> points(charted.size());
    for (const auto& episode : episodesToShow_) {
        const MyJson details = form_.detailsOf(*episode);
        // The x value is the day of the month, matching the 1 to 31 axis.
        const double day = MyDateFormatter::components(*episode->episodeDate()).day;
        // Each episode adds one point to every series; a value missing from the details is charted
        // as 0 by numberIn.
        for (std::size_t index = 0; index < charted.size(); ++index)
            points[index].append({day, charted[index]->numberIn(details)});
    }
    // A screen reader reads the chart as one line: the month, its episodes, each value's highest.
    QString summary = MyTexts::format(
        "strlocA11yEpisodeChart", {graphCurrentMonthLabel->text(), QString::number(episodesToShow_.size())});
    for (std::size_t index = 0; index < charted.size(); ++index) {
        // A field with no points adds nothing, so an empty month's summary has only the month and
        // a count of 0.
        if (points[index].isEmpty()) continue;
        // Starts from the first point so the highest is found among the real values, negatives
        // included.
        double highest = points[index].front().y();
        for (const QPointF& point : points[index]) highest = std::max(highest, point.y());
        summary += QStringLiteral("; ") +
                   MyTexts::format("strlocA11yEpisodeChartHighest", {MyTexts::text(charted[index]->labelKey),
                                                                     charted[index]->numberText(highest)});
    }
    graphContainer->setAccessibilityLabel(summary);
    for (std::size_t index = 0; index < charted.size(); ++index) {
        MyChartSeries* series =
            graphContainer->addSeries(MyTexts::text(charted[index]->labelKey), *charted[index]->chartColor);
        // Equal values of two series fall on one spot: a series drawn earlier is wider, its ring and
        // line showing around those drawn over it.
        const double wider = double(charted.size() - 1 - index);
        series->setLineWidth(2.5 + 1.5 * wider);
        series->setPointRadius(3 + 2 * wider);
        series->setHoleRadius(1.5);
        series->setHoleColor(Qt::white);
        series->setValuesVisible(false);
        series->setPoints(points[index]);
    }
}

QString MyEpisodeDiaryViewController::titleForHeader(MyTableView*, int) {
    return MyTexts::text("strlocEpisodes_History");
}

MyTableViewCell* MyEpisodeDiaryViewController::cellForRow(MyTableView* table, const MyIndexPath& indexPath) {
    auto* cell =
        table->dequeueReusableCell<MyEpisodeTableViewCell>(QString::fromLatin1(form_.cellIdentifier));
    // Reused cells are reset first so nothing from an earlier episode remains. A row beyond the
    // list is left blank but still gets the disclosure arrow.
    MyViewUtils::resetCell(cell);
    const auto row = std::size_t(indexPath.row);
    if (row < episodesToShow_.size()) {
        const MyEpisodes& episode = *episodesToShow_[row];
        cell->setEpisode(form_, form_.detailsOf(episode), episode.episodeDate());
    }
    cell->setAccessoryType(MyTableViewCell::AccessoryDisclosureIndicator);
    return cell;
}

void MyEpisodeDiaryViewController::didSelectRow(MyTableView* table, const MyIndexPath& indexPath) {
    // Deselects at once, so the selection shows only as the menu.
    table->deselectRow(indexPath, true);
    const auto row = std::size_t(indexPath.row);
    if (row >= episodesToShow_.size()) return;
    // The shared pointer keeps the episode alive through the menu and the confirmation, even if a
    // reload empties episodesToShow_ in between.
    episodeSelected_ = episodesToShow_[row];
    createMenu();
}

MyAlertController* MyEpisodeDiaryViewController::createMenu() {
    auto* menu = new MyAlertController(QString(), MyTexts::text("strlocEpisodes_MenuTitle"),
                                       MyAlertController::StyleActionSheet);
    menu->view()->setTintColor(QColor(0x00, 0x7a, 0xff));
    menu->addAction(new MyAlertAction(
        MyTexts::text("strlocEpisodes_Menu_Change"), MyAlertAction::StyleDefault, [this](MyAlertAction*) {
            // Acts on the episode stored at selection time rather than on a row index, so a reload
            // between taps does not change the target.
            if (!episodeSelected_) return;
            if (MyNavigationController* navigation = navigationController())
                navigation->pushViewController(makeCreator(episodeSelected_), true);
        }));
    // Delete opens a confirmation instead of deleting at once.
    menu->addAction(new MyAlertAction(MyTexts::text("strlocEpisodes_Menu_Delete"),
                                      MyAlertAction::StyleDestructive,
                                      [this](MyAlertAction*) { createConfirmDelete(); }));
    presentViewController(menu, true);
    return menu;
}

MyAlertController* MyEpisodeDiaryViewController::createConfirmDelete() {
    auto* confirm = new MyAlertController(QString(), MyTexts::text("strlocEpisodes_Menu_Delete_Confirm"),
                                          MyAlertController::StyleAlert);
    // Cancel has no handler; it only closes the alert.
    confirm->addAction(
        new MyAlertAction(MyTexts::text("strlocAlertButtonCancel"), MyAlertAction::StyleCancel));
    confirm->addAction(new MyAlertAction(
        MyTexts::text("strlocEpisodes_Menu_Delete"), MyAlertAction::StyleDestructive, [this](MyAlertAction*) {
            if (!episodeSelected_) return;
            // Deletes through the manager, then reloads so the list, chart and empty note no
            // longer show the episode.
            MyEpisodeDetailsManager::instance().deleteEpisode(*episodeSelected_);
            reloadData();
        }));
    presentViewController(confirm, true);
    return confirm;
}

}  // namespace curavia
