#pragma once

#include <QtQml/qqmlregistration.h>
#include <functional>

#include "ui/MyView.h"

namespace curavia {

// A button with a title and/or a package picture. A tap that reaches an enabled, visible button
// emits tapped() and runs its action (the touch-up-inside target).
class MyButton : public curavia::MyView {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(QString, title, setTitle, QString())
    MY_PROPERTY(QColor, titleColor, setTitleColor, QColor(0x00, 0x7a, 0xff))
    MY_PROPERTY(double, fontSize, setFontSize, 17.0)
    MY_PROPERTY(bool, bold, setBold, false)
    MY_PROPERTY(QString, imageName, setImageName, QString())
    MY_PROPERTY(bool, enabled, setEnabled, true)
    MY_PROPERTY(bool, selected, setSelected, false)

  public:
    using MyView::MyView;

    void setAction(std::function<void()> action) { action_ = std::move(action); }
    // A tap from the layout or a test; ignored while disabled, hidden or not accepting touches.
    Q_INVOKABLE void tap();

  signals:
    void tapped();

  private:
    std::function<void()> action_;
};

}  // namespace curavia
