/*
 * Keeps one palette object, made on first use, and styles navigation bars and title views in the
 * app's way. colorTopBarBackground returns the value that updateColors stored, while
 * getColorTopBarBackground works it out again from the fixed hex string on each call.
 */
#include "ui/MyAppColors.h"

#include "core/MyUtils.h"
#include "ui/MyLabel.h"
#include "ui/MyNavigationController.h"
#include "ui/MyQt.h"
#include "ui/MyViewUtils.h"

namespace curavia {

MyAppColors& MyAppColors::instance() {
    static MyAppColors colors;  // made once, thread-safe
    return colors;
}

MyAppColors::MyAppColors() {
    updateColors();
}

void MyAppColors::updateColors() {
    colorTopBarBackground_ = getColorTopBarBackground();
}

QColor MyAppColors::getColorTopBarBackground() const {
    return MyQt::toQColor(MyUtils::colorFromHexString(std::string("#009fe3")));
}

void MyAppColors::updateColorsOnNavigationBar(MyNavigationController* navigation,
                                              const QColor& backgroundColor, const QColor& titleColor) {
    if (!navigation) return;
    MyViewUtils::changeNavigationBarColor(backgroundColor, navigation);
    // The bar's buttons and its title both take the title colour, so the bar is drawn in only two
    // colours.
    MyNavigationBar* bar = navigation->navigationBar();
    bar->setTintColor(titleColor);
    bar->setTitleColor(titleColor);
    bar->setTitleFontSize(20);
    bar->setTitleBold(true);
}

void MyAppColors::updateTitleOnNavigationBar(MyNavigationItem* navigationItem, const QString& title,
                                             const QColor& color) {
    if (!navigationItem) return;
    // The frame starts 2 points down and is 44 points high, the minimum target height used by the
    // accessibility audit.
    auto* label = new MyLabel(QRectF(0, 2, 200, 44), title);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(16, true);
    label->setTextAlignment(MyLabel::AlignCenter);
    label->setTextColor(color);
    label->setAdjustsFontSizeToFit(true);
    navigationItem->setTitleView(label);
}

}  // namespace curavia
