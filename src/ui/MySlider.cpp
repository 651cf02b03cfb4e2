/*
 * Stores the slider's value clamped to its range and signals only on a real change; a user's move
 * also runs the action, but only while usable.
 */
#include "ui/MySlider.h"

#include <algorithm>

namespace curavia {

void MySlider::setValue(double value) {
    // The bounds are ordered first, since std::clamp needs low <= high; a minimum set above the
    // maximum still clamps.
    const double low = std::min(minimumValue(), maximumValue());
    const double high = std::max(minimumValue(), maximumValue());
    value = std::clamp(value, low, high);
    if (value == value_) return;
    value_ = value;
    emit valueChanged();
}

void MySlider::userSetValue(double value) {
    if (!enabled() || hidden() || !userInteractionEnabled()) return;
    setValue(value);
    if (action_) {
        // The action is called through a copy, so it stays alive even if it replaces itself
        // through setAction while running.
        auto action = action_;
        action();
    }
}

}  // namespace curavia
