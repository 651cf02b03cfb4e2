#pragma once

#include <QtQml/qqmlregistration.h>

#include "therapy/MyTherapyManager.h"
#include "ui/MyImageView.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyTableViewCell.h"

namespace curavia {

// The card of one therapy: product, day of the therapy, dates, intakes per day and the therapy's
// adherence with its traffic-light colour. Rows of the therapies list and the summary at the top
// of a therapy's diary.
class MyTherapyTableViewCell : public curavia::MyTableViewCell {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyView, container)
    MY_OUTLET(MyImageView, productImage)
    MY_OUTLET(MyLabel, productName)
    MY_OUTLET(MyLabel, productType)
    MY_OUTLET(MyLabel, therapyDuration)
    MY_OUTLET(MyLabel, therapyTiming)
    MY_OUTLET(MyLabel, therapyTimesDaily)
    MY_OUTLET(MyLabel, therapyTimesDailyLabel)
    MY_OUTLET(MyLabel, therapyAdherenceDays)
    MY_OUTLET(MyLabel, therapyAdherencePercentage)
    MY_OUTLET(MyView, adherenceContainer)
    MY_OUTLET(MyLabel, therapyAdherenceDayLabel)
    MY_OUTLET(MyLabel, therapyAdherencePercentageLabel)

  public:
    explicit MyTherapyTableViewCell(QObject* parent = nullptr);

    // Fills the card, reading the therapy's diary once.
    void setTherapy(const MyTherapies& therapy);
    // The same with figures already read (the list reads each diary once per reload).
    void setTherapy(const MyTherapies& therapy, const MyTherapyFigures& figures);
};

}  // namespace curavia
