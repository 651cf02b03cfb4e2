#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>

#include "ui/MyView.h"

namespace curavia {

class MyCarousel;

// Where a carousel's cards come from; the views are built in code, one per item, and the carousel
// owns them.
class MyCarouselDataSource {
  public:
    virtual ~MyCarouselDataSource() = default;
    virtual int numberOfItems(MyCarousel* carousel) = 0;
    virtual MyView* viewForItemAtIndex(MyCarousel* carousel, int index) = 0;
};

class MyCarouselDelegate {
  public:
    enum class Option { Spacing, Wrap, VisibleItems };

    virtual ~MyCarouselDelegate() = default;
    // The value of an option; `defaultValue` is the carousel's own.
    virtual double valueForOption(MyCarousel*, Option, double defaultValue) { return defaultValue; }
    virtual void didSelectItemAtIndex(MyCarousel*, int) {}
    virtual void currentItemIndexDidChange(MyCarousel*) {}
};

// A horizontally scrolling strip of cards (linear type). Items are laid out one item width times
// the spacing option apart; the item width is the first card's frame width. The data source and
// delegate are not owned: whoever sets them clears them before going away. The carousel's size is
// its frame, which the drawing reports back; a new size rebuilds the cards.
class MyCarousel : public curavia::MyView {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(int, type, setType, Linear)
    Q_PROPERTY(QList<QObject*> items READ itemObjects NOTIFY itemsChanged)
    Q_PROPERTY(double itemWidth READ itemWidth NOTIFY itemsChanged)
    Q_PROPERTY(double spacing READ spacing NOTIFY itemsChanged)
    Q_PROPERTY(
        int currentItemIndex READ currentItemIndex WRITE scrollToItemAtIndex NOTIFY currentItemIndexChanged)

  public:
    enum Type { Linear };
    Q_ENUM(Type)
    static constexpr double kDefaultSpacing = 1.0;

    explicit MyCarousel(QObject* parent = nullptr);

    void setDataSource(MyCarouselDataSource* dataSource) { dataSource_ = dataSource; }
    void setDelegate(MyCarouselDelegate* delegate) { delegate_ = delegate; }
    MyCarouselDataSource* dataSource() const { return dataSource_; }
    MyCarouselDelegate* delegate() const { return delegate_; }

    // Asks the data source again for every card.
    void reloadData();
    int numberOfItems() const { return int(items_.size()); }
    // The card at the index; nullptr outside the list.
    MyView* itemViewAtIndex(int index) const;
    QList<QObject*> itemObjects() const;
    double itemWidth() const;
    double spacing() const { return spacing_; }

    int currentItemIndex() const { return currentItemIndex_; }
    Q_INVOKABLE void scrollToItemAtIndex(int index);
    // A tap on the card at the index; an index outside the list does nothing.
    Q_INVOKABLE void selectItem(int index);
    // The drawn size of the carousel (from the drawing).
    Q_INVOKABLE void reportSize(double width, double height);

  signals:
    void itemsChanged();
    void currentItemIndexChanged();

  private:
    MyCarouselDataSource* dataSource_ = nullptr;
    MyCarouselDelegate* delegate_ = nullptr;
    QList<MyView*> items_;
    double spacing_ = kDefaultSpacing;
    int currentItemIndex_ = 0;
    bool reloading_ = false;
};

}  // namespace curavia
