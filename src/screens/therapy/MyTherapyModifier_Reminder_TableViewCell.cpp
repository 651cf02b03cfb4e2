/*
 * Styles the intake-time row once: the time label is bold, right-aligned and in the top bar's
 * colour. setCellLabel puts the caption in the inherited textLabel and the time in textValue.
 */
#include "screens/therapy/MyTherapyModifier_Reminder_TableViewCell.h"

#include "ui/MyAppColors.h"

namespace curavia {

MyTherapyModifier_Reminder_TableViewCell::MyTherapyModifier_Reminder_TableViewCell(QObject* parent)
    : MyTableViewCell(parent) {
    textValue->setFont(18, true);
    textValue->setTextAlignment(MyLabel::AlignRight);
    textValue->setTextColor(MyAppColors::instance().colorTopBarBackground());
}

void MyTherapyModifier_Reminder_TableViewCell::setCellLabel(const QString& label, const QString& value) {
    textLabel()->setText(label);
    textValue->setText(value);
}

}  // namespace curavia
