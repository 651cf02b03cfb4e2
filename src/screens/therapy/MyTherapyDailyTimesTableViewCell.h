#pragma once

#include "records/MyUserTherapy.h"
#include "ui/MyLabel.h"
#include "ui/MyTableViewCell.h"

namespace curavia {

// One planned intake of a therapy day: its time and whether it was taken.
class MyTherapyDailyTimesTableViewCell : public MyTableViewCell {
    Q_OBJECT
    Q_PROPERTY(curavia::MyLabel* timingLabel MEMBER timingLabel CONSTANT)
    Q_PROPERTY(curavia::MyView* takenOK MEMBER takenOK CONSTANT)
    Q_PROPERTY(curavia::MyView* takenNO MEMBER takenNO CONSTANT)
    Q_PROPERTY(curavia::MyLabel* takenOK_Label MEMBER takenOK_Label CONSTANT)
    Q_PROPERTY(curavia::MyLabel* takenNO_Label MEMBER takenNO_Label CONSTANT)
    Q_PROPERTY(curavia::MyView* separatorTop MEMBER separatorTop CONSTANT)

  public:
    explicit MyTherapyDailyTimesTableViewCell(QObject* parent = nullptr);

    // A missing element shows no time and the not-taken view.
    void setTherapyDiaryElement(const MyTherapyDiaryElement* element, bool first);

    MyLabel* timingLabel = new MyLabel(this);
    MyView* takenOK = new MyView(this);
    MyView* takenNO = new MyView(this);
    MyLabel* takenOK_Label = new MyLabel(this);
    MyLabel* takenNO_Label = new MyLabel(this);
    MyView* separatorTop = new MyView(this);
};

}  // namespace curavia
