#include "ui/MyViewUtils.h"

#include "ui/MyNavigationController.h"
#include "ui/MyTableViewCell.h"

namespace curavia {

void MyViewUtils::resetCell(MyTableViewCell* cell) {
    if (!cell) return;
    cell->textLabel()->setText(QString());
    cell->detailTextLabel()->setText(QString());
    cell->setAccessoryType(MyTableViewCell::AccessoryNone);
    cell->imageView()->removeImage();
    cell->setAccessoryView(nullptr);
    cell->setUserInteractionEnabled(true);
    cell->textLabel()->setTextColor(Qt::black);
    cell->setEditing(false);
}

void MyViewUtils::changeNavigationBarColor(const QColor& color, MyNavigationController* navigation) {
    if (!navigation) return;
    navigation->navigationBar()->setBarTintColor(color);
    navigation->navigationBar()->setTranslucent(false);
}

}  // namespace curavia
