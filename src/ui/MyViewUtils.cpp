/*
 * Shared view helpers: resetCell clears what a reused table row may still carry,
 * changeNavigationBarColor colours a stack's bar and makes it opaque, and styleCard sets only a
 * card's corner, border and shadow properties.
 */
#include "ui/MyViewUtils.h"

#include "ui/MyNavigationController.h"
#include "ui/MyTableViewCell.h"
#include "ui/MyView.h"

namespace curavia {

void MyViewUtils::resetCell(MyTableViewCell* cell) {
    // A null cell is ignored; styleCard has no such check and needs a non-null card.
    if (!cell) return;
    cell->textLabel()->setText(QString());
    cell->detailTextLabel()->setText(QString());
    cell->setAccessoryType(MyTableViewCell::AccessoryNone);
    cell->imageView()->removeImage();
    cell->setAccessoryView(nullptr);
    cell->setUserInteractionEnabled(true);
    cell->textLabel()->setTextColor(Qt::black);
    cell->setEditing(false);
    cell->setAccessibilityLabel(QString());
}

void MyViewUtils::changeNavigationBarColor(const QColor& color, MyNavigationController* navigation) {
    if (!navigation) return;
    navigation->navigationBar()->setBarTintColor(color);
    navigation->navigationBar()->setTranslucent(false);
}

void MyViewUtils::styleCard(MyView* card, const QColor& borderColor) {
    card->setCornerRadius(5);
    card->setBorderWidth(1.5);
    card->setBorderColor(borderColor);
    card->setShadowColor(Qt::black);
    card->setShadowOpacity(0.6);
    card->setShadowRadius(1.5);
    card->setShadowOffset(QPointF(2, 2));
}

}  // namespace curavia
