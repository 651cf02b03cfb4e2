/*
 * Shows one therapy as a table. Section 0 holds the therapy's card, and each later section holds
 * one therapy day, newest first, with a row for each planned intake. Each table reload starts in
 * numberOfSections, which refreshes the cached day dates and titles, the rows per day and the
 * intake rule; the other data source methods then read those. reloadData asks the manager for the
 * diary again only when the therapy's values stamp has moved, and it rebuilds an index so each row
 * finds its element by the id the manager derives from the row's day and position. A tap flips an
 * intake's mark and stores it at once.
 */
#include "screens/therapy/MyTherapyInfoViewController.h"

#include <algorithm>
#include <chrono>

#include "account/MyLiveUpdates.h"
#include "core/MyDateFormatter.h"
#include "core/MyDevice.h"
#include "core/MyUtils.h"
#include "data/MyDataManager.h"
#include "records/MyRecord.h"
#include "screens/therapy/MyTherapyDailyTimesTableViewCell.h"
#include "screens/therapy/MyTherapyModifierViewController.h"
#include "screens/therapy/MyTherapyScreenUtils.h"
#include "screens/therapy/MyTherapyTableViewCell.h"
#include "therapy/MyTherapyManager.h"
#include "ui/MyAlertController.h"
#include "ui/MyAppColors.h"
#include "ui/MyBarButtonItem.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTexts.h"
#include "ui/MyViewUtils.h"

namespace curavia {

using Utils = MyTherapyScreenUtils;

namespace {
// Rows of a day are bounded, so a damaged count from the cloud cannot make the table endless.
constexpr long kMaxRowsPerDay = 100;
}  // namespace

// The observation lives as long as the screen. Only notifications whose kinds include "therapies"
// reach therapiesChanged, so changes to other user data leave the table as it is.
MyTherapyInfoViewController::MyTherapyInfoViewController(std::shared_ptr<MyTherapies> therapy,
                                                         QObject* parent)
    : MyViewController(parent),
      therapy_(std::move(therapy)),
      userDataChanged_(kEventUserDataChanged, [this](const MyUserInfo& kinds) {
          if (kinds.count("therapies")) therapiesChanged();
      }) {
    setHidesBottomBarWhenPushed(true);
    // The table calls back into this object for its data and its events. The destructor clears
    // both links, so the table keeps no pointer to a screen that no longer exists.
    tableView->setDataSource(this);
    tableView->setDelegate(this);
}

MyTherapyInfoViewController::~MyTherapyInfoViewController() {
    tableView->setDataSource(nullptr);
    tableView->setDelegate(nullptr);
}

void MyTherapyInfoViewController::viewDidLoad() {
    MyUtils::logCurrentMethod("MyTherapyInfoViewController:viewDidLoad");
    // These identifiers must match the ones cellForRow dequeues: the card for section 0 and the
    // intake row for every day section.
    tableView->registerCell<MyTherapyTableViewCell>("cellTherapyIdentifier");
    tableView->registerCell<MyTherapyDailyTimesTableViewCell>("cellTherapyDiaryIdentifier");
    tableView->setEstimatedRowHeight(50);
    tableView->setSeparatorStyle(MyTableView::SeparatorNone);
}

void MyTherapyInfoViewController::viewWillAppear(bool) {
    MyUtils::logCurrentMethod("MyTherapyInfoViewController:viewWillAppear");
    const QColor titleColor = MyAppColors::instance().colorTopBarBackground();
    const QString title = MyTexts::text("strlocPageTitle_Therapy");
    MyAppColors::instance().updateColorsOnNavigationBar(navigationController(), Qt::white, titleColor);
    setTitle(title);
    navigationItem()->setRightBarButtonItem(
        MyBarButtonItem::withTitle(MyTexts::text("strlocModify"), [this] { onClick_OpenModifyTherapy(); }));
    // This runs each time the screen comes back, for example after the modifier is popped, so a
    // changed therapy shows at once. When nothing changed, the stamp check keeps the diary from
    // being read again.
    reloadData();
}

void MyTherapyInfoViewController::reloadData() {
    // With no therapy, the diary and its index are emptied, so elementAt finds nothing and every
    // intake row shows as missing.
    if (!therapy_) {
        diary_ = {};
        elementIndex_.clear();
    } else if (therapy_->valuesStamp() != diaryStamp_) {
        diary_ = MyTherapyManager::instance().getTherapyDiary(*therapy_);
        diaryStamp_ = therapy_->valuesStamp();
        elementIndex_.clear();
        // Elements without an id stay out of the index. emplace keeps the first position when an
        // id repeats, so a duplicate id always maps to its earliest element.
        for (std::size_t at = 0; at < diary_.elements.size(); ++at)
            if (const auto& id = diary_.elements[at].elementID) elementIndex_.emplace(*id, at);
    }
    // The table reload calls numberOfSections first, which refreshes sectionDays_, so the day
    // lookup below sees the current days.
    tableView->reloadData();
    if (!dayToShow_.empty()) {
        // The search starts at section 1 because section 0 is the card. Each day is formatted as
        // yyyy-MM-dd in the device zone with a fixed POSIX locale, so the text compares equal to
        // the requested day whatever the language. A day that is not shown matches no section.
        for (int section = 1; section < tableView->numberOfSections(); ++section)
            if (MyDateFormatter::format(dayOfSection(section), "yyyy-MM-dd", MyDevice::timeZoneId(),
                                        "en_US_POSIX") == dayToShow_)
                tableView->scrollToRow({section, 0});
        // The request is used once, so later reloads keep the scroll position the patient chose.
        dayToShow_.clear();
    }
}

void MyTherapyInfoViewController::refreshSectionDays() {
    SectionDays now;
    now.start = therapy_ ? therapy_->startDate() : std::nullopt;
    now.dayNumber = dayNumber();
    now.zone = MyDevice::timeZoneId();
    now.locale = MyDevice::localeId();
    // The start, day number, zone and locale together decide whether the cached dates and titles
    // still hold. A change in any of them rebuilds both, for example when the therapy day advances
    // or the language changes.
    if (now.start == sectionDays_.start && now.dayNumber == sectionDays_.dayNumber &&
        now.zone == sectionDays_.zone && now.locale == sectionDays_.locale)
        return;
    // Without a therapy, the dates and titles stay empty, and titleForHeader then returns no
    // header.
    if (therapy_) now.dates = MyTherapyManager::instance().getDatesOfTherapyDays(*therapy_, now.dayNumber);
    now.titles.reserve(qsizetype(now.dates.size()));
    // Each title is a full weekday, a two-digit day and a full month name, formatted in the
    // device's language.
    for (const MyDate date : now.dates)
        now.titles << QString::fromStdString(MyDateFormatter::format(date, "EEEE dd MMMM"));
    sectionDays_ = std::move(now);
}

void MyTherapyInfoViewController::therapiesChanged() {
    // Before the view is loaded there is no table to refresh; viewWillAppear reloads anyway when
    // the screen shows.
    if (!therapy_ || !isViewLoaded()) return;
    MyNavigationController* navigation = navigationController();
    // The store's copy says whether it is still live (the entity held here may be an older one).
    const auto live = MyDataManager::instance().allTherapies();
    // The check compares therapy ids, not pointers, because the store may hold a different entity
    // object for the same therapy.
    const bool stillLive = std::any_of(
        live.begin(), live.end(), [&](const auto& t) { return t->therapyID() == therapy_->therapyID(); });
    if (!stillLive && navigation) {
        // Deleted on another device (or met by its deletion when this device's changes went out):
        // this screen and what it opened (the modifier) leave, and the patient is told why.
        const auto stack = navigation->viewControllers();
        // at > 0 means the screen is in the stack with a screen below it. Popping to that screen
        // also removes anything pushed above this one. If the screen is first in the stack or not
        // in it, nothing leaves and no alert shows.
        const auto at = stack.indexOf(this);
        if (at > 0) {
            navigation->popToViewController(stack[at - 1], true);
            // The alert has a single cancel action, which only closes it.
            auto* told = new MyAlertController(QString(), MyTexts::text("strlocTherapyDeletedElsewhere"),
                                               MyAlertController::StyleAlert);
            told->view()->setTintColor(Utils::systemBlue());
            told->addAction(new MyAlertAction(MyTexts::text("strlocTherapyDeletedElsewhereClose"),
                                              MyAlertAction::StyleCancel));
            navigation->presentViewController(told, true);
        }
        // Inside this branch, a therapy that is no longer live is never reloaded, even when the
        // screen could not leave.
        return;
    }
    // This is reached when the therapy is still live, or when it is gone but there is no
    // navigation controller.
    reloadData();
}

long MyTherapyInfoViewController::dayNumber() const {
    // -1 without a therapy, which gives dayNumber + 1 = 0 sections.
    return therapy_ ? MyTherapyManager::instance().currentDayOfTherapy(*therapy_) : -1;
}

long MyTherapyInfoViewController::timesDaily() const {
    // A missing count gives 0 rows. A negative or very large stored count is clamped to the range
    // 0 to 100; for example, 250 gives 100 rows.
    const long times = therapy_ && therapy_->timesDaily() ? long(therapy_->timesDaily()->intValue()) : 0;
    return std::clamp(times, 0L, kMaxRowsPerDay);
}

MyDate MyTherapyInfoViewController::dayOfSection(int section) const {
    // Section s shows day dayNumber - s. With day number 4 there are five sections: section 1
    // shows day 3 and section 4 shows day 0. The date comes from the cache when that day is in it.
    const long dayIndex = sectionDays_.dayNumber - section;
    if (section > 0 && dayIndex >= 0 && dayIndex < long(sectionDays_.dates.size()))
        return sectionDays_.dates[std::size_t(dayIndex)];
    // Outside the cache (section 0, or a day not listed), the manager is asked using the live day
    // number. A day it cannot date gives a default MyDate.
    return MyTherapyManager::instance()
        .getDateOfTherapyDay(*therapy_, dayNumber() - section)
        .value_or(MyDate{});
}

int MyTherapyInfoViewController::numberOfSections(MyTableView*) {
    // Each reload of the table starts here.
    refreshSectionDays();
    // The count is read once here, so numberOfRows returns the same value for every section within
    // one reload.
    rowsPerDay_ = timesDaily();
    // The rule is rebuilt on every reload from the therapy as it is then. Without a therapy it is
    // null, and no row can read "later today".
    intakeRule_ = therapy_ ? std::make_unique<MyIntakeRule>(*therapy_) : nullptr;
    // Day number n gives the card plus n day sections. Day number -1 (no therapy) gives 0 sections
    // instead of a negative count.
    const long sections = sectionDays_.dayNumber + 1;
    return sections > 0 ? int(sections) : 0;
}

int MyTherapyInfoViewController::numberOfRows(MyTableView*, int section) {
    // rowsPerDay_ is the value set by the last numberOfSections call.
    return section == 0 ? 1 : int(rowsPerDay_);
}

QString MyTherapyInfoViewController::titleForHeader(MyTableView*, int section) {
    const long dayIndex = sectionDays_.dayNumber - section;
    // The card section has no header, and its header height is 0 as well. A day outside the cached
    // titles also gets none.
    if (section == 0 || dayIndex < 0 || dayIndex >= sectionDays_.titles.size()) return {};
    return sectionDays_.titles[qsizetype(dayIndex)];
}

MyTherapyDiaryElement* MyTherapyInfoViewController::elementAt(const MyIndexPath& indexPath) {
    // The manager derives the element id from the row's day and its position within that day. The
    // index turns the id into a pointer into diary_.elements, which holds only until the diary is
    // replaced.
    const std::string id = MyTherapyManager::instance().getDiaryElementID(
        *therapy_, dayOfSection(indexPath.section), indexPath.row);
    const auto found = elementIndex_.find(id);
    return found == elementIndex_.end() ? nullptr : &diary_.elements[found->second];
}

MyTableViewCell* MyTherapyInfoViewController::cellForRow(MyTableView* table, const MyIndexPath& indexPath) {
    if (indexPath.section == 0) {
        auto* card = table->dequeueReusableCell<MyTherapyTableViewCell>("cellTherapyIdentifier");
        // A reused cell is reset before it is filled, so nothing from its previous row remains.
        // The card takes no taps.
        MyViewUtils::resetCell(card);
        card->setUserInteractionEnabled(false);
        card->setSelectionStyle(MyTableViewCell::SelectionNone);
        card->setTherapy(*therapy_);
        return card;
    }
    auto* row = table->dequeueReusableCell<MyTherapyDailyTimesTableViewCell>("cellTherapyDiaryIdentifier");
    MyViewUtils::resetCell(row);
    const MyTherapyDiaryElement* element = elementAt(indexPath);
    // "Later today" needs both an element and a rule. The element counts as marked when its status
    // equals kStatusEnabled.
    const bool laterToday =
        element && intakeRule_ &&
        intakeRule_->state(element->timingDate, element->timing, element->status == kStatusEnabled) ==
            MyIntakeState::LaterToday;
    row->setTherapyDiaryElement(element, indexPath.row == 0, laterToday);
    return row;
}

void MyTherapyInfoViewController::didSelectRow(MyTableView* table, const MyIndexPath& indexPath) {
    // The row is deselected first, so no highlight stays even when the tap does nothing.
    table->deselectRow(indexPath, true);
    if (indexPath.section < 1 || !therapy_) return;
    MyUtils::logCurrentMethod("MyTherapyInfoViewController:didSelectRow");
    MyTherapyDiaryElement* element = elementAt(indexPath);
    // A row with no element, or with an element that has no id, cannot be stored, so the tap is
    // ignored.
    if (!element || !element->elementID) return;
    // The new mark is the opposite of the current one. A status of ENABLED is stored as not taken,
    // and any other status as taken.
    MyTherapyManager::instance().setIntakeTaken(*therapy_, diary_, *element->elementID,
                                                element->status != "ENABLED");
    // Because the stamp is recorded here, the reload below keeps diary_ and its index instead of
    // asking the manager again.
    diaryStamp_ = therapy_->valuesStamp();  // the diary held here is the one just stored
    reloadData();
}

void MyTherapyInfoViewController::onClick_OpenModifyTherapy() {
    MyUtils::logCurrentMethod("MyTherapyInfoViewController:onClick_OpenModifyTherapy");
    createMenuTherapy();
}

MyAlertController* MyTherapyInfoViewController::createMenuTherapy() {
    // The menu is presented over this screen. Delete opens a second confirmation, and Change
    // pushes the modifier for the same therapy; viewWillAppear redraws this screen on return.
    auto* menu = new MyAlertController(QString(), MyTexts::text("strlocTherapies_Menu_Title"),
                                       MyAlertController::StyleActionSheet);
    menu->view()->setTintColor(Utils::systemBlue());
    menu->addAction(new MyAlertAction(MyTexts::text("strlocTherapies_Menu_Delete"),
                                      MyAlertAction::StyleDestructive,
                                      [this](MyAlertAction*) { createConfirmDeleteTherapy(); }));
    menu->addAction(new MyAlertAction(
        MyTexts::text("strlocTherapies_Menu_Change"), MyAlertAction::StyleDefault, [this](MyAlertAction*) {
            if (MyNavigationController* navigation = navigationController())
                navigation->pushViewController(MyTherapyModifierViewController::initWithTherapy(therapy_),
                                               true);
        }));
    presentViewController(menu, true);
    return menu;
}

MyAlertController* MyTherapyInfoViewController::createConfirmDeleteTherapy() {
    // Cancel only closes the alert. Confirm deletes the therapy through the manager, when there is
    // one, and then pops this screen.
    auto* confirm = new MyAlertController(QString(), MyTexts::text("strlocTherapies_Menu_Delete_Confirm"),
                                          MyAlertController::StyleAlert);
    confirm->view()->setTintColor(Utils::systemBlue());
    confirm->addAction(
        new MyAlertAction(MyTexts::text("strlocAlertButtonCancel"), MyAlertAction::StyleCancel));
    confirm->addAction(new MyAlertAction(MyTexts::text("strlocConfirm"), MyAlertAction::StyleDestructive,
                                         [this](MyAlertAction*) {
                                             if (therapy_)
                                                 MyTherapyManager::instance().deleteTherapy(*therapy_);
                                             if (MyNavigationController* navigation = navigationController())
                                                 navigation->popViewController(true);
                                         }));
    presentViewController(confirm, true);
    return confirm;
}

}  // namespace curavia
