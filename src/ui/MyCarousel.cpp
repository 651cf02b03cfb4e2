/*
 * Builds and tracks a carousel's cards. reloadData asks the data source for each card, reads the
 * spacing from the delegate and keeps the current index inside the new list. Scrolling and taps
 * are passed on to the delegate. reportSize takes the drawn size back from the drawing, and a
 * changed size rebuilds the cards.
 */
#include "ui/MyCarousel.h"

#include <algorithm>

namespace curavia {

MyCarousel::MyCarousel(QObject* parent) : MyView(parent) {}

void MyCarousel::reloadData() {
    if (reloading_) return;  // a data source that reloads while answering gets the reload in progress
    reloading_ = true;
    // The old cards are kept aside until the new list is published, so a card the data source
    // hands back again is neither lost nor deleted.
    const auto old = items_;
    items_.clear();
    const int count = dataSource_ ? std::max(0, dataSource_->numberOfItems(this)) : 0;
    for (int index = 0; index < count; ++index) {
        MyView* item = dataSource_->viewForItemAtIndex(this, index);
        if (!item) item = new MyView(QRectF(QPointF(), size()));  // a bare panel keeps the strip in step
        // A card with no parent becomes the carousel's child; a card the data source keeps
        // parented elsewhere stays with that parent and is never deleted below.
        if (!item->parent()) item->setParent(this);
        items_.append(item);
    }
    spacing_ = delegate_
                   ? delegate_->valueForOption(this, MyCarouselDelegate::Option::Spacing, kDefaultSpacing)
                   : kDefaultSpacing;
    // Example: with 3 cards and a current index of 5, the index becomes 2 and
    // currentItemIndexChanged follows itemsChanged; an empty list resets the index to 0.
    const int current = items_.isEmpty() ? 0 : std::clamp(currentItemIndex_, 0, int(items_.size()) - 1);
    const bool currentMoved = current != currentItemIndex_;
    currentItemIndex_ = current;
    // Cleared before the signals, so a handler may start a fresh reload.
    reloading_ = false;
    emit itemsChanged();
    if (currentMoved) emit currentItemIndexChanged();
    // Only cards this carousel parented and no longer lists are dropped, and through deleteLater
    // rather than at once, after the signals have gone out.
    for (auto* item : old)
        if (!items_.contains(item) && item->parent() == this) item->deleteLater();
}

MyView* MyCarousel::itemViewAtIndex(int index) const {
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QList<QObject*> MyCarousel::itemObjects() const {
    QList<QObject*> objects;
    for (auto* item : items_) objects.append(item);
    return objects;
}

double MyCarousel::itemWidth() const {
    return items_.isEmpty() ? 0.0 : items_.first()->frame().width();
}

void MyCarousel::scrollToItemAtIndex(int index) {
    if (items_.isEmpty()) return;
    index = std::clamp(index, 0, int(items_.size()) - 1);
    // The same index again sends no signal and no delegate call.
    if (index == currentItemIndex_) return;
    currentItemIndex_ = index;
    emit currentItemIndexChanged();
    if (delegate_) delegate_->currentItemIndexDidChange(this);
}

void MyCarousel::selectItem(int index) {
    if (index < 0 || index >= items_.size() || hidden() || !userInteractionEnabled()) return;
    if (delegate_) delegate_->didSelectItemAtIndex(this, index);
}

void MyCarousel::reportSize(double width, double height) {
    const QSizeF drawn(width, height);
    if (drawn == size()) return;
    // Keeps the origin and takes the drawn size, so a following reload sizes any bare panel to it.
    setFrame(QRectF(frame().topLeft(), drawn));
    if (dataSource_) reloadData();
}

}  // namespace curavia
