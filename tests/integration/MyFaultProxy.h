#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Client;
class Server;
}  // namespace httplib

namespace curavia::test {

// An HTTP proxy on 127.0.0.1 (a free port) between the REST adapters and a server on this machine
// (the dev server), which passes requests on and, on command, answers some of them with a fault
// instead: the request then never reaches the server. It records what it passed on.
class MyFaultProxy {
  public:
    enum class Fault {
        ServerError,      // 500
        TooManyRequests,  // 429 with Retry-After: 1
        RequestTimeout,   // 408
        Redirect,         // 307 to the same address on the server
        DropConnection,   // the answer's head, then the connection closes
        Hold,  // kept until lifted or cleared (at most kHoldLimit), then passed on: a write in flight
    };
    static constexpr std::chrono::seconds kHoldLimit{15};

    // A request that reached the server. The query is left out: it carries the ID token.
    struct Passed {
        std::string method;
        std::string path;
        std::string body;
        int status = 0;
    };

    explicit MyFaultProxy(std::string serverUrl);  // "http://127.0.0.1:PORT"
    ~MyFaultProxy();
    MyFaultProxy(const MyFaultProxy&) = delete;
    MyFaultProxy& operator=(const MyFaultProxy&) = delete;

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // The next `count` requests of the method whose path starts with the prefix get the fault.
    void inject(Fault fault, std::string method, std::string pathPrefix, int count);
    void clear();
    // Ends the rules of the method and prefix: later requests pass, and those they hold go on now.
    void lift(const std::string& method, const std::string& pathPrefix);
    // Requests kept by a Hold rule now.
    int held() const;
    // Ends every event stream passing through now, as a dropped connection would; answers how many.
    int cutStreams();
    int faultsServed() const;
    std::vector<Passed> passed() const;

  private:
    struct Rule {
        Fault fault;
        std::string method;
        std::string pathPrefix;
        int remaining;
        std::shared_ptr<bool> released = std::make_shared<bool>(false);  // guarded by mutex_
    };

    const std::string serverUrl_;
    // Event streams (Accept: text/event-stream) are passed on as they come, each through a client
    // of its own that cutStreams() stops.
    std::vector<std::shared_ptr<httplib::Client>> streams_;
    bool closing_ = false;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Rule> rules_;
    std::condition_variable releasedOrClosing_;
    int held_ = 0;
    int faultsServed_ = 0;
    std::vector<Passed> passed_;
};

}  // namespace curavia::test
