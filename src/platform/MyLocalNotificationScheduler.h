#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/MyDate.h"
#include "core/MyError.h"

namespace curavia {

// One local notification: its title and body are localisation keys resolved at delivery, in the
// device's language then, the body's %1, %2... filled with its arguments (a text without an entry
// shows unchanged); it fires once when the calendar fields of the trigger match, in the device's
// time zone.
struct MyNotificationRequest {
    std::string identifier;
    std::string titleKey;
    std::string bodyKey;
    int badge = 1;
    MyDateComponents trigger;
    bool repeats = false;
    std::vector<std::string> bodyArguments;

    bool operator==(const MyNotificationRequest&) const = default;
};

// The device's local-notification scheduler. A request whose identifier is already pending
// replaces it. Completions may run on a thread of the scheduler's choosing.
class MyLocalNotificationScheduler {
  public:
    virtual ~MyLocalNotificationScheduler() = default;

    virtual void requestAuthorization(
        std::function<void(bool granted, MyOptionalError error)> completion) = 0;
    virtual void add(const MyNotificationRequest& request,
                     std::function<void(MyOptionalError error)> completion) = 0;
    virtual void removeAllPendingRequests() = 0;
    virtual void removeAllDeliveredNotifications() = 0;
    virtual std::vector<MyNotificationRequest> pendingRequests() const = 0;
};

}  // namespace curavia
