/*
 * Implements MyView's tree and tap handling. addSubview and removeFromSuperview keep a child's
 * superview_ and its parent's subviews_ in step, and they emit subviewsChanged on the parent that
 * changed. The destructor unlinks a view from its parent's list, and both accessors skip entries
 * whose QPointer went null when the view was deleted.
 */
#include "ui/MyView.h"

namespace curavia {

MyView::MyView(QObject* parent) : QObject(parent) {}

MyView::MyView(const QRectF& frame, QObject* parent) : QObject(parent) {
    setFrame(frame);
}

MyView::~MyView() {
    if (superview_) superview_->subviews_.removeAll(this);
}

void MyView::addSubview(MyView* view) {
    if (!view || view == this) return;
    // Detaching first keeps a view in one list only; adding a view to its own parent again moves
    // it to the end.
    view->removeFromSuperview();
    if (!view->parent()) view->setParent(this);
    view->superview_ = this;
    subviews_.append(view);
    emit subviewsChanged();
}

void MyView::removeFromSuperview() {
    MyView* superview = superview_;
    if (!superview) return;
    superview_ = nullptr;
    superview->subviews_.removeAll(this);
    emit superview->subviewsChanged();
}

QList<MyView*> MyView::subviews() const {
    QList<MyView*> views;
    for (const auto& view : subviews_)
        if (view) views.append(view);
    return views;
}

QList<QObject*> MyView::subviewObjects() const {
    QList<QObject*> objects;
    for (const auto& view : subviews_)
        if (view) objects.append(view);
    return objects;
}

void MyView::setTapAction(std::function<void()> action) {
    const bool was = isTappable();
    tapAction_ = std::move(action);
    if (was != isTappable()) emit tappableChanged();
}

void MyView::tap() {
    if (hidden() || !userInteractionEnabled() || !tapAction_) return;
    auto action = tapAction_;  // the action may replace itself
    action();
}

}  // namespace curavia
