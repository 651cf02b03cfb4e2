#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/MyView.h"

namespace curavia {

// The progress overlay: a spinner with an optional label over the screen, which blocks touches
// while shown. `animated` tells the drawing whether the last show or hide fades.
class MyProgressHUD : public curavia::MyView {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(QString, labelText, setLabelText, QString())
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
    Q_PROPERTY(bool animated READ isAnimated NOTIFY shownChanged)

  public:
    using MyView::MyView;

    bool isShown() const { return shown_; }
    bool isAnimated() const { return animated_; }
    Q_INVOKABLE void show(bool animated);
    Q_INVOKABLE void hide(bool animated);

  signals:
    void shownChanged();

  private:
    bool shown_ = false;
    bool animated_ = false;
};

}  // namespace curavia
