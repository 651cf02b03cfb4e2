#pragma once

#include <QtQml/qqmlregistration.h>
#include <functional>

#include "ui/MyView.h"

namespace curavia {

// An on/off switch. setOn from code changes the state only; a user's toggle also runs the action
// (the value-changed target) after the state has changed.
class MySwitch : public curavia::MyView {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(bool, on, setOn, false)
    MY_PROPERTY(bool, enabled, setEnabled, true)
    MY_PROPERTY(QColor, onTintColor, setOnTintColor, QColor(0x34, 0xc7, 0x59))

  public:
    using MyView::MyView;
    void setAction(std::function<void()> action) { action_ = std::move(action); }
    // The user flips the switch (from the layout or a test).
    Q_INVOKABLE void toggle();

  signals:
    void valueChanged();

  private:
    std::function<void()> action_;
};

}  // namespace curavia
