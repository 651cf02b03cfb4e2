#include "ui/MyButton.h"

namespace curavia {

void MyButton::tap() {
    if (!enabled() || hidden() || !userInteractionEnabled()) return;
    emit tapped();
    if (action_) {
        auto action = action_;  // the action may replace itself
        action();
    }
}

}  // namespace curavia
