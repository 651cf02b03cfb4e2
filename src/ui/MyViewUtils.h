#pragma once

#include <QColor>

namespace curavia {

class MyNavigationController;
class MyTableViewCell;
class MyView;

// The screen-side common utilities: the reset of a reused table row, the colouring of a navigation
// bar and the look of a card.
class MyViewUtils {
  public:
    // Main and detail text empty, no accessory mark, picture and accessory view removed, touches
    // accepted again, main text black, editing off.
    static void resetCell(MyTableViewCell* cell);
    // The bar's background becomes the colour and the bar is made opaque (the behaviour of every
    // current system version). A missing stack is left alone.
    static void changeNavigationBarColor(const QColor& color, MyNavigationController* navigation);
    // The card look every screen shares: corner radius 5, a 1.5 border of the colour and a short
    // dark shadow (black, opacity 0.6, radius 1.5, offset 2, 2). The background is the caller's.
    static void styleCard(MyView* card, const QColor& borderColor);
};

}  // namespace curavia
