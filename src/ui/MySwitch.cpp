/*
 * Flips the switch for a user, unless disabled, hidden or non-interactive, then signals and runs
 * the action.
 */
#include "ui/MySwitch.h"

namespace curavia {

void MySwitch::toggle() {
    if (!enabled() || hidden() || !userInteractionEnabled()) return;
    setOn(!on());
    emit valueChanged();
    if (action_) {
        auto action = action_;
        action();
    }
}

}  // namespace curavia
