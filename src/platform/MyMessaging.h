#pragma once

#include <functional>
#include <string>

#include "core/MyError.h"

namespace curavia {

// Push messaging: the installation's registration token and topic subscriptions.
class MyMessaging {
  public:
    virtual ~MyMessaging() = default;

    // Called at start and after every token change, on the main queue.
    virtual void setTokenHandler(std::function<void(const std::string& token)> handler) = 0;
    virtual void subscribe(const std::string& topic,
                           std::function<void(MyOptionalError error)> completion) = 0;
};

}  // namespace curavia
