#pragma once

#include <algorithm>
#include <mutex>

#include "platform/MyLocalNotificationScheduler.h"

namespace curavia {

// The test adapter: keeps the pending requests in memory, answers at once, and can be told to
// fail the next additions. respond() plays the patient answering a notification.
class MyRecordingNotificationScheduler : public MyLocalNotificationScheduler {
  public:
    void requestAuthorization(std::function<void(bool, MyOptionalError)> completion) override {
        ++authorizationRequests;
        // Authorization is granted synchronously, on the caller's thread, and each request is
        // counted.
        if (completion) completion(true, std::nullopt);
    }

    void setNotificationCategories(const std::vector<MyNotificationCategory>& list) override {
        std::lock_guard lock(mutex_);
        categories = list;
    }

    void setResponseHandler(ResponseHandler handler) override {
        std::lock_guard lock(mutex_);
        handler_ = std::move(handler);
    }

    void add(const MyNotificationRequest& request, std::function<void(MyOptionalError)> completion) override {
        MyOptionalError error;
        {
            std::lock_guard lock(mutex_);
            if (failWith) {
                error = failWith;
            } else {
                // Replacing by identifier keeps at most one pending request per identifier, so
                // re-adding a reminder updates it.
                std::erase_if(pending_, [&](const auto& r) { return r.identifier == request.identifier; });
                pending_.push_back(request);
            }
        }
        // The completion runs after the lock is released, so it may call back into this scheduler
        // without blocking on the non-recursive mutex.
        if (completion) completion(error);
    }

    void removePendingRequests(const std::vector<std::string>& identifiers) override {
        std::lock_guard lock(mutex_);
        std::erase_if(pending_, [&](const auto& r) {
            return std::find(identifiers.begin(), identifiers.end(), r.identifier) != identifiers.end();
        });
    }

    void removeDeliveredNotifications(const std::vector<std::string>& identifiers) override {
        std::lock_guard lock(mutex_);
        // Only recorded, duplicates included; there is no delivered list here to remove from.
        removedDelivered.insert(removedDelivered.end(), identifiers.begin(), identifiers.end());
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

    // The patient answers the notification: the installed handler hears it, as it would from the
    // device.
    void respond(const MyNotificationResponse& response) {
        ResponseHandler handler;
        {
            std::lock_guard lock(mutex_);
            handler = handler_;
        }
        if (handler) handler(response);
    }

    // While set, every add fails with this error and leaves pending_ unchanged.
    MyOptionalError failWith;
    int authorizationRequests = 0;
    int removeAllPendingCalls = 0;
    int removeAllDeliveredCalls = 0;
    std::vector<std::string> removedDelivered;
    std::vector<MyNotificationCategory> categories;

  private:
    mutable std::mutex mutex_;
    std::vector<MyNotificationRequest> pending_;
    ResponseHandler handler_;
};

}  // namespace curavia
