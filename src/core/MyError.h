#pragma once

#include <optional>
#include <string>

namespace curavia {

// An error handed to a completion. The domain names the service that failed (empty for the
// cloud's "no record" answer), the code is the service's number, the description is for people.
struct MyError {
    std::string domain;
    long code = 0;
    std::string description;

    bool operator==(const MyError&) const = default;
};

using MyOptionalError = std::optional<MyError>;

}  // namespace curavia
