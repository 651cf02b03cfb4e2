#pragma once

namespace curavia {

// Loads every layout of the app offscreen with an object of its class (from the makers each room
// adds, MyLayoutMakers) and answers the number of layouts that failed (a QML warning or error
// counts as a failure).
class MySelfTest {
  public:
    static int run();
};

}  // namespace curavia
