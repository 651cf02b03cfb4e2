#pragma once

#include <QtQml/qqmllist.h>
#include <QtQml/qqmlregistration.h>
#include <QList>
#include <memory>
#include <string>
#include <string_view>

#include "core/MyDate.h"
#include "core/MyJson.h"
#include "store/MyEntities.h"
#include "ui/MyButton.h"
#include "ui/MyDatePicker.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MySlider.h"
#include "ui/MySwitch.h"
#include "ui/MyViewController.h"

namespace curavia {

struct MyEpisodeField;
struct MyEpisodeForm;

// The controls of one field of the creator; the layout shows those of the field's kind.
class MyEpisodeFieldControl : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool numberKind READ numberKind CONSTANT)
    Q_PROPERTY(bool choiceKind READ choiceKind CONSTANT)
    Q_PROPERTY(bool yesNoKind READ yesNoKind CONSTANT)
    Q_PROPERTY(bool dateKind READ dateKind CONSTANT)
    MY_OUTLET(MyLabel, caption)
    MY_OUTLET(MyLabel, details)
    MY_OUTLET(MyLabel, valueLabel)
    MY_OUTLET(MySlider, slider)
    MY_OUTLET(MyButton, lessButton)
    MY_OUTLET(MyButton, moreButton)
    MY_OUTLET(MySwitch, switchControl)
    MY_OUTLET(MyButton, dateButton)
    Q_PROPERTY(QQmlListProperty<curavia::MyButton> optionButtons READ optionButtonList CONSTANT)

  public:
    MyEpisodeFieldControl(const MyEpisodeField& field, QObject* parent);

    const MyEpisodeField& field;
    bool numberKind() const;
    bool choiceKind() const;
    bool yesNoKind() const;
    bool dateKind() const;

    QList<MyButton*> optionButtons;  // in the order of the field's options

  private:
    QQmlListProperty<MyButton> optionButtonList() { return {this, &optionButtons}; }
};

// Records an episode of a pathology described by its form, or changes one: its date on the date
// picker, then each field with the control of its kind (numbers on a slider with less and more
// steps, choices as buttons, yes/no on a switch, dates on the picker). A save keeps the episode (a
// new one, or the same entity and id when changing), sends it to the cloud and goes back to the
// diary; a second tap on save does nothing.
class MyEpisodeCreatorViewController : public curavia::MyViewController {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyDatePicker, startDatePicker)
    MY_OUTLET(MyView, startDatePickerContainer)
    MY_OUTLET(MyView, startDatePickerBack)
    MY_OUTLET(MyButton, startDatePicker_BtnConfirm)
    MY_OUTLET(MyButton, startDatePicker_BtnCancel)
    MY_OUTLET(MyLabel, startDatePickerTitle)
    MY_OUTLET(MyButton, startDateBtnChange)
    MY_OUTLET(MyLabel, startDateLabel)
    MY_OUTLET(MyLabel, episodeDatelabel)
    MY_OUTLET(MyView, btnConfirm)
    MY_OUTLET(MyLabel, btnConfirmLabel)
    Q_PROPERTY(QQmlListProperty<curavia::MyEpisodeFieldControl> fieldControls READ fieldControlList CONSTANT)

  public:
    // A new episode of the category (headache and migraine for a category without a form): now,
    // every field at its start.
    explicit MyEpisodeCreatorViewController(const std::string& categoryID = "CEFALEA_E_EMICRANIA",
                                            QObject* parent = nullptr);
    // The episode's values, to change it.
    static MyEpisodeCreatorViewController* initWithEpisode(std::shared_ptr<MyEpisodes> episode);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void reloadData();

    void onClick_ChooseStartDate();
    // Opens the picker on a date field of the form.
    void onClick_ChooseDate(const std::string& key);
    void onClick_DatePickerConfirm();
    void onClick_DatePickerCancel();
    void onClick_Save();

    // The field's value set as its control would: a number cut and held in range, a choice among
    // its options, yes/no.
    void setNumber(const std::string& key, double position);
    void choose(const std::string& key, const std::string& value);
    void setYes(const std::string& key, bool yes);

    const MyEpisodeForm& form() const { return form_; }
    bool isChange() const { return episode_ != nullptr; }
    MyDate episodeDate() const { return episodeDate_; }
    // The values kept so far, in the details' stored form.
    const MyJson& details() const { return details_; }
    MyEpisodeFieldControl* control(std::string_view key) const;

  private:
    QQmlListProperty<MyEpisodeFieldControl> fieldControlList() { return {this, &controls_}; }
    // The values that carry over from the patient's latest episode (a weight), held in range.
    void startFromLastEpisode();
    // An alert saying why a date was not taken (a day after today, an end before its start).
    void refuse(const char* textKey);

    const MyEpisodeForm& form_;
    QList<MyEpisodeFieldControl*> controls_;
    std::shared_ptr<MyEpisodes> episode_;  // the episode changed; none for a new one
    MyDate episodeDate_{};
    MyJson details_;
    std::string pickingKey_;  // the date field on the picker; empty for the episode's date
    bool saved_ = false;
};

}  // namespace curavia
