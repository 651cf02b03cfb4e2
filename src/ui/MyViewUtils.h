#pragma once

#include <QColor>

namespace curavia {

class MyNavigationController;
class MyTableViewCell;

// The screen-side common utilities: the reset of a reused table row and the colouring of a
// navigation bar.
class MyViewUtils {
  public:
    // Main and detail text empty, no accessory mark, picture and accessory view removed, touches
    // accepted again, main text black, editing off.
    static void resetCell(MyTableViewCell* cell);
    // The bar's background becomes the colour and the bar is made opaque (the behaviour of every
    // current system version). A missing stack is left alone.
    static void changeNavigationBarColor(const QColor& color, MyNavigationController* navigation);
};

}  // namespace curavia
