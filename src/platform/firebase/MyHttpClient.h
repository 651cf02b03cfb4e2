#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace curavia {

// An answer read as it comes (an event stream): while the status is 2xx its body goes to `receive`,
// piece by piece on the client's thread, instead of into the response. The transfer has no overall
// time limit; it ends when the server ends it, when no byte came for `idleTimeout`, or within about
// a second of `cancelled` being set.
struct MyHttpStreaming {
    std::function<void(std::string_view piece)> receive;
    std::shared_ptr<const std::atomic<bool>> cancelled;
    std::chrono::milliseconds idleTimeout{90'000};
};

struct MyHttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;
    std::optional<MyHttpStreaming> streaming = std::nullopt;
};

struct MyHttpResponse {
    long status = 0;  // the HTTP status; 0 when no answer came
    std::string body;
    std::map<std::string, std::string>
        headers;  // names in lower case; a repeated header keeps its last value
    // Why no answer came (connection refused or dropped, timeout, ...), free of secrets; absent when
    // the server answered.
    std::optional<std::string> failure;
};

// The transport of the cloud adapters. Nothing here blocks the caller: requests and timers run on
// the client's own thread, and so do their handlers.
class MyHttpClient {
  public:
    using Handler = std::function<void(MyHttpResponse response)>;

    virtual ~MyHttpClient() = default;

    virtual void send(MyHttpRequest request, Handler handler) = 0;
    // Runs the work once, after the delay.
    virtual void after(std::chrono::milliseconds delay, std::function<void()> work) = 0;
};

}  // namespace curavia
