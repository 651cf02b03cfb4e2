#pragma once

#include <QtQml/qqmlregistration.h>
#include <memory>

#include "core/MyDate.h"
#include "store/MyEntities.h"
#include "ui/MyButton.h"
#include "ui/MyDatePicker.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MySlider.h"
#include "ui/MySwitch.h"
#include "ui/MyViewController.h"

namespace curavia {

// Records an osteoarthritis episode, or changes one: its date, three values from 0 to 10 on
// sliders (whole steps, a value cut toward zero) and whether anti-inflammatories were used. A save
// keeps the episode (a new one, or the same entity and id when changing), sends it to the cloud and
// goes back to the diary; a second tap on save does nothing.
class MyEpisodes_Artrosi_AddEpisode : public curavia::MyViewController {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyDatePicker, startDatePicker)
    MY_OUTLET(MyView, startDatePickerContainer)
    MY_OUTLET(MyView, startDatePickerBack)
    MY_OUTLET(MyButton, startDatePicker_BtnConfirm)
    MY_OUTLET(MyButton, startDatePicker_BtnCancel)
    MY_OUTLET(MyButton, startDateBtnChange)
    MY_OUTLET(MyLabel, startDateLabel)
    MY_OUTLET(MyLabel, episodeDatelabel)
    MY_OUTLET(MySlider, slider01)
    MY_OUTLET(MySlider, slider02)
    MY_OUTLET(MySlider, slider03)
    MY_OUTLET(MyLabel, slider01_Label)
    MY_OUTLET(MyLabel, slider02_Label)
    MY_OUTLET(MyLabel, slider03_Label)
    MY_OUTLET(MySwitch, switch_01)
    MY_OUTLET(MyLabel, val01_Label)
    MY_OUTLET(MyLabel, val02_Label)
    MY_OUTLET(MyLabel, val03_Label)
    MY_OUTLET(MyLabel, val04_Label)
    MY_OUTLET(MyLabel, val01_Details_Label)
    MY_OUTLET(MyLabel, val02_Details_Label)
    MY_OUTLET(MyLabel, val03_Details_Label)
    MY_OUTLET(MyView, btnConfirm)
    MY_OUTLET(MyLabel, btnConfirmLabel)

  public:
    static constexpr long kMinimumValue = 0;
    static constexpr long kMaximumValue = 10;

    // A new episode: now, the three values 2, no anti-inflammatories.
    explicit MyEpisodes_Artrosi_AddEpisode(QObject* parent = nullptr);
    // The episode's values, to change it.
    static MyEpisodes_Artrosi_AddEpisode* initWithEpisode(std::shared_ptr<MyEpisodes> episode);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void reloadData();

    void onClick_slider01();
    void onClick_slider02();
    void onClick_slider03();
    void onClick_Antinfiammatori();
    void onClick_ChooseStartDate();
    void onClick_DatePickerConfirm();
    void onClick_DatePickerCancel();
    void onClick_Save();

    bool isChange() const { return episode_ != nullptr; }
    MyDate episodeDate() const { return episodeDate_; }
    long doloreMattutina() const { return doloreMattutina_; }
    long rigiditaMattutina() const { return rigiditaMattutina_; }
    long doloreGiorno() const { return doloreGiorno_; }
    bool antiinfiammatori() const { return antiinfiammatori_; }

  private:
    // A slider's position as a stored value: cut toward zero, within 0 to 10.
    static long sliderValue(const MySlider* slider);
    // A day after today is refused with an alert.
    bool refusesFutureDate(MyDate date);

    std::shared_ptr<MyEpisodes> episode_;  // the episode changed; none for a new one
    MyDate episodeDate_{};
    long doloreMattutina_ = 2;
    long rigiditaMattutina_ = 2;
    long doloreGiorno_ = 2;
    bool antiinfiammatori_ = false;
    bool saved_ = false;
};

}  // namespace curavia
