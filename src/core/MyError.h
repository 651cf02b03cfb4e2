#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace curavia {

// An error handed to a completion. The domain names the service that failed (empty for the
// cloud's "no record" answer), the code is the service's number, the description is for people.
// A service that asked to be called again no sooner than some time (an HTTP Retry-After) says so
// in retryAfter.
struct MyError {
    std::string domain;
    long code = 0;
    std::string description = {};
    std::optional<std::chrono::milliseconds> retryAfter = std::nullopt;

    bool operator==(const MyError&) const = default;
};

using MyOptionalError = std::optional<MyError>;

}  // namespace curavia
