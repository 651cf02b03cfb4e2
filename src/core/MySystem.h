#pragma once

namespace curavia {

// Device-level switches of this build.
class MySystem {
  public:
    // Administrator mode (the CSV export on the profile screen) is off in this configuration.
    static constexpr bool isAdminMode() { return false; }
};

}  // namespace curavia
