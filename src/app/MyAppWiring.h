#pragma once

namespace curavia {

// The one place that wires the app.
class MyAppWiring {
  public:
    // Installs the hooks of the lower rooms, then starts the services: network, push and login,
    // then the data manager with the shipped catalogue. The adapters of the ports come first.
    static void startServices();
};

}  // namespace curavia
