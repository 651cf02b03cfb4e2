/*
 * Tracks whether the overlay is shown and whether its last change fades, and signals whenever
 * either of the two changes.
 */
#include "ui/MyProgressHUD.h"

namespace curavia {

void MyProgressHUD::show(bool animated) {
    if (shown_ && animated_ == animated) return;
    shown_ = true;
    animated_ = animated;
    emit shownChanged();
}

void MyProgressHUD::hide(bool animated) {
    if (!shown_ && animated_ == animated) return;
    shown_ = false;
    animated_ = animated;
    emit shownChanged();
}

}  // namespace curavia
