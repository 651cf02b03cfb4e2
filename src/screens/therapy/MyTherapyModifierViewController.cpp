/*
 * Creates a new therapy or edits a stored one in a single form. The chosen product, start date,
 * duration, intakes per day, reminder switch and intake times live in the screen's own fields;
 * each control changes a field and calls reloadData, which redraws the whole form from them. Two
 * overlay pickers, one for the start date and one for an intake time, write their value back only
 * on confirm. Saving checks the minimums, asks first when an edit would drop taken marks, then
 * writes every field to the therapy, rebuilds its diary, stores both, recreates the reminders and
 * leaves the screen.
 */
#include "screens/therapy/MyTherapyModifierViewController.h"

#include <algorithm>
#include <chrono>

#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyUtils.h"
#include "data/MyDataManager.h"
#include "screens/therapy/MtProductChooserViewController.h"
#include "screens/therapy/MyTherapyModifier_Reminder_TableViewCell.h"
#include "screens/therapy/MyTherapyScreenUtils.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"
#include "ui/MyAlertController.h"
#include "ui/MyAppColors.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTexts.h"
#include "ui/MyViewUtils.h"

namespace curavia {

using Utils = MyTherapyScreenUtils;

namespace {
// One day in milliseconds (24 × 60 × 60 × 1000). saveChanges uses it to place the end date
// durationDays_ days after the start.
constexpr auto kDay = std::chrono::milliseconds(86'400'000);
// onClick_ChooseTimesPlus stops at this count, so the form never offers more than nine intakes a
// day.
constexpr long kMaxTimesDaily = 9;
// A therapy lasts a day at least, with an intake a day at least: less is no therapy at all.
constexpr long kMinDays = 1;
constexpr long kMinTimesDaily = 1;
// The creator's only default time, and the base time when no last time can be read.
constexpr const char* kFirstTime = "11:00";
// A 24-hour pattern used both to parse and to format intake times, for example "08:05".
constexpr const char* kTimePattern = "HH:mm";

std::optional<std::string> firstProductID(const std::vector<MyProduct>& products) {
    // An empty list gives no product, so the form offers no save until one is chosen.
    if (products.empty()) return std::nullopt;
    return products.front().details.productID;
}

// "th_" and the current time in milliseconds; a later millisecond when that id is taken, so a
// second therapy made within the same millisecond (or after the clock went back) never replaces
// the first.
std::string newTherapyID() {
    // The timestamp text is read as a number so it can be counted up when an id is taken. For
    // example, if "th_1000" exists, the id becomes "th_1001".
    long long milliseconds = std::stoll(MyUtils::getCurrentTimestampString());
    std::string id = "th_" + std::to_string(milliseconds);
    while (MyCoreDataManager::instance().fetch<MyTherapies>(id)) id = "th_" + std::to_string(++milliseconds);
    return id;
}

long storedCount(const std::optional<MyNumber>& number) {
    // A missing count reads as 0, and a negative one is raised to 0; for example, -3 gives 0. Such
    // a therapy opens, but onClick_Save refuses it until the count reaches the minimum.
    return number ? std::max<long>(0, long(number->intValue())) : 0;
}
}  // namespace

MyTherapyModifierViewController::MyTherapyModifierViewController() {
    // The table asks this screen for its rows, and the destructor clears both links again.
    setHidesBottomBarWhenPushed(true);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
}

MyTherapyModifierViewController::~MyTherapyModifierViewController() {
    tableView->setDataSource(nullptr);
    tableView->setDelegate(nullptr);
}

void MyTherapyModifierViewController::setCreatorDefaults(std::optional<std::string> productID) {
    // Creator defaults: seven days, one intake a day at 11:00, reminders on, starting now.
    // isModifier_ set to false selects the creator's title.
    isModifier_ = false;
    durationDays_ = 7;
    timesDaily_ = 1;
    reminderEnabled_ = true;
    productID_ = std::move(productID);
    startDate_ = MyClock::now();
    timingDaily_ = QStringList{QString::fromLatin1(kFirstTime)};
}

MyTherapyModifierViewController* MyTherapyModifierViewController::initWithProduct(
    const std::string& productID) {
    auto* screen = new MyTherapyModifierViewController();
    screen->setCreatorDefaults(productID);
    return screen;
}

MyTherapyModifierViewController* MyTherapyModifierViewController::initWithCategory(
    const std::string& categoryID) {
    auto* screen = new MyTherapyModifierViewController();
    // An empty category gives no product, as firstProductID describes.
    screen->setCreatorDefaults(
        firstProductID(MyDataManager::instance().getAllProductsForCategory(categoryID)));
    return screen;
}

MyTherapyModifierViewController* MyTherapyModifierViewController::initWithTherapy(
    std::shared_ptr<MyTherapies> therapy) {
    auto* screen = new MyTherapyModifierViewController();
    // A null therapy opens the creator with the catalogue's first product instead.
    if (!therapy) {
        screen->setCreatorDefaults(firstProductID(MyDataManager::instance().getAllProducts()));
        return screen;
    }
    screen->isModifier_ = true;
    screen->durationDays_ = storedCount(therapy->durationDays());
    screen->timesDaily_ = storedCount(therapy->timesDaily());
    // Any stored value other than ENABLED reads as reminders off.
    screen->reminderEnabled_ = therapy->reminderDailyEnabled() == "ENABLED";
    screen->productID_ = therapy->productID();
    // The picker shows the chosen day in this zone (the stored start is 00:00 UTC of it).
    screen->startDate_ =
        MyTherapyManager::instance().getDateOfTherapyDay(*therapy, 0).value_or(MyClock::now());
    // An empty text is no times at all.
    const QString timings = Utils::toQString(therapy->reminderDailyTimings());
    // The stored text is a comma-separated list; for example, "08:00,20:00" gives two times.
    // Nothing here makes the list's length match timesDaily_.
    screen->timingDaily_ = timings.isEmpty() ? QStringList() : timings.split(',');
    // With therapy_ set, onClick_Save checks for dropped marks and saveChanges updates this entity
    // instead of creating a new one.
    screen->therapy_ = std::move(therapy);
    return screen;
}

void MyTherapyModifierViewController::viewDidLoad() {
    MyUtils::logCurrentMethod("MyTherapyModifierViewController:viewDidLoad");
    // The identifier must match the one cellForRow dequeues.
    tableView->registerCell<MyTherapyModifier_Reminder_TableViewCell>("cellTherapyReminderIdentifier");
    tableView->setEstimatedRowHeight(50);

    for (MyView* view : std::initializer_list<MyView*>{
             btnSaveContainer, productChangeBtn, startDateBtn, chooseDayPlusBtn, chooseDayMinusBtn,
             chooseTimesPlusBtn, chooseTimesMinusBtn, startDatePickerBack, timingPickerBack})
        view->setCornerRadius(5);

    productChangeBtn->setTitle(MyTexts::text("strlocChange"));
    startDateBtn->setTitle(MyTexts::text("strlocChange"));
    startDatePickerBtnCancel->setTitle(MyTexts::text("strlocAlertButtonCancel"));
    timingPickerBtnCancel->setTitle(MyTexts::text("strlocAlertButtonCancel"));
    startDatePickerBtnConfirm->setTitle(MyTexts::text("strlocConfirm"));
    timingPickerBtnConfirm->setTitle(MyTexts::text("strlocConfirm"));

    btnConfirmLabel->setText(MyTexts::text("strlocTherapies_Modifier_BtnConfirm"));
    startDateLabel->setText(MyTexts::text("strlocTherapies_StartDateLabel"));
    dayTherapyLabel->setText(MyTexts::text("strlocTherapies_DayTherapyLabel"));
    timesDailyLabel->setText(MyTexts::text("strlocTherapies_TimesDailyLabel"));
    reminderLabel->setText(MyTexts::text("strlocTherapies_ReminderLabel"));
    noProductLabel->setText(MyTexts::text("strlocTherapies_Modifier_NoProduct"));

    const QColor theme = MyAppColors::instance().colorTopBarBackground();
    btnSaveContainer->setBackgroundColor(theme);
    btnConfirmLabel->setTextColor(Qt::white);
    btnConfirmLabel->setFont(18, true);
    btnConfirmLabel->setTextAlignment(MyLabel::AlignCenter);
    for (auto [button, symbol] :
         {std::pair{chooseDayPlusBtn, "+"}, std::pair{chooseDayMinusBtn, "\u2212"},
          std::pair{chooseTimesPlusBtn, "+"}, std::pair{chooseTimesMinusBtn, "\u2212"}}) {
        button->setTitle(QString::fromUtf8(symbol));
        button->setTitleColor(Qt::white);
        button->setFontSize(24);
        button->setBold(true);
        button->setBackgroundColor(theme);
    }
    for (MyButton* button : {productChangeBtn, startDateBtn}) {
        button->setTitleColor(theme);
        button->setFontSize(15);
        button->setBorderColor(theme);
        button->setBorderWidth(1);
    }
    for (MyLabel* value : {chooseDayValue, chooseTimesValue, startDateValue}) {
        value->setFont(20, true);
        value->setTextAlignment(MyLabel::AlignCenter);
    }
    productName->setFont(18, true);
    productType->setFont(14);
    productType->setTextColor(QColor(0x6d, 0x6d, 0x72));
    productIcon->setContentMode(MyImageView::ScaleAspectFit);
    // The form's labels take the lines they need at a large text size.
    for (MyLabel* label : {noProductLabel, productName, productType, startDateLabel, dayTherapyLabel,
                           timesDailyLabel, reminderLabel})
        label->setNumberOfLines(0);
    noProductLabel->setTextColor(Utils::systemRed());
    // Black at alpha 100 of 255 dims the form behind each picker's white panel.
    for (MyView* overlay : {startDatePickerContainer, timingPickerContainer})
        overlay->setBackgroundColor(QColor(0, 0, 0, 100));
    for (MyView* back : {startDatePickerBack, timingPickerBack}) back->setBackgroundColor(Qt::white);
    for (MyButton* button : {startDatePickerBtnConfirm, timingPickerBtnConfirm}) button->setBold(true);

    startDatePicker->setMode(MyDatePicker::ModeDate);
    timingPicker->setMode(MyDatePicker::ModeTime);

    // Each control only calls its handler. The handlers change a field and redraw through
    // reloadData.
    btnSaveContainer->setTapAction([this] { onClick_Save(); });
    productChangeBtn->setAction([this] { onClick_ChooseProduct(); });
    startDateBtn->setAction([this] { onClick_ChooseStartDate(); });
    chooseDayPlusBtn->setAction([this] { onClick_ChooseDayPlus(); });
    chooseDayMinusBtn->setAction([this] { onClick_ChooseDayMinus(); });
    chooseTimesPlusBtn->setAction([this] { onClick_ChooseTimesPlus(); });
    chooseTimesMinusBtn->setAction([this] { onClick_ChooseTimesMinus(); });
    reminderEnabledSwitch->setAction([this] { onClick_ReminderEnabled(); });

    // Accessibility labels reuse the visible label texts, so they follow the same language.
    btnSaveContainer->setAccessibilityLabel(btnConfirmLabel->text());
    productChangeBtn->setAccessibilityLabel(
        MyTexts::format("strlocA11yChange", {MyTexts::text("strlocA11yProduct")}));
    startDateBtn->setAccessibilityLabel(MyTexts::format("strlocA11yChange", {startDateLabel->text()}));
    chooseDayMinusBtn->setAccessibilityLabel(MyTexts::format("strlocA11yLess", {dayTherapyLabel->text()}));
    chooseDayPlusBtn->setAccessibilityLabel(MyTexts::format("strlocA11yMore", {dayTherapyLabel->text()}));
    chooseTimesMinusBtn->setAccessibilityLabel(MyTexts::format("strlocA11yLess", {timesDailyLabel->text()}));
    chooseTimesPlusBtn->setAccessibilityLabel(MyTexts::format("strlocA11yMore", {timesDailyLabel->text()}));
    reminderEnabledSwitch->setAccessibilityLabel(reminderLabel->text());
    startDatePickerBtnConfirm->setAction([this] { onClick_DatePickerConfirm(); });
    startDatePickerBtnCancel->setAction([this] { onClick_DatePickerCancel(); });
    timingPickerBtnConfirm->setAction([this] { onClick_timingPickerConfirm(); });
    timingPickerBtnCancel->setAction([this] { onClick_timingPickerCancel(); });
}

void MyTherapyModifierViewController::viewWillAppear(bool) {
    MyUtils::logCurrentMethod("MyTherapyModifierViewController:viewWillAppear");
    const QColor titleColor = MyAppColors::instance().colorTopBarBackground();
    const QString title =
        MyTexts::text(isModifier_ ? "strlocPageTitle_TherapyModifier" : "strlocPageTitle_TherapyCreator");
    MyAppColors::instance().updateColorsOnNavigationBar(navigationController(), Qt::white, titleColor);
    MyAppColors::instance().updateTitleOnNavigationBar(navigationItem(), title, titleColor);
    setTitle(title);
    // Both pickers start hidden each time the screen appears, so one left open when leaving does
    // not show on return.
    startDatePickerContainer->setHidden(true);
    timingPickerContainer->setHidden(true);
    reloadData();
}

void MyTherapyModifierViewController::reloadData() {
    // An unknown or missing product id gives null, and the image, name and type are then left
    // empty.
    const MyProduct* product = MyDataManager::instance().getProductById(productID_);
    productIcon->setImageName(product ? Utils::toQString(product->graphics.image) : QString());
    productName->setText(product ? Utils::toQString(product->details.productName) : QString());
    productType->setText(product ? Utils::toQString(product->details.productType) : QString());
    // Nothing chosen and nothing to choose from: say so, and offer neither a change nor a save.
    noProductLabel->setHidden(canSave());
    btnSaveContainer->setHidden(!canSave());
    // Change is hidden only when the catalogue has no products at all.
    productChangeBtn->setHidden(MyDataManager::instance().getAllProducts().empty());

    startDateValue->setText(QString::fromStdString(MyDateFormatter::format(startDate_, "dd/MM")));
    chooseDayValue->setText(QString::number(durationDays_));
    chooseTimesValue->setText(QString::number(timesDaily_));
    // A minus button is disabled at the minimum; for example, a duration of 1 disables the day
    // minus. A stored count of 0 also disables it, and only the plus button can then mend it.
    chooseDayMinusBtn->setEnabled(durationDays_ > kMinDays);
    chooseTimesMinusBtn->setEnabled(timesDaily_ > kMinTimesDaily);
    reminderEnabledSwitch->setOn(reminderEnabled_);
    // With reminders off, the times table is hidden and not reloaded. The times are kept, and
    // saveChanges still stores them.
    tableView->setHidden(!reminderEnabled_);
    if (reminderEnabled_) tableView->reloadData();
}

void MyTherapyModifierViewController::onClick_ChooseDayPlus() {
    // Days have no upper bound in the form.
    ++durationDays_;
    reloadData();
}

void MyTherapyModifierViewController::onClick_ChooseDayMinus() {
    if (durationDays_ <= kMinDays) return;
    --durationDays_;
    reloadData();
}

void MyTherapyModifierViewController::onClick_ChooseTimesPlus() {
    if (timesDaily_ >= kMaxTimesDaily) return;
    ++timesDaily_;
    // The next time is an hour after the last one ("23:30" gives "00:30"); 12:00 after none.
    std::optional<MyDate> last;
    if (!timingDaily_.isEmpty())
        last = MyDateFormatter::parse(timingDaily_.last().toStdString(), kTimePattern);
    // An unreadable last time is treated like no time at all.
    if (!last) last = MyDateFormatter::parse(kFirstTime, kTimePattern);
    timingDaily_.append(
        QString::fromStdString(MyDateFormatter::format(*last + std::chrono::hours(1), kTimePattern)));
    reloadData();
}

void MyTherapyModifierViewController::onClick_ChooseTimesMinus() {
    if (timesDaily_ <= kMinTimesDaily) return;
    --timesDaily_;
    // Only the last time is removed, and only when there is one: a stored list can be shorter than
    // the count.
    if (!timingDaily_.isEmpty()) timingDaily_.removeLast();
    reloadData();
}

void MyTherapyModifierViewController::onClick_ReminderEnabled() {
    reminderEnabled_ = !reminderEnabled_;
    reloadData();
}

void MyTherapyModifierViewController::onClick_ChooseProduct() {
    MyUtils::logCurrentMethod("MyTherapyModifierViewController:onClick_ChooseProduct");
    auto* chooser = new MtProductChooserViewController();
    // The chooser reports the chosen product through this callback, and the form then redraws with
    // it.
    chooser->savedPressed = [this](const MyProduct& product) {
        productID_ = product.details.productID;
        reloadData();
    };
    // Without a navigation controller the chooser is never shown, so it is deleted here.
    if (MyNavigationController* navigation = navigationController())
        navigation->pushViewController(chooser, true);
    else
        delete chooser;
}

void MyTherapyModifierViewController::onClick_ChooseStartDate() {
    // The picker opens at the current start. Nothing changes until confirm.
    startDatePicker->setMyDate(startDate_);
    startDatePickerContainer->setHidden(false);
}

void MyTherapyModifierViewController::onClick_DatePickerConfirm() {
    // The picked value is kept with its time of day. saveChanges reduces it to its calendar day
    // for the start, but the end date still counts from this value.
    startDate_ = startDatePicker->myDate();
    reloadData();
    startDatePickerContainer->setHidden(true);
}

void MyTherapyModifierViewController::onClick_DatePickerCancel() {
    startDatePickerContainer->setHidden(true);
}

void MyTherapyModifierViewController::didSelectRow(MyTableView* table, const MyIndexPath& indexPath) {
    table->deselectRow(indexPath, true);
    // A row beyond the list of times opens no picker, since the row count can exceed the list.
    if (indexPath.row < 0 || indexPath.row >= timingDaily_.size()) return;
    // The row is remembered so that confirm writes back to the same time.
    currTimingChangedIndexClicked_ = indexPath.row;
    const auto time = MyDateFormatter::parse(timingDaily_[indexPath.row].toStdString(), kTimePattern);
    // A time that cannot be parsed opens the picker at the current time.
    timingPicker->setMyDate(time.value_or(MyClock::now()));
    timingPickerContainer->setHidden(false);
}

void MyTherapyModifierViewController::onClick_timingPickerConfirm() {
    // The remembered index is checked against the list again, so an index that no longer fits
    // changes nothing.
    if (currTimingChangedIndexClicked_ >= 0 && currTimingChangedIndexClicked_ < timingDaily_.size())
        timingDaily_[currTimingChangedIndexClicked_] =
            QString::fromStdString(MyDateFormatter::format(timingPicker->myDate(), kTimePattern));
    reloadData();
    timingPickerContainer->setHidden(true);
}

void MyTherapyModifierViewController::onClick_timingPickerCancel() {
    timingPickerContainer->setHidden(true);
}

QString MyTherapyModifierViewController::titleForHeader(MyTableView*, int) {
    // The header shows only while reminders are on and at least one time exists.
    return reminderEnabled_ && !timingDaily_.isEmpty() ? MyTexts::text("strlocTherapies_ReminderTitle")
                                                       : QString();
}

MyTableViewCell* MyTherapyModifierViewController::cellForRow(MyTableView* table,
                                                             const MyIndexPath& indexPath) {
    auto* cell =
        table->dequeueReusableCell<MyTherapyModifier_Reminder_TableViewCell>("cellTherapyReminderIdentifier");
    MyViewUtils::resetCell(cell);
    // The label numbers rows from 1, so row 0 reads as intake 1. A row with no time in the list
    // shows an empty time.
    cell->setCellLabel(
        MyTexts::format("strlocTherapies_ReminderTitleDetails", {QString::number(indexPath.row + 1)}),
        indexPath.row < timingDaily_.size() ? timingDaily_[indexPath.row] : QString());
    return cell;
}

void MyTherapyModifierViewController::onClick_Save() {
    MyUtils::logCurrentMethod("MyTherapyModifierViewController:onClick_Save");
    // reloadData also hides the save button when canSave is false, so this guard covers a tap that
    // still arrives.
    if (!canSave()) return;
    // A therapy stored with no days or no intakes is opened as it is, but saved only once mended.
    if (durationDays_ < kMinDays || timesDaily_ < kMinTimesDaily) {
        alertWithTitle(MyTexts::text("strlocAlertErrorTitle"),
                       MyTexts::text("strlocTherapies_Modifier_MinimumError"));
        return;
    }
    // A change that drops taken marks (fewer days, a later start, fewer intakes) says how many first.
    if (therapy_) {
        // The calendar day of the picked start becomes a sys_days value. The manager then counts
        // the taken marks that the new start, duration and daily count would drop.
        const MyDateComponents chosen = MyDateFormatter::components(startDate_);
        const std::chrono::sys_days first{std::chrono::year{chosen.year} /
                                          std::chrono::month{static_cast<unsigned>(chosen.month)} /
                                          std::chrono::day{static_cast<unsigned>(chosen.day)}};
        const long dropped =
            MyTherapyManager::instance().marksDroppedBy(*therapy_, first, durationDays_, timesDaily_);
        if (dropped > 0) {
            // The save waits for the patient's answer. Cancel leaves the therapy as it was.
            confirmDroppingMarks(dropped);
            return;
        }
    }
    // A new therapy has no marks to drop, so it is saved directly.
    saveChanges();
}

MyAlertController* MyTherapyModifierViewController::confirmDroppingMarks(long count) {
    // Confirm runs the same saveChanges as a save that drops nothing; Cancel only closes the
    // alert.
    auto* confirm = new MyAlertController(
        MyTexts::text("strlocTherapies_Modifier_MarksDroppedTitle"),
        MyTexts::format("strlocTherapies_Modifier_MarksDroppedMessage", {QString::number(count)}),
        MyAlertController::StyleAlert);
    confirm->view()->setTintColor(Utils::systemBlue());
    confirm->addAction(
        new MyAlertAction(MyTexts::text("strlocAlertButtonCancel"), MyAlertAction::StyleCancel));
    confirm->addAction(new MyAlertAction(MyTexts::text("strlocConfirm"), MyAlertAction::StyleDestructive,
                                         [this](MyAlertAction*) { saveChanges(); }));
    presentViewController(confirm, true);
    return confirm;
}

void MyTherapyModifierViewController::saveChanges() {
    if (!therapy_) {
        // A new therapy gets an unused id from newTherapyID. The entity id doubles as the therapy
        // id, and the diary starts empty.
        therapy_ = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>(newTherapyID());
        if (!therapy_) {
            MyUtils::log("Error: the therapy could not be made");
            return;
        }
        therapy_->setUserID(MyApp::loginManager().getUserLoggedId());
        therapy_->setTherapyID(therapy_->entityID());
        therapy_->setDiary(std::string());
    }
    MyTherapies& therapy = *therapy_;
    therapy.setDurationDays(MyNumber(durationDays_));
    therapy.setTimesDaily(MyNumber(timesDaily_));
    therapy.setReminderDailyEnabled(std::string(reminderEnabled_ ? "ENABLED" : "DISABLED"));
    therapy.setProductID(productID_);

    // The start is 00:00 UTC of the chosen calendar day; the end counts from the date as chosen.
    MyDateComponents day = MyDateFormatter::components(startDate_);
    // The time of day is cleared before the day is rebuilt in UTC; for example, 14:30 on a picked
    // day becomes 00:00 UTC of that day.
    day.hour = day.minute = day.second = 0;
    therapy.setStartDate(MyDateFormatter::date(day, "UTC"));
    // The end is the start as picked, time included, plus the days. For example, a 7-day therapy
    // picked at 09:00 ends seven days later at 09:00.
    therapy.setEndDate(startDate_ + durationDays_ * kDay);

    // The times are stored comma-joined, the same form initWithTherapy splits when the therapy is
    // opened.
    therapy.setReminderDailyTimings(timingDaily_.join(',').toStdString());
    // Every save leaves the therapy enabled and its empty reminder disabled.
    therapy.setStatus(std::string("ENABLED"));
    therapy.setReminderEmptyEnabled(std::string("DISABLED"));
    const MyProduct* product = MyDataManager::instance().getProductById(productID_);
    // The reminder text names the product. An unknown product fills in an empty name.
    therapy.setReminderDailyText(
        MyTexts::format("strlocTherapies_ReminderMessage",
                        {product ? Utils::toQString(product->details.productName) : QString()})
            .toStdString());

    MyTherapyManager& engine = MyTherapyManager::instance();
    // Order matters here: the diary is rebuilt from the fields just written, then the therapy and
    // diary are stored, and only then are the reminders created.
    const MyTherapyDiary diary = engine.updateCreateDiary(therapy);
    engine.saveTherapy(therapy, diary);
    engine.createAllReminders();
    // Popping returns to the previous screen. For the info screen, its viewWillAppear redraws with
    // the saved therapy.
    if (MyNavigationController* navigation = navigationController()) navigation->popViewController(true);
}

}  // namespace curavia
