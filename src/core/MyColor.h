#pragma once

namespace curavia {

// An RGBA colour with components from 0 to 1.
struct MyColor {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 1.0;

    bool operator==(const MyColor&) const = default;
};

}  // namespace curavia
