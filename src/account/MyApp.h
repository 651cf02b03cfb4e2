#pragma once

namespace curavia {

class MyNetworkManager;
class MyPushManager;
class MyDataManager;
class MyLoginManager;

// The service registry: the four shared services, each made on first request and kept for the
// life of the process, and the start-up order that initialises them.
class MyApp {
  public:
    static MyNetworkManager& networkManager();
    static MyPushManager& pushManager();
    static MyDataManager& dataManager();
    static MyLoginManager& loginManager();

    // Initialises network, push, data and login, in this order. The adapters of the ports must be
    // installed before.
    static void configure();

    // Drops every service, so the next request makes them anew (tests and tools that change
    // adapters or folders).
    static void reset();
};

}  // namespace curavia
