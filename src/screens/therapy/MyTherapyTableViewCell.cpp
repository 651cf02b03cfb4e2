/*
 * Fills the therapy card. The constructor sets fonts, colours and line wrapping once, and
 * setTherapy writes the product, the day count, the date interval, the intakes per day and the
 * adherence into the outlets. The figures come from MyTherapyManager: the one-argument setTherapy
 * reads them, and a caller that already has them passes them in. The product is looked up by the
 * therapy's product id; if it is missing, the picture and texts are set empty, so a card filled
 * before does not keep the old product. An ended therapy gets a light grey border.
 */
#include "screens/therapy/MyTherapyTableViewCell.h"

#include <QString>

#include "data/MyDataManager.h"
#include "screens/therapy/MyTherapyScreenUtils.h"
#include "therapy/MyTherapyManager.h"
#include "ui/MyAppColors.h"
#include "ui/MyTexts.h"

namespace curavia {

using Utils = MyTherapyScreenUtils;

namespace {
// "10 March - 17 March", or "Ended on 17 March", in the interface's language.
QString intervalText(const MyTherapies& therapy) {
    const auto interval = MyTherapyManager::instance().getIntervalOfTherapy(therapy);
    // If the manager gives no interval, a bare dash is shown instead of dates.
    if (!interval) return QStringLiteral(" - ");
    const QString lastDay = QString::fromStdString(interval->lastDay);
    // An ended therapy names only its last day.
    if (interval->ended) return MyTexts::format("strlocTherapies_Cell_intervalEnded", {lastDay});
    return MyTexts::format("strlocTherapies_Cell_interval",
                           {QString::fromStdString(interval->firstDay), lastDay});
}
}  // namespace

// This grey is shared by the product kind, the timing and both small captions.
MyTherapyTableViewCell::MyTherapyTableViewCell(QObject* parent) : MyTableViewCell(parent) {
    const QColor grey(0x6d, 0x6d, 0x72);
    productImage->setContentMode(MyImageView::ScaleAspectFit);
    productName->setFont(18, true);
    productType->setFont(14);
    productType->setTextColor(grey);
    therapyDuration->setFont(15, true);
    therapyDuration->setTextColor(MyAppColors::instance().colorTopBarBackground());
    therapyTiming->setFont(14);
    therapyTiming->setTextColor(grey);
    for (MyLabel* caption : {therapyTimesDailyLabel, therapyAdherenceDayLabel}) {
        caption->setFont(12);
        caption->setTextColor(grey);
    }
    for (MyLabel* value : {therapyTimesDaily, therapyAdherenceDays}) value->setFont(17, true);
    therapyAdherencePercentage->setFont(26, true);
    therapyAdherencePercentage->setTextColor(Qt::white);
    therapyAdherencePercentage->setTextAlignment(MyLabel::AlignCenter);
    therapyAdherencePercentageLabel->setFont(11);
    therapyAdherencePercentageLabel->setTextColor(Qt::white);
    therapyAdherencePercentageLabel->setTextAlignment(MyLabel::AlignCenter);
    // The card grows with its texts: at a large text size they take the lines they need.
    for (MyLabel* label : {productName, productType, therapyDuration, therapyTiming, therapyTimesDailyLabel,
                           therapyAdherenceDayLabel, therapyAdherencePercentageLabel})
        label->setNumberOfLines(0);
}

void MyTherapyTableViewCell::setTherapy(const MyTherapies& therapy) {
    // Reads the figures here and hands them to the other overload, so both overloads fill the card
    // the same way.
    setTherapy(therapy, MyTherapyManager::instance().getTherapyFigures(therapy));
}

void MyTherapyTableViewCell::setTherapy(const MyTherapies& therapy, const MyTherapyFigures& figures) {
    therapyAdherenceDayLabel->setText(MyTexts::text("strlocTherapies_Cell_therapyAdherenceDayLabel"));
    therapyAdherencePercentageLabel->setText(
        MyTexts::text("strlocTherapies_Cell_therapyAdherencePercentageLabel"));
    therapyTimesDailyLabel->setText(MyTexts::text("strlocTherapies_Cell_therapyTimesDailyLabel"));

    Utils::styleBox(container,
                    figures.ended ? Utils::lightGray() : MyAppColors::instance().colorTopBarBackground());

    const MyProduct* product = MyDataManager::instance().getProductById(therapy.productID());
    productImage->setImageName(product ? Utils::toQString(product->graphics.image) : QString());
    productName->setText(product ? Utils::toQString(product->details.productName) : QString());
    productType->setText(product ? Utils::toQString(product->details.productType) : QString());

    // A missing duration or intake count is shown as 0 rather than left blank.
    const long durationDays = therapy.durationDays() ? long(therapy.durationDays()->intValue()) : 0;
    // An ended therapy passes only the total number of days. A live one passes the current day
    // from the figures and then the total, for example 3 and 14.
    therapyDuration->setText(
        figures.ended
            ? MyTexts::format("strlocTherapies_Cell_therapyDayValueEnded", {QString::number(durationDays)})
            : MyTexts::format("strlocTherapies_Cell_therapyDayValue",
                              {QString::number(figures.day), QString::number(durationDays)}));
    therapyTiming->setText(intervalText(therapy));
    therapyTimesDaily->setText(QString::number(therapy.timesDaily() ? therapy.timesDaily()->intValue() : 0));

    // Taken intakes, then due intakes, as the two arguments: for example 5 and 8.
    therapyAdherenceDays->setText(
        MyTexts::format("strlocTherapies_Cell_therapyAdherenceDaysValue",
                        {QString::number(figures.taken), QString::number(figures.due)}));
    // The text and the background colour below both come from the same percentage, so 60 shows in
    // the middle colour.
    therapyAdherencePercentage->setText(
        QString::fromStdString(MyTherapyManager::adherenceText(figures.percentage)));
    adherenceContainer->setCornerRadius(5);
    adherenceContainer->setBackgroundColor(Utils::adherenceColor(figures.percentage));
}

}  // namespace curavia
