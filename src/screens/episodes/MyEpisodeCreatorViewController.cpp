/*
 * Creates or edits an episode whose fields come from the form of its category. The constructor
 * starts the values at the form's defaults for now, carries some numbers over from the latest
 * episode, and builds one control per field. Each control's actions go through setNumber, choose,
 * setYes or onClick_ChooseDate. Each of these writes details_ and then calls reloadData, which
 * redraws every control from details_, so details_ is the one place the values live. A single date
 * picker serves both the episode date and the date fields, and pickingKey_ says which one it is
 * editing. Save checks the date, copies the values into a new record, stores it and leaves the
 * screen.
 */
#include "screens/episodes/MyEpisodeCreatorViewController.h"

#include <variant>

#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyUtils.h"
#include "records/MyEpisodeDetailsManager.h"
#include "records/MyRecord.h"
#include "screens/episodes/MyEpisodeForm.h"
#include "ui/MyAppColors.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTexts.h"

namespace curavia {

namespace {
// An unknown category falls back to the first form, so MyEpisodeForm::all() must not be empty.
// form_ keeps this reference, so the form must outlive the screen.
const MyEpisodeForm& formFor(const std::string& categoryID) {
    const MyEpisodeForm* form = MyEpisodeForm::forCategory(categoryID);
    return form ? *form : *MyEpisodeForm::all().front();
}

// A picked day as kept in a date field: its start in the device's zone.
MyDate startOfDay(MyDate date) {
    // The date is split into its parts and the time is zeroed; for example, a pick at 15:42
    // becomes 00:00:00 of the same day.
    MyDateComponents day = MyDateFormatter::components(date);
    day.hour = day.minute = day.second = 0;
    return MyDateFormatter::date(day);
}

MyJson numberJson(const MyEpisodeField& field, double value) {
    // With no decimals the value is stored as an integer, so 72.0 is kept as 72. Every caller
    // passes it through storedNumber first.
    return field.decimals == 0 ? MyJson(std::int64_t(value)) : MyJson(value);
}

// A selected option is filled with the theme colour and has a white title; an unselected one is
// the reverse.
void styleOption(MyButton* button, bool selected) {
    const QColor theme = MyAppColors::instance().colorTopBarBackground();
    button->setSelected(selected);
    button->setBackgroundColor(selected ? theme : QColor(Qt::white));
    button->setTitleColor(selected ? QColor(Qt::white) : theme);
}
}  // namespace

MyEpisodeFieldControl::MyEpisodeFieldControl(const MyEpisodeField& field, QObject* parent)
    : QObject(parent), field(field) {
    // One button per option, in the same order, so optionButtons[i] matches options[i]; the action
    // wiring and reloadData rely on this.
    for (const MyEpisodeField::Option& option : field.options) {
        auto* button = new MyButton(this);
        button->setTitle(MyTexts::text(option.textKey));
        optionButtons.append(button);
    }
    const QString name = MyTexts::text(field.captionKey);
    lessButton->setAccessibilityLabel(MyTexts::format("strlocA11yLess", {name}));
    moreButton->setAccessibilityLabel(MyTexts::format("strlocA11yMore", {name}));
    dateButton->setAccessibilityLabel(MyTexts::format("strlocA11yChange", {name}));
    slider->setAccessibilityLabel(name);
    switchControl->setAccessibilityLabel(name);
}

bool MyEpisodeFieldControl::numberKind() const {
    return field.kind == MyEpisodeField::Number;
}
bool MyEpisodeFieldControl::choiceKind() const {
    return field.kind == MyEpisodeField::Choice;
}
bool MyEpisodeFieldControl::yesNoKind() const {
    return field.kind == MyEpisodeField::YesNo;
}
bool MyEpisodeFieldControl::dateKind() const {
    return field.kind == MyEpisodeField::Date;
}

MyEpisodeCreatorViewController::MyEpisodeCreatorViewController(const std::string& categoryID, QObject* parent)
    : MyViewController(parent), form_(formFor(categoryID)), episodeDate_(MyClock::now()) {
    setHidesBottomBarWhenPushed(true);
    // Defaults are set first so that startFromLastEpisode can overwrite some of them.
    details_ = form_.newDetails(episodeDate_);
    startFromLastEpisode();
    for (const MyEpisodeField& field : form_.fields) {
        auto* control = new MyEpisodeFieldControl(field, this);
        // The key is copied into each lambda so the actions do not refer to the loop variable. The
        // control is a child of this screen and lives as long as it does.
        const std::string key = field.key;
        control->slider->setAction([this, control, key] { setNumber(key, control->slider->value()); });
        control->lessButton->setAction([this, control, key] {
            // The step is added to the value already kept, not to the slider's position. For
            // example, with 70 kept and a step of 1, tapping more calls setNumber(key, 71), and
            // setNumber then holds the result in range.
            setNumber(key, control->field.numberIn(details_) - control->field.step());
        });
        control->moreButton->setAction([this, control, key] {
            setNumber(key, control->field.numberIn(details_) + control->field.step());
        });
        control->switchControl->setAction(
            [this, control, key] { setYes(key, control->switchControl->on()); });
        control->dateButton->setAction([this, key] { onClick_ChooseDate(key); });
        for (std::size_t index = 0; index < field.options.size(); ++index) {
            const std::string value = field.options[index].value;
            control->optionButtons[qsizetype(index)]->setAction([this, key, value] { choose(key, value); });
        }
        controls_.append(control);
    }
}

void MyEpisodeCreatorViewController::startFromLastEpisode() {
    const auto episodes = MyEpisodeDetailsManager::instance().getAllEpisodes(form_.categoryID);
    // With no earlier episode, every field keeps its form default.
    if (episodes.empty()) return;
    // The last element of the list is the one taken.
    const MyJson last = form_.detailsOf(*episodes.back());
    for (const MyEpisodeField& field : form_.fields)
        if (field.startsFromLast && field.kind == MyEpisodeField::Number &&
            MyUtils::getJsonNumber(last, field.key))
            details_[field.key] = numberJson(field, field.storedNumber(field.numberIn(last)));
}

MyEpisodeCreatorViewController* MyEpisodeCreatorViewController::initWithEpisode(
    std::shared_ptr<MyEpisodes> episode) {
    // A null episode gives a new screen for the default category, and isChange() stays false.
    if (!episode) return new MyEpisodeCreatorViewController();
    // A missing category becomes an empty string, which formFor turns into the first form.
    auto* screen = new MyEpisodeCreatorViewController(episode->categoryID().value_or(std::string()));
    screen->episodeDate_ = episode->episodeDate().value_or(screen->episodeDate_);
    // The details are rebuilt here, which drops the values the constructor carried over from the
    // last episode, since this episode's own stored values are used instead.
    screen->details_ = screen->form_.newDetails(screen->episodeDate_);
    // Only what can be read and shown is taken: numbers held in range, known fields only.
    const MyJson stored = screen->form_.detailsOf(*episode);
    for (const MyEpisodeField& field : screen->form_.fields) {
        // A field absent from the stored values keeps the default from newDetails.
        if (!stored.contains(field.key)) continue;
        switch (field.kind) {
            case MyEpisodeField::Number:
                screen->details_[field.key] = numberJson(field, field.storedNumber(field.numberIn(stored)));
                break;
            case MyEpisodeField::YesNo:
                screen->details_[field.key] = field.yesIn(stored);
                break;
            case MyEpisodeField::Choice:
                if (const auto text = MyUtils::getJsonString(stored, field.key))
                    screen->details_[field.key] = *text;
                break;
            case MyEpisodeField::Date:
                MyRecord::put(screen->details_, field.key, MyRecord::getDate(stored, field.key));
                break;
        }
    }
    // Set last, so isChange() is true for the screen that is returned.
    screen->episode_ = std::move(episode);
    return screen;
}

void MyEpisodeCreatorViewController::viewDidLoad() {
    MyUtils::logCurrentMethod("MyEpisodeCreatorViewController:viewDidLoad");
    const QColor theme = MyAppColors::instance().colorTopBarBackground();
    const QColor grey(0x6d, 0x6d, 0x72);
    // Hidden until one of the change buttons opens it.
    startDatePickerContainer->setHidden(true);
    startDatePicker->setMode(MyDatePicker::ModeDate);
    startDatePicker_BtnConfirm->setTitle(MyTexts::text("strlocConfirm"));
    startDatePicker_BtnConfirm->setBold(true);
    startDatePicker_BtnCancel->setTitle(MyTexts::text("strlocAlertButtonCancel"));
    startDatePickerContainer->setBackgroundColor(QColor(0, 0, 0, 100));
    startDatePickerBack->setBackgroundColor(Qt::white);
    startDatePickerBack->setCornerRadius(5);
    startDatePickerTitle->setFont(15, true);
    startDatePickerTitle->setTextAlignment(MyLabel::AlignCenter);
    startDatePickerTitle->setNumberOfLines(0);

    startDateLabel->setText(MyTexts::text(form_.dateCaptionKey));
    startDateLabel->setFont(16, true);
    startDateLabel->setNumberOfLines(0);
    episodeDatelabel->setFont(17, true);
    episodeDatelabel->setNumberOfLines(0);
    // The loop runs over a list holding only startDateBtnChange.
    for (MyButton* change : {startDateBtnChange}) {
        change->setCornerRadius(5);
        change->setTitle(MyTexts::text("strlocChange"));
        change->setTitleColor(theme);
        change->setFontSize(15);
        change->setBorderColor(theme);
        change->setBorderWidth(1);
    }
    startDateBtnChange->setAction([this] { onClick_ChooseStartDate(); });

    for (MyEpisodeFieldControl* control : controls_) {
        const MyEpisodeField& field = control->field;
        const QColor color = field.chartColor.value_or(theme);
        control->caption->setText(MyTexts::text(field.captionKey));
        control->caption->setFont(16, true);
        control->caption->setNumberOfLines(0);
        control->details->setText(field.detailsKey ? MyTexts::text(field.detailsKey) : QString());
        // The details label is hidden when the field has no detailsKey.
        control->details->setHidden(!field.detailsKey);
        control->details->setFont(12);
        control->details->setTextColor(grey);
        control->details->setNumberOfLines(0);
        // Number values are shown larger, centred and in the field's chart colour (or the theme
        // colour); other kinds use black, left-aligned text.
        control->valueLabel->setFont(field.kind == MyEpisodeField::Number ? 20 : 17, true);
        control->valueLabel->setTextColor(field.kind == MyEpisodeField::Number ? color : QColor(Qt::black));
        control->valueLabel->setTextAlignment(field.kind == MyEpisodeField::Number ? MyLabel::AlignCenter
                                                                                   : MyLabel::AlignLeft);
        // A date takes a second line at a large text size rather than being cut.
        if (field.kind == MyEpisodeField::Date) control->valueLabel->setNumberOfLines(0);
        control->slider->setMinimumValue(field.minimum);
        control->slider->setMaximumValue(field.maximum);
        control->slider->setMinimumTrackTintColor(color);
        for (auto [button, title] : {std::pair{control->lessButton, QStringLiteral("−")},
                                     std::pair{control->moreButton, QStringLiteral("+")}}) {
            button->setTitle(title);
            button->setFontSize(22);
            button->setBold(true);
            button->setTitleColor(color);
            button->setBorderColor(color);
            button->setBorderWidth(1);
            button->setCornerRadius(18);
        }
        for (MyButton* option : control->optionButtons) {
            option->setFontSize(15);
            option->setCornerRadius(5);
            option->setBorderColor(theme);
            option->setBorderWidth(1);
        }
        control->dateButton->setCornerRadius(5);
        control->dateButton->setTitle(MyTexts::text("strlocChange"));
        control->dateButton->setTitleColor(theme);
        control->dateButton->setFontSize(15);
        control->dateButton->setBorderColor(theme);
        control->dateButton->setBorderWidth(1);
    }

    // Reads episode_, so the title is right only when initWithEpisode has set episode_ before the
    // view loads.
    btnConfirmLabel->setText(MyTexts::text(isChange() ? "strlocEpisodesArtrosi_Creator_BtnConfirmChange"
                                                      : "strlocEpisodesArtrosi_Creator_BtnConfirm"));
    btnConfirm->setBackgroundColor(theme);
    btnConfirm->setCornerRadius(5);
    btnConfirmLabel->setTextColor(Qt::white);
    btnConfirmLabel->setFont(18, true);
    btnConfirmLabel->setTextAlignment(MyLabel::AlignCenter);
    btnConfirm->setTapAction([this] { onClick_Save(); });
    // Copies the label's text, so it must come after setText above.
    btnConfirm->setAccessibilityLabel(btnConfirmLabel->text());
    startDateBtnChange->setAccessibilityLabel(
        MyTexts::format("strlocA11yChange", {MyTexts::text(form_.dateCaptionKey)}));

    startDatePicker_BtnConfirm->setAction([this] { onClick_DatePickerConfirm(); });
    startDatePicker_BtnCancel->setAction([this] { onClick_DatePickerCancel(); });
}

void MyEpisodeCreatorViewController::viewWillAppear(bool) {
    MyUtils::logCurrentMethod("MyEpisodeCreatorViewController:viewWillAppear");
    reloadData();
}

// Called after every change, so every control, not just the one edited, is redrawn from details_.
void MyEpisodeCreatorViewController::reloadData() {
    episodeDatelabel->setText(QString::fromStdString(MyDateFormatter::format(episodeDate_, "dd MMMM yyyy")));
    for (MyEpisodeFieldControl* control : controls_) {
        const MyEpisodeField& field = control->field;
        switch (field.kind) {
            case MyEpisodeField::Number: {
                // The thumb stands at the value kept, so what the patient sees is what is saved.
                const double value = field.numberIn(details_);
                control->slider->setValue(value);
                control->valueLabel->setText(field.numberText(value));
                // The buttons turn off at the ends of the range; for example, with a minimum of 0
                // and a value of 0, only more stays enabled.
                control->lessButton->setEnabled(value > field.minimum);
                control->moreButton->setEnabled(value < field.maximum);
                break;
            }
            case MyEpisodeField::YesNo:
                control->switchControl->setOn(field.yesIn(details_));
                break;
            case MyEpisodeField::Choice: {
                const auto chosen = MyUtils::getJsonString(details_, field.key);
                for (std::size_t index = 0; index < field.options.size(); ++index)
                    styleOption(control->optionButtons[qsizetype(index)],
                                chosen == field.options[index].value);
                break;
            }
            case MyEpisodeField::Date: {
                const auto date = MyRecord::getDate(details_, field.key);
                control->valueLabel->setText(
                    date ? QString::fromStdString(MyDateFormatter::format(*date, "dd MMMM yyyy"))
                         : MyTexts::text("strlocEpisodes_NotSet"));
                break;
            }
        }
    }
}

MyEpisodeFieldControl* MyEpisodeCreatorViewController::control(std::string_view key) const {
    for (MyEpisodeFieldControl* each : controls_)
        if (each->field.key == key) return each;
    return nullptr;
}

void MyEpisodeCreatorViewController::setNumber(const std::string& key, double position) {
    const MyEpisodeField* field = form_.field(key);
    // An unknown key, or a field of another kind, changes nothing and skips the redraw.
    if (!field || field->kind != MyEpisodeField::Number) return;
    details_[key] = numberJson(*field, field->storedNumber(position));
    reloadData();
}

void MyEpisodeCreatorViewController::choose(const std::string& key, const std::string& value) {
    const MyEpisodeField* field = form_.field(key);
    if (!field || field->kind != MyEpisodeField::Choice) return;
    // A value not among the field's options leaves details_ as it was, but the screen is still
    // redrawn.
    for (const MyEpisodeField::Option& option : field->options)
        if (option.value == value) details_[key] = value;
    reloadData();
}

void MyEpisodeCreatorViewController::setYes(const std::string& key, bool yes) {
    const MyEpisodeField* field = form_.field(key);
    if (!field || field->kind != MyEpisodeField::YesNo) return;
    details_[key] = yes;
    reloadData();
}

void MyEpisodeCreatorViewController::onClick_ChooseStartDate() {
    // An empty key tells onClick_DatePickerConfirm that the episode date is being edited.
    pickingKey_.clear();
    startDatePickerTitle->setText(MyTexts::text(form_.dateCaptionKey));
    startDatePicker->setMyDate(episodeDate_);
    startDatePickerContainer->setHidden(false);
}

void MyEpisodeCreatorViewController::onClick_ChooseDate(const std::string& key) {
    const MyEpisodeField* field = form_.field(key);
    if (!field || field->kind != MyEpisodeField::Date) return;
    pickingKey_ = key;
    startDatePickerTitle->setText(MyTexts::text(field->captionKey));
    // The picker opens on the field's date, or on the episode date if the field has none.
    startDatePicker->setMyDate(MyRecord::getDate(details_, key).value_or(episodeDate_));
    startDatePickerContainer->setHidden(false);
}

void MyEpisodeCreatorViewController::onClick_DatePickerConfirm() {
    // A day refused leaves the picker open on it, for another choice.
    const MyDate picked = startDatePicker->myDate();
    // A future day is refused for both the episode date and the date fields.
    if (isAfterToday(picked)) {
        refuse("strlocEpisodes_FutureDate");
        return;
    }
    if (pickingKey_.empty()) {
        // The episode date keeps the picked time of day; only field dates are cut to the start of
        // the day.
        episodeDate_ = picked;
    } else {
        const MyDate day = startOfDay(picked);
        // The cut day is checked against the form's date ordering, and the field whose rule it
        // breaks supplies the alert text.
        if (const MyEpisodeField* broken = form_.dateOrderBroken(details_, pickingKey_, day)) {
            refuse(broken->notBeforeTextKey);
            return;
        }
        MyRecord::put(details_, pickingKey_, std::optional<MyDate>(day));
    }
    reloadData();
    // Reached only when the date is accepted; every refusal returns before this line.
    startDatePickerContainer->setHidden(true);
}

void MyEpisodeCreatorViewController::refuse(const char* textKey) {
    alertWithTitle(MyTexts::text("strlocAlertErrorTitle"), MyTexts::text(textKey));
}

void MyEpisodeCreatorViewController::onClick_DatePickerCancel() {
    startDatePickerContainer->setHidden(true);
}

void MyEpisodeCreatorViewController::onClick_Save() {
    MyUtils::logCurrentMethod("MyEpisodeCreatorViewController:onClick_Save");
    // A second tap before the screen has gone would make a second episode.
    if (saved_) return;
    if (isAfterToday(episodeDate_)) {
        refuse("strlocEpisodes_FutureDate");
        return;
    }
    // If no record can be made, the method returns without setting saved_, so a later tap can try
    // again.
    auto record = MyEpisodeDetailsManager::instance().newDetailsForCategory(form_.categoryID);
    if (!record) return;
    // A change saves onto the same episode entity; otherwise a new one is made.
    std::shared_ptr<MyEpisodes> episode = episode_ ? episode_ : newEpisode(form_.categoryID);
    if (!episode) return;
    // Set only once both objects exist, just before anything is written.
    saved_ = true;
    episode->setEpisodeDate(episodeDate_);
    // A copy, so putDate adds the episode date to the saved values without changing details_.
    MyJson details = details_;
    form_.putDate(details, episodeDate_);
    // The record is a variant; each of its alternatives is filled from the same dictionary.
    std::visit([&](auto& each) { each.setFromDictionary(details); }, *record);
    MyEpisodeDetailsManager::instance().saveDetails(*episode, *record);
    // The screen is popped only when it sits in a navigation controller.
    if (MyNavigationController* navigation = navigationController()) navigation->popViewController(true);
}

}  // namespace curavia
