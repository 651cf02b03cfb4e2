#pragma once

#include "therapy/MyTherapyManager.h"
#include "ui/MyImageView.h"
#include "ui/MyLabel.h"
#include "ui/MyTableViewCell.h"

namespace curavia {

// The card of one therapy: product, day of the therapy, dates, intakes per day and the therapy's
// adherence with its traffic-light colour. Rows of the therapies list and the summary at the top
// of a therapy's diary.
class MyTherapyTableViewCell : public MyTableViewCell {
    Q_OBJECT
    Q_PROPERTY(curavia::MyView* container MEMBER container CONSTANT)
    Q_PROPERTY(curavia::MyImageView* productImage MEMBER productImage CONSTANT)
    Q_PROPERTY(curavia::MyLabel* productName MEMBER productName CONSTANT)
    Q_PROPERTY(curavia::MyLabel* productType MEMBER productType CONSTANT)
    Q_PROPERTY(curavia::MyLabel* therapyDuration MEMBER therapyDuration CONSTANT)
    Q_PROPERTY(curavia::MyLabel* therapyTiming MEMBER therapyTiming CONSTANT)
    Q_PROPERTY(curavia::MyLabel* therapyTimesDaily MEMBER therapyTimesDaily CONSTANT)
    Q_PROPERTY(curavia::MyLabel* therapyTimesDailyLabel MEMBER therapyTimesDailyLabel CONSTANT)
    Q_PROPERTY(curavia::MyLabel* therapyAdherenceDays MEMBER therapyAdherenceDays CONSTANT)
    Q_PROPERTY(curavia::MyLabel* therapyAdherencePercentage MEMBER therapyAdherencePercentage CONSTANT)
    Q_PROPERTY(curavia::MyView* adherenceContainer MEMBER adherenceContainer CONSTANT)
    Q_PROPERTY(curavia::MyLabel* therapyAdherenceDayLabel MEMBER therapyAdherenceDayLabel CONSTANT)
    Q_PROPERTY(
        curavia::MyLabel* therapyAdherencePercentageLabel MEMBER therapyAdherencePercentageLabel CONSTANT)

  public:
    explicit MyTherapyTableViewCell(QObject* parent = nullptr);

    // Fills the card, reading the therapy's diary once.
    void setTherapy(const MyTherapies& therapy);
    // The same with figures already read (the list reads each diary once per reload).
    void setTherapy(const MyTherapies& therapy, const MyTherapyFigures& figures);

    MyView* container = new MyView(this);
    MyImageView* productImage = new MyImageView(this);
    MyLabel* productName = new MyLabel(this);
    MyLabel* productType = new MyLabel(this);
    MyLabel* therapyDuration = new MyLabel(this);
    MyLabel* therapyTiming = new MyLabel(this);
    MyLabel* therapyTimesDaily = new MyLabel(this);
    MyLabel* therapyTimesDailyLabel = new MyLabel(this);
    MyLabel* therapyAdherenceDays = new MyLabel(this);
    MyLabel* therapyAdherencePercentage = new MyLabel(this);
    MyView* adherenceContainer = new MyView(this);
    MyLabel* therapyAdherenceDayLabel = new MyLabel(this);
    MyLabel* therapyAdherencePercentageLabel = new MyLabel(this);
};

}  // namespace curavia
