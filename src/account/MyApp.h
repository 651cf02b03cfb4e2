#pragma once

namespace curavia {

class MyNetworkManager;
class MyPushManager;
class MyLoginManager;

// The registry of the account services: network, push and login, each made on first request and
// kept for the life of the process, and the start-up order that initialises them.
class MyApp {
  public:
    static MyNetworkManager& networkManager();
    static MyPushManager& pushManager();
    static MyLoginManager& loginManager();

    // Initialises network, push and login, in this order. The adapters of the ports must be
    // installed before.
    static void configure();

    // Drops every service, so the next request makes them anew (tests and tools that change
    // adapters or folders).
    static void reset();
};

}  // namespace curavia
