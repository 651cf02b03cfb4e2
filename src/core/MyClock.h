#pragma once

#include <optional>

#include "core/MyDate.h"

namespace curavia {

// The only source of "now". Tests fix it; the app leaves it on the system clock.
class MyClock {
  public:
    static MyDate now();
    static void setFixed(std::optional<MyDate> fixed);
    static void advance(std::chrono::milliseconds by);
};

}  // namespace curavia
