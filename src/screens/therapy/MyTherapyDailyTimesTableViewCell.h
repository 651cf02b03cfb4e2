#pragma once

#include <QtQml/qqmlregistration.h>

#include "records/MyUserTherapy.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyTableViewCell.h"

namespace curavia {

// One planned intake of a therapy day: its time and whether it was taken.
class MyTherapyDailyTimesTableViewCell : public curavia::MyTableViewCell {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyLabel, timingLabel)
    MY_OUTLET(MyView, takenOK)
    MY_OUTLET(MyView, takenNO)
    MY_OUTLET(MyLabel, takenOK_Label)
    MY_OUTLET(MyLabel, takenNO_Label)
    MY_OUTLET(MyView, separatorTop)

  public:
    explicit MyTherapyDailyTimesTableViewCell(QObject* parent = nullptr);

    // A missing element shows no time and the not-taken view; an intake whose time is still to
    // come today reads "later today" there instead of "not taken".
    void setTherapyDiaryElement(const MyTherapyDiaryElement* element, bool first, bool laterToday = false);
};

}  // namespace curavia
