#pragma once

#include <QtQml/qqmlregistration.h>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

#include "core/MyDate.h"
#include "store/MyEntities.h"
#include "ui/MyButton.h"
#include "ui/MyDatePicker.h"
#include "ui/MyImageView.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MySwitch.h"
#include "ui/MyTableView.h"
#include "ui/MyViewController.h"

namespace curavia {

class MyAlertController;

// Creates a therapy (creator mode) or changes one (modifier mode): product, start date, number of
// days, intakes per day with their times, daily reminders. The screen edits copies; only a save
// touches the therapy, rebuilds its diary keeping the marks, sends it to the cloud and reschedules
// every reminder. With no product to choose (a category without products, an empty catalogue) it
// says so and offers no save.
class MyTherapyModifierViewController : public curavia::MyViewController,
                                        public curavia::MyTableViewDataSource,
                                        public curavia::MyTableViewDelegate {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyTableView, tableView)
    MY_OUTLET(MyView, btnSaveContainer)
    MY_OUTLET(MyLabel, btnConfirmLabel)
    MY_OUTLET(MyImageView, productIcon)
    MY_OUTLET(MyLabel, productType)
    MY_OUTLET(MyLabel, productName)
    MY_OUTLET(MyButton, productChangeBtn)
    MY_OUTLET(MyLabel, noProductLabel)
    MY_OUTLET(MyLabel, startDateValue)
    MY_OUTLET(MyButton, startDateBtn)
    MY_OUTLET(MyLabel, chooseDayValue)
    MY_OUTLET(MyButton, chooseDayPlusBtn)
    MY_OUTLET(MyButton, chooseDayMinusBtn)
    MY_OUTLET(MyLabel, chooseTimesValue)
    MY_OUTLET(MyButton, chooseTimesPlusBtn)
    MY_OUTLET(MyButton, chooseTimesMinusBtn)
    MY_OUTLET(MySwitch, reminderEnabledSwitch)
    MY_OUTLET(MyDatePicker, startDatePicker)
    MY_OUTLET(MyView, startDatePickerContainer)
    MY_OUTLET(MyView, startDatePickerBack)
    MY_OUTLET(MyButton, startDatePickerBtnCancel)
    MY_OUTLET(MyButton, startDatePickerBtnConfirm)
    MY_OUTLET(MyDatePicker, timingPicker)
    MY_OUTLET(MyView, timingPickerContainer)
    MY_OUTLET(MyView, timingPickerBack)
    MY_OUTLET(MyButton, timingPickerBtnCancel)
    MY_OUTLET(MyButton, timingPickerBtnConfirm)
    MY_OUTLET(MyLabel, startDateLabel)
    MY_OUTLET(MyLabel, dayTherapyLabel)
    MY_OUTLET(MyLabel, timesDailyLabel)
    MY_OUTLET(MyLabel, reminderLabel)

  public:
    // Creator mode with the product chosen.
    static MyTherapyModifierViewController* initWithProduct(const std::string& productID);
    // Creator mode with the category's first product chosen.
    static MyTherapyModifierViewController* initWithCategory(const std::string& categoryID);
    // Modifier mode with a therapy; creator mode with the catalogue's first product without one.
    static MyTherapyModifierViewController* initWithTherapy(std::shared_ptr<MyTherapies> therapy);
    ~MyTherapyModifierViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void reloadData();

    void onClick_Save();
    void onClick_ChooseProduct();
    void onClick_ChooseStartDate();
    void onClick_ChooseDayPlus();
    void onClick_ChooseDayMinus();
    void onClick_ChooseTimesPlus();
    void onClick_ChooseTimesMinus();
    void onClick_ReminderEnabled();
    void onClick_DatePickerConfirm();
    void onClick_DatePickerCancel();
    void onClick_timingPickerConfirm();
    void onClick_timingPickerCancel();

    bool isModifier() const { return isModifier_; }
    const std::shared_ptr<MyTherapies>& therapy() const { return therapy_; }
    long durationDays() const { return durationDays_; }
    long timesDaily() const { return timesDaily_; }
    bool reminderEnabled() const { return reminderEnabled_; }
    const QStringList& timingDaily() const { return timingDaily_; }
    const std::optional<std::string>& productID() const { return productID_; }
    MyDate startDate() const { return startDate_; }
    // Whether there is a product, so that a save makes sense.
    bool canSave() const { return productID_.has_value(); }

    int numberOfRows(MyTableView*, int) override { return int(timingDaily_.size()); }
    MyTableViewCell* cellForRow(MyTableView* tableView, const MyIndexPath& indexPath) override;
    QString titleForHeader(MyTableView*, int) override;
    double heightForRow(MyTableView*, const MyIndexPath&) override { return 50; }
    double heightForHeader(MyTableView*, int) override { return 50; }
    double heightForFooter(MyTableView*, int) override { return 0; }
    void didSelectRow(MyTableView* tableView, const MyIndexPath& indexPath) override;

  private:
    // Asks before a save that drops `count` taken marks; its confirmation saves.
    MyAlertController* confirmDroppingMarks(long count);
    // Applies the screen's values to the therapy, rebuilds its diary and reminders, and goes back.
    void saveChanges();

    MyTherapyModifierViewController();
    // The defaults of a new therapy: 7 days, once a day at 11:00, reminders on, starting now.
    void setCreatorDefaults(std::optional<std::string> productID);

    bool isModifier_ = false;
    std::shared_ptr<MyTherapies> therapy_;
    long durationDays_ = 7;
    long timesDaily_ = 1;
    bool reminderEnabled_ = true;
    QStringList timingDaily_;
    std::optional<std::string> productID_;
    MyDate startDate_{};
    int currTimingChangedIndexClicked_ = 0;
};

}  // namespace curavia
