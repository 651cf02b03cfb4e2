#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/embedded/MyEmbeddedCloud.h"

namespace httplib {
class Server;
}

namespace curavia {

// The embedded cloud served over the hosted service's public REST protocol, on loopback:
//   POST /identitytoolkit.googleapis.com/v1/accounts:signUp | :signInWithPassword | :sendOobCode |
//        :lookup | :resetPassword | :delete             (Identity Toolkit v1, JSON bodies)
//   POST /securetoken.googleapis.com/v1/token           (grant_type=refresh_token, form or JSON)
//   GET | PUT | PATCH /<path>.json?auth=<ID token>      (Realtime Database REST)
//   GET /<path>.json with Accept: text/event-stream     (its streaming: put, patch, keep-alive,
//                                                        auth_revoked once the token lapses)
// with the hosted service's answers and error bodies. The `key` query parameter is accepted and
// ignored. No request line logged carries a query, so no token, key or password reaches the log.
class MyCloudDevServer {
  public:
    struct Options {
        std::chrono::milliseconds keepAliveInterval{30'000};
    };

    explicit MyCloudDevServer(std::shared_ptr<MyEmbeddedCloud> cloud);
    MyCloudDevServer(std::shared_ptr<MyEmbeddedCloud> cloud, Options options);
    ~MyCloudDevServer();
    MyCloudDevServer(const MyCloudDevServer&) = delete;
    MyCloudDevServer& operator=(const MyCloudDevServer&) = delete;

    // Binds to the address; port 0 picks a free port. Answers the port, absent when binding failed.
    std::optional<int> bind(const std::string& host, int port);
    // Serves until stop(); answers false when serving failed.
    bool listen();
    // Safe from any thread.
    void stop();

  private:
    struct Streams;
    void route();
    std::shared_ptr<MyEmbeddedCloud> cloud_;
    std::unique_ptr<httplib::Server> server_;
    std::shared_ptr<Streams> streams_;
};

}  // namespace curavia
