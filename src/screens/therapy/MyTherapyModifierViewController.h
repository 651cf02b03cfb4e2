#pragma once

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
#include "ui/MySwitch.h"
#include "ui/MyTableView.h"
#include "ui/MyViewController.h"

namespace curavia {

// Creates a therapy (creator mode) or changes one (modifier mode): product, start date, number of
// days, intakes per day with their times, daily reminders. The screen edits copies; only a save
// touches the therapy, rebuilds its diary keeping the marks, sends it to the cloud and reschedules
// every reminder. With no product to choose (a category without products, an empty catalogue) it
// says so and offers no save.
class MyTherapyModifierViewController : public MyViewController,
                                        public MyTableViewDataSource,
                                        public MyTableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(curavia::MyTableView* tableView MEMBER tableView CONSTANT)
    Q_PROPERTY(curavia::MyView* btnSaveContainer MEMBER btnSaveContainer CONSTANT)
    Q_PROPERTY(curavia::MyLabel* btnConfirmLabel MEMBER btnConfirmLabel CONSTANT)
    Q_PROPERTY(curavia::MyImageView* productIcon MEMBER productIcon CONSTANT)
    Q_PROPERTY(curavia::MyLabel* productType MEMBER productType CONSTANT)
    Q_PROPERTY(curavia::MyLabel* productName MEMBER productName CONSTANT)
    Q_PROPERTY(curavia::MyButton* productChangeBtn MEMBER productChangeBtn CONSTANT)
    Q_PROPERTY(curavia::MyLabel* noProductLabel MEMBER noProductLabel CONSTANT)
    Q_PROPERTY(curavia::MyLabel* startDateValue MEMBER startDateValue CONSTANT)
    Q_PROPERTY(curavia::MyButton* startDateBtn MEMBER startDateBtn CONSTANT)
    Q_PROPERTY(curavia::MyLabel* chooseDayValue MEMBER chooseDayValue CONSTANT)
    Q_PROPERTY(curavia::MyButton* chooseDayPlusBtn MEMBER chooseDayPlusBtn CONSTANT)
    Q_PROPERTY(curavia::MyButton* chooseDayMinusBtn MEMBER chooseDayMinusBtn CONSTANT)
    Q_PROPERTY(curavia::MyLabel* chooseTimesValue MEMBER chooseTimesValue CONSTANT)
    Q_PROPERTY(curavia::MyButton* chooseTimesPlusBtn MEMBER chooseTimesPlusBtn CONSTANT)
    Q_PROPERTY(curavia::MyButton* chooseTimesMinusBtn MEMBER chooseTimesMinusBtn CONSTANT)
    Q_PROPERTY(curavia::MySwitch* reminderEnabledSwitch MEMBER reminderEnabledSwitch CONSTANT)
    Q_PROPERTY(curavia::MyDatePicker* startDatePicker MEMBER startDatePicker CONSTANT)
    Q_PROPERTY(curavia::MyView* startDatePickerContainer MEMBER startDatePickerContainer CONSTANT)
    Q_PROPERTY(curavia::MyView* startDatePickerBack MEMBER startDatePickerBack CONSTANT)
    Q_PROPERTY(curavia::MyButton* startDatePickerBtnCancel MEMBER startDatePickerBtnCancel CONSTANT)
    Q_PROPERTY(curavia::MyButton* startDatePickerBtnConfirm MEMBER startDatePickerBtnConfirm CONSTANT)
    Q_PROPERTY(curavia::MyDatePicker* timingPicker MEMBER timingPicker CONSTANT)
    Q_PROPERTY(curavia::MyView* timingPickerContainer MEMBER timingPickerContainer CONSTANT)
    Q_PROPERTY(curavia::MyView* timingPickerBack MEMBER timingPickerBack CONSTANT)
    Q_PROPERTY(curavia::MyButton* timingPickerBtnCancel MEMBER timingPickerBtnCancel CONSTANT)
    Q_PROPERTY(curavia::MyButton* timingPickerBtnConfirm MEMBER timingPickerBtnConfirm CONSTANT)
    Q_PROPERTY(curavia::MyLabel* startDateLabel MEMBER startDateLabel CONSTANT)
    Q_PROPERTY(curavia::MyLabel* dayTherapyLabel MEMBER dayTherapyLabel CONSTANT)
    Q_PROPERTY(curavia::MyLabel* timesDailyLabel MEMBER timesDailyLabel CONSTANT)
    Q_PROPERTY(curavia::MyLabel* reminderLabel MEMBER reminderLabel CONSTANT)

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

    MyTableView* tableView = new MyTableView(this);
    MyView* btnSaveContainer = new MyView(this);
    MyLabel* btnConfirmLabel = new MyLabel(this);
    MyImageView* productIcon = new MyImageView(this);
    MyLabel* productType = new MyLabel(this);
    MyLabel* productName = new MyLabel(this);
    MyButton* productChangeBtn = new MyButton(this);
    MyLabel* noProductLabel = new MyLabel(this);
    MyLabel* startDateValue = new MyLabel(this);
    MyButton* startDateBtn = new MyButton(this);
    MyLabel* chooseDayValue = new MyLabel(this);
    MyButton* chooseDayPlusBtn = new MyButton(this);
    MyButton* chooseDayMinusBtn = new MyButton(this);
    MyLabel* chooseTimesValue = new MyLabel(this);
    MyButton* chooseTimesPlusBtn = new MyButton(this);
    MyButton* chooseTimesMinusBtn = new MyButton(this);
    MySwitch* reminderEnabledSwitch = new MySwitch(this);
    MyDatePicker* startDatePicker = new MyDatePicker(this);
    MyView* startDatePickerContainer = new MyView(this);
    MyView* startDatePickerBack = new MyView(this);
    MyButton* startDatePickerBtnCancel = new MyButton(this);
    MyButton* startDatePickerBtnConfirm = new MyButton(this);
    MyDatePicker* timingPicker = new MyDatePicker(this);
    MyView* timingPickerContainer = new MyView(this);
    MyView* timingPickerBack = new MyView(this);
    MyButton* timingPickerBtnCancel = new MyButton(this);
    MyButton* timingPickerBtnConfirm = new MyButton(this);
    MyLabel* startDateLabel = new MyLabel(this);
    MyLabel* dayTherapyLabel = new MyLabel(this);
    MyLabel* timesDailyLabel = new MyLabel(this);
    MyLabel* reminderLabel = new MyLabel(this);

  private:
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
