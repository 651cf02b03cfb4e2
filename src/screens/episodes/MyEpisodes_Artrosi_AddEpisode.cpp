/*
 * Records or changes an osteoarthritis episode, keeping the values in plain members: the date,
 * three whole numbers from 0 to 10 and an anti-inflammatories flag. These members start from the
 * constructor's defaults or, through initWithEpisode, from a stored episode. Each control action
 * writes its member and calls reloadData, which sets every control from the members, so what is
 * shown always matches what is saved. viewDidLoad styles the outlets and wires the actions, and
 * viewWillAppear reloads. onClick_Save refuses a future date, then writes the episode date and the
 * detail record through MyEpisodeDetailsManager and pops back to the diary.
 */
#include "screens/episodes/MyEpisodes_Artrosi_AddEpisode.h"

#include <algorithm>
#include <cmath>

#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyUtils.h"
#include "records/MyCategory.h"
#include "records/MyEpisodeDetailsManager.h"
#include "records/MyRecord.h"
#include "screens/episodes/MyEpisodeForm.h"
#include "screens/episodes/MyEpisodes_Artrosi_TableViewCell.h"
#include "ui/MyAppColors.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTexts.h"

namespace curavia {

namespace {
// Reads a stored number through the row's valueOf and pins it into the slider range, so a stored
// 14 shows as 10 and -1 shows as 0.
long storedValue(const std::optional<MyNumber>& number) {
    return std::clamp(MyEpisodes_Artrosi_TableViewCell::valueOf(number),
                      MyEpisodes_Artrosi_AddEpisode::kMinimumValue,
                      MyEpisodes_Artrosi_AddEpisode::kMaximumValue);
}
}  // namespace

MyEpisodes_Artrosi_AddEpisode::MyEpisodes_Artrosi_AddEpisode(QObject* parent)
    : MyViewController(parent), episodeDate_(MyClock::now()) {
    setHidesBottomBarWhenPushed(true);
}

MyEpisodes_Artrosi_AddEpisode* MyEpisodes_Artrosi_AddEpisode::initWithEpisode(
    std::shared_ptr<MyEpisodes> episode) {
    auto* screen = new MyEpisodes_Artrosi_AddEpisode();
    // A null episode gives the same screen as the constructor, and isChange stays false.
    if (!episode) return screen;
    const MyEpisodeDetails_Artrosi details =
        MyEpisodeDetailsManager::instance().getDetailsForArtrosi(*episode);
    // A stored episode without a date keeps the screen's default date, which is now.
    screen->episodeDate_ = episode->episodeDate().value_or(screen->episodeDate_);
    screen->doloreMattutina_ = storedValue(details.intensitaDoloreMattino);
    screen->rigiditaMattutina_ = storedValue(details.rigiditaMattino);
    screen->doloreGiorno_ = storedValue(details.intensitaDoloreGiorno);
    // Any nonzero stored value reads as anti-inflammatories used.
    screen->antiinfiammatori_ =
        MyEpisodes_Artrosi_TableViewCell::valueOf(details.antinfiammatoriUtilizzati) != 0;
    // Setting episode_ makes isChange true. viewDidLoad reads that for the button text, and a
    // later save writes back to this same entity instead of making a new one.
    screen->episode_ = std::move(episode);
    return screen;
}

void MyEpisodes_Artrosi_AddEpisode::viewDidLoad() {
    MyUtils::logCurrentMethod("MyEpisodes_Artrosi_AddEpisode:viewDidLoad");
    // The picker stays hidden until Change is tapped. It sits as a white rounded panel over a
    // dimmed backdrop with alpha 100.
    startDatePickerContainer->setHidden(true);
    startDatePicker->setMode(MyDatePicker::ModeDate);
    startDatePicker_BtnConfirm->setTitle(MyTexts::text("strlocConfirm"));
    startDatePicker_BtnConfirm->setBold(true);
    startDatePicker_BtnCancel->setTitle(MyTexts::text("strlocAlertButtonCancel"));
    startDatePickerContainer->setBackgroundColor(QColor(0, 0, 0, 100));
    startDatePickerBack->setBackgroundColor(Qt::white);
    startDatePickerBack->setCornerRadius(5);

    startDateLabel->setText(MyTexts::text("strlocEpisodesArtrosi_Creator_EpisodeDate"));
    val01_Label->setText(MyTexts::text("strlocEpisodesArtrosi_Creator_PainMorning"));
    val02_Label->setText(MyTexts::text("strlocEpisodesArtrosi_Creator_RigidityMorning"));
    val03_Label->setText(MyTexts::text("strlocEpisodesArtrosi_Creator_PainDay"));
    val04_Label->setText(MyTexts::text("strlocEpisodesArtrosi_Creator_Antiinflammatory"));
    val01_Details_Label->setText(MyTexts::text("strlocEpisodesArtrosi_Creator_PainMorning_Details"));
    val02_Details_Label->setText(MyTexts::text("strlocEpisodesArtrosi_Creator_RigidityMorning_Details"));
    val03_Details_Label->setText(MyTexts::text("strlocEpisodesArtrosi_Creator_PainDay_Details"));
    // isChange is read here, so episode_ must be set before the view loads; initWithEpisode sets
    // it before returning the screen.
    btnConfirmLabel->setText(MyTexts::text(isChange() ? "strlocEpisodesArtrosi_Creator_BtnConfirmChange"
                                                      : "strlocEpisodesArtrosi_Creator_BtnConfirm"));

    const QColor theme = MyAppColors::instance().colorTopBarBackground();
    for (MyLabel* caption : {startDateLabel, val01_Label, val02_Label, val03_Label, val04_Label}) {
        caption->setFont(16, true);
        caption->setNumberOfLines(0);
    }
    for (MyLabel* details : {val01_Details_Label, val02_Details_Label, val03_Details_Label}) {
        details->setFont(12);
        details->setTextColor(QColor(0x6d, 0x6d, 0x72));
        details->setNumberOfLines(0);
    }
    episodeDatelabel->setFont(17, true);
    episodeDatelabel->setNumberOfLines(0);
    // Each of the three sliders gets the 0 to 10 range, and its own colour on both the filled
    // track and its value label.
    for (auto [slider, label, color] :
         {std::tuple{slider01, slider01_Label, MyArtrosiColors::painMorning},
          std::tuple{slider02, slider02_Label, MyArtrosiColors::rigidityMorning},
          std::tuple{slider03, slider03_Label, MyArtrosiColors::painDay}}) {
        slider->setMinimumValue(double(kMinimumValue));
        slider->setMaximumValue(double(kMaximumValue));
        slider->setMinimumTrackTintColor(color);
        label->setFont(20, true);
        label->setTextColor(color);
        label->setTextAlignment(MyLabel::AlignCenter);
    }
    startDateBtnChange->setCornerRadius(5);
    startDateBtnChange->setTitle(MyTexts::text("strlocChange"));
    startDateBtnChange->setTitleColor(theme);
    startDateBtnChange->setFontSize(15);
    startDateBtnChange->setBorderColor(theme);
    startDateBtnChange->setBorderWidth(1);
    btnConfirm->setBackgroundColor(theme);
    btnConfirmLabel->setTextColor(Qt::white);
    btnConfirmLabel->setFont(18, true);
    btnConfirmLabel->setTextAlignment(MyLabel::AlignCenter);

    // Each handler writes one member and then calls reloadData, so controls and members stay in
    // step.
    slider01->setAction([this] { onClick_slider01(); });
    slider02->setAction([this] { onClick_slider02(); });
    slider03->setAction([this] { onClick_slider03(); });
    switch_01->setAction([this] { onClick_Antinfiammatori(); });
    startDateBtnChange->setAction([this] { onClick_ChooseStartDate(); });
    startDatePicker_BtnConfirm->setAction([this] { onClick_DatePickerConfirm(); });
    startDatePicker_BtnCancel->setAction([this] { onClick_DatePickerCancel(); });
    btnConfirm->setTapAction([this] { onClick_Save(); });

    // The accessibility labels copy the caption texts, so they must come after the setText calls
    // above; otherwise they would copy whatever the labels held before.
    btnConfirm->setAccessibilityLabel(btnConfirmLabel->text());
    startDateBtnChange->setAccessibilityLabel(MyTexts::format("strlocA11yChange", {startDateLabel->text()}));
    slider01->setAccessibilityLabel(val01_Label->text());
    slider02->setAccessibilityLabel(val02_Label->text());
    slider03->setAccessibilityLabel(val03_Label->text());
    switch_01->setAccessibilityLabel(val04_Label->text());
}

void MyEpisodes_Artrosi_AddEpisode::viewWillAppear(bool) {
    MyUtils::logCurrentMethod("MyEpisodes_Artrosi_AddEpisode:viewWillAppear");
    reloadData();
}

void MyEpisodes_Artrosi_AddEpisode::reloadData() {
    btnConfirm->setCornerRadius(5);
    // The thumbs stand at the values kept, so what the patient sees is what is saved.
    for (auto [slider, label, value] : {std::tuple{slider01, slider01_Label, doloreMattutina_},
                                        std::tuple{slider02, slider02_Label, rigiditaMattutina_},
                                        std::tuple{slider03, slider03_Label, doloreGiorno_}}) {
        // Setting the slider back to the kept whole number snaps the thumb: a drag to 6.7 stores
        // 6, and the thumb and its label move to 6.
        slider->setValue(double(value));
        label->setText(QString::number(value));
    }
    // The date is shown as day, full month name and year.
    episodeDatelabel->setText(QString::fromStdString(MyDateFormatter::format(episodeDate_, "dd MMMM yyyy")));
    switch_01->setOn(antiinfiammatori_);
}

long MyEpisodes_Artrosi_AddEpisode::sliderValue(const MySlider* slider) {
    // The position is cut toward zero: 6.7 gives 6, and -0.3 gives -0, which the clamp then leaves
    // at 0.
    const double value = std::trunc(slider->value());
    // A NaN position is the only value unequal to itself, and it gives the minimum, 0.
    if (!(value == value)) return kMinimumValue;
    // Clamping while still a double keeps the cast to long within range, since a position of 1e30
    // becomes 10 before conversion. The result is then clamped again as a long.
    return std::clamp(long(std::clamp(value, double(kMinimumValue), double(kMaximumValue))), kMinimumValue,
                      kMaximumValue);
}

void MyEpisodes_Artrosi_AddEpisode::onClick_slider01() {
    doloreMattutina_ = sliderValue(slider01);
    reloadData();
}

void MyEpisodes_Artrosi_AddEpisode::onClick_slider02() {
    rigiditaMattutina_ = sliderValue(slider02);
    reloadData();
}

void MyEpisodes_Artrosi_AddEpisode::onClick_slider03() {
    doloreGiorno_ = sliderValue(slider03);
    reloadData();
}

void MyEpisodes_Artrosi_AddEpisode::onClick_Antinfiammatori() {
    // The flag is flipped instead of read from the switch, and reloadData then sets the switch to
    // match the flag.
    antiinfiammatori_ = !antiinfiammatori_;
    reloadData();
}

void MyEpisodes_Artrosi_AddEpisode::onClick_ChooseStartDate() {
    // The picker opens on the episode's current date, not on today.
    startDatePicker->setMyDate(episodeDate_);
    startDatePickerContainer->setHidden(false);
}

void MyEpisodes_Artrosi_AddEpisode::onClick_DatePickerConfirm() {
    // A day refused leaves the picker open on it, for another choice.
    if (refusesFutureDate(startDatePicker->myDate())) return;
    // The date is taken only after it passes the future-day check, so a refused day never reaches
    // episodeDate_.
    episodeDate_ = startDatePicker->myDate();
    reloadData();
    startDatePickerContainer->setHidden(true);
}

bool MyEpisodes_Artrosi_AddEpisode::refusesFutureDate(MyDate date) {
    // A day after today, in the device's zone, is refused; today and any earlier day pass without
    // an alert.
    if (!isAfterToday(date)) return false;
    alertWithTitle(MyTexts::text("strlocAlertErrorTitle"), MyTexts::text("strlocEpisodes_FutureDate"));
    return true;
}

void MyEpisodes_Artrosi_AddEpisode::onClick_DatePickerCancel() {
    // Cancelling keeps the previous date; whatever the picker holds is discarded.
    startDatePickerContainer->setHidden(true);
}

void MyEpisodes_Artrosi_AddEpisode::onClick_Save() {
    MyUtils::logCurrentMethod("MyEpisodes_Artrosi_AddEpisode:onClick_Save");
    // A second tap before the screen has gone would make a second episode.
    if (saved_ || refusesFutureDate(episodeDate_)) return;
    // When changing, the same entity is written again; otherwise a new one comes from newEpisode.
    // If that fails nothing is saved and saved_ stays false, so a later tap can try again.
    std::shared_ptr<MyEpisodes> episode = episode_ ? episode_ : newEpisode(kCategoryArtrosi);
    if (!episode) return;
    // saved_ is set before any write, so a tap that arrives while this save is under way returns
    // at the check above.
    saved_ = true;
    episode->setEpisodeDate(episodeDate_);

    // The record is built fresh with all five values. The date is kept both on the entity and as
    // dataEpisodio in the details.
    MyEpisodeDetails_Artrosi details;
    details.antinfiammatoriUtilizzati = MyNumber(antiinfiammatori_);
    details.dataEpisodio = episodeDate_;
    details.intensitaDoloreGiorno = MyNumber(doloreGiorno_);
    details.intensitaDoloreMattino = MyNumber(doloreMattutina_);
    details.rigiditaMattino = MyNumber(rigiditaMattutina_);
    MyEpisodeDetailsManager::instance().saveDetailsForArtrosi(*episode, details);
    // The screen pops back only when it sits in a navigation controller; otherwise it stays, and
    // saved_ blocks any further save.
    if (MyNavigationController* navigation = navigationController()) navigation->popViewController(true);
}

}  // namespace curavia
