#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <functional>

#include "ui/MyProperty.h"

namespace curavia {

// The base of the retained view objects. A view is a QObject whose look (colours, corners, border,
// shadow), place (frame) and state are properties with change signals; QML only draws it. Views
// built in code (cards, header panels) place their subviews by frame, as on a phone; outlets of a
// screen are placed by the screen's layout and their frames are ignored there.
class MyView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(bool, hidden, setHidden, false)
    MY_PROPERTY(double, alpha, setAlpha, 1.0)
    MY_PROPERTY(QColor, backgroundColor, setBackgroundColor, QColor(Qt::transparent))
    MY_PROPERTY(QColor, tintColor, setTintColor, QColor(0x00, 0x7a, 0xff))
    MY_PROPERTY(double, cornerRadius, setCornerRadius, 0.0)
    MY_PROPERTY(bool, clipsToBounds, setClipsToBounds, false)
    MY_PROPERTY(double, borderWidth, setBorderWidth, 0.0)
    MY_PROPERTY(QColor, borderColor, setBorderColor, QColor(Qt::black))
    MY_PROPERTY(QColor, shadowColor, setShadowColor, QColor(Qt::black))
    MY_PROPERTY(double, shadowOpacity, setShadowOpacity, 0.0)
    MY_PROPERTY(double, shadowRadius, setShadowRadius, 3.0)
    MY_PROPERTY(QPointF, shadowOffset, setShadowOffset, QPointF(0, -3))
    MY_PROPERTY(QRectF, frame, setFrame, QRectF())
    MY_PROPERTY(bool, userInteractionEnabled, setUserInteractionEnabled, true)
    MY_PROPERTY(int, tag, setTag, 0)
    // What a screen reader says for the view, translated: what it does ("Mark X as favourite"), not
    // what it looks like. A button or a row without one is named by its own text.
    MY_PROPERTY(QString, accessibilityLabel, setAccessibilityLabel, QString())
    // Off for a tap that is a gesture, not a control (a tap beside the fields that closes the
    // keyboard): a screen reader is not offered it.
    MY_PROPERTY(bool, accessibilityElement, setAccessibilityElement, true)
    Q_PROPERTY(QList<QObject*> subviews READ subviewObjects NOTIFY subviewsChanged)
    Q_PROPERTY(bool tappable READ isTappable NOTIFY tappableChanged)

  public:
    explicit MyView(QObject* parent = nullptr);
    explicit MyView(const QRectF& frame, QObject* parent = nullptr);
    ~MyView() override;

    // The view takes ownership of a subview that has no QObject parent yet.
    void addSubview(MyView* view);
    void removeFromSuperview();
    MyView* superview() const { return superview_; }
    QList<MyView*> subviews() const;
    QList<QObject*> subviewObjects() const;

    // A tap recogniser on the view: the action runs on every tap that reaches the view.
    void setTapAction(std::function<void()> action);
    bool isTappable() const { return bool(tapAction_); }
    // A tap, from the layout or a test. Ignored while hidden or not accepting touches.
    Q_INVOKABLE void tap();

    QSizeF size() const { return frame().size(); }

  signals:
    void subviewsChanged();
    void tappableChanged();

  private:
    QList<QPointer<MyView>> subviews_;
    QPointer<MyView> superview_;
    std::function<void()> tapAction_;
};

}  // namespace curavia
