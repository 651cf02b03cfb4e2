#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/MyDate.h"
#include "core/MyError.h"

namespace curavia {

// One local notification: its title and body are localisation keys resolved at delivery, in the
// device's language then, the body's %1, %2... filled with its arguments (a text without an entry
// shows unchanged); it fires once when the calendar fields of the trigger match, in the device's
// time zone. Its category names the answers it offers (none when empty); userInfo travels back
// with the patient's answer.
struct MyNotificationRequest {
    std::string identifier;
    std::string titleKey;
    std::string bodyKey;
    int badge = 1;
    MyDateComponents trigger;
    bool repeats = false;
    std::vector<std::string> bodyArguments;
    std::string categoryIdentifier;
    std::map<std::string, std::string> userInfo;
    // Notifications about one thing (a reminder and its repeats) share it; empty: the identifier.
    std::string threadIdentifier;

    bool operator==(const MyNotificationRequest&) const = default;
};

// An answer a notification offers beside opening the app; its title is a localisation key.
struct MyNotificationAction {
    std::string identifier;
    std::string titleKey;

    bool operator==(const MyNotificationAction&) const = default;
};

// A kind of notification and the answers it offers, told to the scheduler once at start (phones
// register them before any notification of the kind is shown). Where several of the kind are
// summed up in one (missed while the app could not show them), the summary's body is the key
// summaryFormatKey with %1 the number of threads.
struct MyNotificationCategory {
    std::string identifier;
    std::vector<MyNotificationAction> actions;
    std::string summaryFormatKey;

    bool operator==(const MyNotificationCategory&) const = default;
};

// The action of a tap on the notification's body.
inline constexpr const char* kNotificationDefaultAction = "default";

// What the patient did with a delivered notification: one of its category's actions, or the body.
struct MyNotificationResponse {
    std::string identifier;
    std::string actionIdentifier;
    std::map<std::string, std::string> userInfo;
};

// The device's local-notification scheduler. A request whose identifier is already pending
// replaces it. Completions may run on a thread of the scheduler's choosing; responses come on the
// main queue.
class MyLocalNotificationScheduler {
  public:
    using ResponseHandler = std::function<void(const MyNotificationResponse& response)>;

    virtual ~MyLocalNotificationScheduler() = default;

    virtual void requestAuthorization(
        std::function<void(bool granted, MyOptionalError error)> completion) = 0;
    virtual void setNotificationCategories(const std::vector<MyNotificationCategory>& categories) = 0;
    virtual void setResponseHandler(ResponseHandler handler) = 0;
    virtual void add(const MyNotificationRequest& request,
                     std::function<void(MyOptionalError error)> completion) = 0;
    virtual void removePendingRequests(const std::vector<std::string>& identifiers) = 0;
    virtual void removeDeliveredNotifications(const std::vector<std::string>& identifiers) = 0;
    virtual void removeAllPendingRequests() = 0;
    virtual void removeAllDeliveredNotifications() = 0;
    virtual std::vector<MyNotificationRequest> pendingRequests() const = 0;
};

}  // namespace curavia
