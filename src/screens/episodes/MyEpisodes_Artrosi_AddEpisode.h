#pragma once

#include <memory>

#include "core/MyDate.h"
#include "store/MyEntities.h"
#include "ui/MyButton.h"
#include "ui/MyDatePicker.h"
#include "ui/MyLabel.h"
#include "ui/MySlider.h"
#include "ui/MySwitch.h"
#include "ui/MyViewController.h"

namespace curavia {

// Records an osteoarthritis episode, or changes one: its date, three values from 0 to 10 on
// sliders (whole steps, a value cut toward zero) and whether anti-inflammatories were used. A save
// keeps the episode (a new one, or the same entity and id when changing), sends it to the cloud and
// goes back to the diary; a second tap on save does nothing.
class MyEpisodes_Artrosi_AddEpisode : public MyViewController {
    Q_OBJECT
    Q_PROPERTY(curavia::MyDatePicker* startDatePicker MEMBER startDatePicker CONSTANT)
    Q_PROPERTY(curavia::MyView* startDatePickerContainer MEMBER startDatePickerContainer CONSTANT)
    Q_PROPERTY(curavia::MyView* startDatePickerBack MEMBER startDatePickerBack CONSTANT)
    Q_PROPERTY(curavia::MyButton* startDatePicker_BtnConfirm MEMBER startDatePicker_BtnConfirm CONSTANT)
    Q_PROPERTY(curavia::MyButton* startDatePicker_BtnCancel MEMBER startDatePicker_BtnCancel CONSTANT)
    Q_PROPERTY(curavia::MyButton* startDateBtnChange MEMBER startDateBtnChange CONSTANT)
    Q_PROPERTY(curavia::MyLabel* startDateLabel MEMBER startDateLabel CONSTANT)
    Q_PROPERTY(curavia::MyLabel* episodeDatelabel MEMBER episodeDatelabel CONSTANT)
    Q_PROPERTY(curavia::MySlider* slider01 MEMBER slider01 CONSTANT)
    Q_PROPERTY(curavia::MySlider* slider02 MEMBER slider02 CONSTANT)
    Q_PROPERTY(curavia::MySlider* slider03 MEMBER slider03 CONSTANT)
    Q_PROPERTY(curavia::MyLabel* slider01_Label MEMBER slider01_Label CONSTANT)
    Q_PROPERTY(curavia::MyLabel* slider02_Label MEMBER slider02_Label CONSTANT)
    Q_PROPERTY(curavia::MyLabel* slider03_Label MEMBER slider03_Label CONSTANT)
    Q_PROPERTY(curavia::MySwitch* switch_01 MEMBER switch_01 CONSTANT)
    Q_PROPERTY(curavia::MyLabel* val01_Label MEMBER val01_Label CONSTANT)
    Q_PROPERTY(curavia::MyLabel* val02_Label MEMBER val02_Label CONSTANT)
    Q_PROPERTY(curavia::MyLabel* val03_Label MEMBER val03_Label CONSTANT)
    Q_PROPERTY(curavia::MyLabel* val04_Label MEMBER val04_Label CONSTANT)
    Q_PROPERTY(curavia::MyLabel* val01_Details_Label MEMBER val01_Details_Label CONSTANT)
    Q_PROPERTY(curavia::MyLabel* val02_Details_Label MEMBER val02_Details_Label CONSTANT)
    Q_PROPERTY(curavia::MyLabel* val03_Details_Label MEMBER val03_Details_Label CONSTANT)
    Q_PROPERTY(curavia::MyView* btnConfirm MEMBER btnConfirm CONSTANT)
    Q_PROPERTY(curavia::MyLabel* btnConfirmLabel MEMBER btnConfirmLabel CONSTANT)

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

    MyDatePicker* startDatePicker = new MyDatePicker(this);
    MyView* startDatePickerContainer = new MyView(this);
    MyView* startDatePickerBack = new MyView(this);
    MyButton* startDatePicker_BtnConfirm = new MyButton(this);
    MyButton* startDatePicker_BtnCancel = new MyButton(this);
    MyButton* startDateBtnChange = new MyButton(this);
    MyLabel* startDateLabel = new MyLabel(this);
    MyLabel* episodeDatelabel = new MyLabel(this);
    MySlider* slider01 = new MySlider(this);
    MySlider* slider02 = new MySlider(this);
    MySlider* slider03 = new MySlider(this);
    MyLabel* slider01_Label = new MyLabel(this);
    MyLabel* slider02_Label = new MyLabel(this);
    MyLabel* slider03_Label = new MyLabel(this);
    MySwitch* switch_01 = new MySwitch(this);
    MyLabel* val01_Label = new MyLabel(this);
    MyLabel* val02_Label = new MyLabel(this);
    MyLabel* val03_Label = new MyLabel(this);
    MyLabel* val04_Label = new MyLabel(this);
    MyLabel* val01_Details_Label = new MyLabel(this);
    MyLabel* val02_Details_Label = new MyLabel(this);
    MyLabel* val03_Details_Label = new MyLabel(this);
    MyView* btnConfirm = new MyView(this);
    MyLabel* btnConfirmLabel = new MyLabel(this);

  private:
    // A slider's position as a stored value: cut toward zero, within 0 to 10.
    static long sliderValue(const MySlider* slider);

    std::shared_ptr<MyEpisodes> episode_;  // the episode changed; none for a new one
    MyDate episodeDate_{};
    long doloreMattutina_ = 2;
    long rigiditaMattutina_ = 2;
    long doloreGiorno_ = 2;
    bool antiinfiammatori_ = false;
    bool saved_ = false;
};

}  // namespace curavia
