#pragma once

#include "ui/MyLabel.h"
#include "ui/MyTableViewCell.h"

namespace curavia {

// One intake time of the creator's list: the intake's caption in the row's textLabel and its time
// in textValue.
class MyTherapyModifier_Reminder_TableViewCell : public MyTableViewCell {
    Q_OBJECT
    Q_PROPERTY(curavia::MyLabel* textValue MEMBER textValue CONSTANT)

  public:
    explicit MyTherapyModifier_Reminder_TableViewCell(QObject* parent = nullptr);

    void setCellLabel(const QString& label, const QString& value);

    MyLabel* textValue = new MyLabel(this);
};

}  // namespace curavia
