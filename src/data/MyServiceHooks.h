#pragma once

namespace curavia {

// Connects the hooks of the rooms below (records, therapy engine) to the services that answer
// them: the data manager and the login manager. The app's wiring installs them at start, and so do
// the test fixtures; the hooks reach the services through their registries at each call.
class MyServiceHooks {
  public:
    static void install();
};

}  // namespace curavia
