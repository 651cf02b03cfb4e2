/*
 * Gives an adherence figure its traffic-light colour and gives a view the white card look.
 */
#include "screens/therapy/MyTherapyScreenUtils.h"

#include <QByteArray>

#include "core/MyUtils.h"
#include "ui/MyQt.h"
#include "ui/MyView.h"
#include "ui/MyViewUtils.h"

namespace curavia {

// The thresholds are checked from the bottom up: 49.9 gives red, 50 to 74.9 the middle colour, and
// 75 or more the last one.
QColor MyTherapyScreenUtils::adherenceColor(float percentage) {
    if (percentage < 50.0f) return systemRed();
    if (percentage < 75.0f) return MyQt::toQColor(MyUtils::colorFromHexString(std::string("FF8E3F")));
    return MyQt::toQColor(MyUtils::colorFromHexString(std::string("18C13F")));
}

void MyTherapyScreenUtils::styleBox(MyView* box, const QColor& borderColor) {
    MyViewUtils::styleCard(box, borderColor);
    box->setBackgroundColor(Qt::white);
}

}  // namespace curavia
