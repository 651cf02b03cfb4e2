#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace curavia {

struct MyHttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;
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
