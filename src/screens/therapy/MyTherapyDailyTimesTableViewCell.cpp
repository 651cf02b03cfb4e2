/*
 * Shows one intake time of a therapy's day. When the diary element's status is "ENABLED", a green
 * "taken" badge shows. Otherwise a bordered "not taken" badge shows, whose text changes when
 * laterToday is set. The constructor sets the fixed look once, and setTherapyDiaryElement sets the
 * texts and visibility on each use.
 */
#include "screens/therapy/MyTherapyDailyTimesTableViewCell.h"

#include "screens/therapy/MyTherapyScreenUtils.h"
#include "ui/MyTexts.h"

namespace curavia {

using Utils = MyTherapyScreenUtils;

MyTherapyDailyTimesTableViewCell::MyTherapyDailyTimesTableViewCell(QObject* parent)
    : MyTableViewCell(parent) {
    takenOK->setBackgroundColor(QColor(0x18, 0xc1, 0x3f));
    takenOK->setCornerRadius(5);
    takenNO->setBackgroundColor(Qt::white);
    takenNO->setBorderColor(Utils::lightGray());
    takenNO->setBorderWidth(1.5);
    takenNO->setCornerRadius(5);
    takenOK_Label->setTextColor(Qt::white);
    takenOK_Label->setTextAlignment(MyLabel::AlignCenter);
    takenOK_Label->setFont(15, true);
    takenNO_Label->setTextColor(QColor(0x6d, 0x6d, 0x72));
    takenNO_Label->setTextAlignment(MyLabel::AlignCenter);
    takenNO_Label->setFont(15);
    timingLabel->setFont(20, true);
    separatorTop->setBackgroundColor(Utils::lightGray());
}

void MyTherapyDailyTimesTableViewCell::setTherapyDiaryElement(const MyTherapyDiaryElement* element,
                                                              bool first, bool laterToday) {
    takenOK_Label->setText(MyTexts::text("strlocTherapies_Cell_therapyTakenOK"));
    // laterToday only changes the not-taken badge's wording, not which badge shows.
    takenNO_Label->setText(MyTexts::text(laterToday ? "strlocTherapies_Cell_therapyLaterToday"
                                                    : "strlocTherapies_Cell_therapyTakenNO"));
    // Taken only for the exact status "ENABLED". A null element shows as not taken with an empty
    // time.
    const bool taken = element && element->status == "ENABLED";
    takenOK->setHidden(!taken);
    takenNO->setHidden(taken);
    timingLabel->setText(element ? Utils::toQString(element->timing) : QString());
    // Only the first row of the list shows the top separator.
    separatorTop->setHidden(!first);
}

}  // namespace curavia
