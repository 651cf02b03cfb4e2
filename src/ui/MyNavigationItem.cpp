/*
 * Holds a screen's title view and bar buttons, each set through one replace step that adopts
 * values without a parent and disposes of replaced ones it owns.
 */
#include "ui/MyNavigationItem.h"

namespace curavia {

template <class T>
void MyNavigationItem::replace(QPointer<T>& slot, T* value) {
    T* old = slot;
    if (value && !value->parent()) value->setParent(this);
    slot = value;
    // The old value is deleted later, and only when this item owns it and it was not set again.
    if (old && old != value && old->parent() == this) old->deleteLater();
}

void MyNavigationItem::setTitleView(MyView* view) {
    if (view == titleView_) return;
    replace(titleView_, view);
    emit titleViewChanged();
}

void MyNavigationItem::setLeftBarButtonItem(MyBarButtonItem* item) {
    if (item == left_) return;
    replace(left_, item);
    emit leftBarButtonItemChanged();
}

void MyNavigationItem::setRightBarButtonItem(MyBarButtonItem* item) {
    if (item == right_) return;
    replace(right_, item);
    emit rightBarButtonItemChanged();
}

}  // namespace curavia
