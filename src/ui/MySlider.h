#pragma once

#include <QtQml/qqmlregistration.h>
#include <functional>

#include "ui/MyView.h"

namespace curavia {

// A slider between minimumValue and maximumValue. setValue from code clamps and changes the value
// only; a user's move also runs the action.
class MySlider : public curavia::MyView {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(double, minimumValue, setMinimumValue, 0.0)
    MY_PROPERTY(double, maximumValue, setMaximumValue, 1.0)
    MY_PROPERTY(bool, enabled, setEnabled, true)
    MY_PROPERTY(QColor, minimumTrackTintColor, setMinimumTrackTintColor, QColor(0x00, 0x7a, 0xff))
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)

  public:
    using MyView::MyView;

    double value() const { return value_; }
    void setValue(double value);
    void setAction(std::function<void()> action) { action_ = std::move(action); }
    // The user moves the thumb to `value` (from the layout or a test).
    Q_INVOKABLE void userSetValue(double value);

  signals:
    void valueChanged();

  private:
    double value_ = 0.0;
    std::function<void()> action_;
};

}  // namespace curavia
