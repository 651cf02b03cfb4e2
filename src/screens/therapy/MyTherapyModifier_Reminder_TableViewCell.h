#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyTableViewCell.h"

namespace curavia {

// One intake time of the creator's list: the intake's caption in the row's textLabel and its time
// in textValue.
class MyTherapyModifier_Reminder_TableViewCell : public curavia::MyTableViewCell {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyLabel, textValue)

  public:
    explicit MyTherapyModifier_Reminder_TableViewCell(QObject* parent = nullptr);

    void setCellLabel(const QString& label, const QString& value);
};

}  // namespace curavia
