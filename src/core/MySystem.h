#pragma once

#include <optional>

namespace curavia {

// Device-level switches of this build.
class MySystem {
  public:
    // Administrator mode (the CSV export on the profile screen) is fixed when the app is built: the
    // CMake option CURAVIA_ADMIN_MODE makes an association's administrator edition; off by default.
    static bool isAdminMode();

    // Tests answer either way through this seam; absent restores the build's switch.
    static void setAdminModeForTesting(std::optional<bool> adminMode);
};

}  // namespace curavia
