#pragma once

#include <mutex>

#include "platform/MyLocalNotificationScheduler.h"

namespace curavia {

// The test adapter: keeps the pending requests in memory, answers at once, and can be told to
// fail the next additions.
class MyRecordingNotificationScheduler : public MyLocalNotificationScheduler {
  public:
    void requestAuthorization(std::function<void(bool, MyOptionalError)> completion) override {
        ++authorizationRequests;
        if (completion) completion(true, std::nullopt);
    }

    void add(const MyNotificationRequest& request, std::function<void(MyOptionalError)> completion) override {
        MyOptionalError error;
        {
            std::lock_guard lock(mutex_);
            if (failWith) {
                error = failWith;
            } else {
                std::erase_if(pending_, [&](const auto& r) { return r.identifier == request.identifier; });
                pending_.push_back(request);
            }
        }
        if (completion) completion(error);
    }

    void removeAllPendingRequests() override {
        std::lock_guard lock(mutex_);
        pending_.clear();
        ++removeAllPendingCalls;
    }

    void removeAllDeliveredNotifications() override {
        std::lock_guard lock(mutex_);
        ++removeAllDeliveredCalls;
    }

    std::vector<MyNotificationRequest> pendingRequests() const override {
        std::lock_guard lock(mutex_);
        return pending_;
    }

    MyOptionalError failWith;
    int authorizationRequests = 0;
    int removeAllPendingCalls = 0;
    int removeAllDeliveredCalls = 0;

  private:
    mutable std::mutex mutex_;
    std::vector<MyNotificationRequest> pending_;
};

}  // namespace curavia
