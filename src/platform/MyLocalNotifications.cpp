/*
 * Builds notification requests and hands them to the scheduler installed in MyPlatform, which is
 * looked up at each call. setLocalNotification fills a request from keys and arguments, then
 * passes it to schedule with the event time moved earlier by minutesBefore. schedule drops moments
 * already past, turns the time into calendar fields and adds the request. showNow adds one whose
 * trigger is the present moment. A failure to schedule is only logged.
 */
#include "platform/MyLocalNotifications.h"

#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyUtils.h"
#include "platform/MyLocalNotificationScheduler.h"
#include "platform/MyPlatform.h"

namespace curavia {

// Clears both the pending requests and the notifications already shown.
void MyLocalNotifications::resetAllLocalNotifications() {
    const auto scheduler = MyPlatform::localNotifications();
    if (!scheduler) return;
    scheduler->removeAllPendingRequests();
    scheduler->removeAllDeliveredNotifications();
}

void MyLocalNotifications::setLocalNotification(MyDate eventDate, long minutesBefore,
                                                const std::string& titleKey, const std::string& messageKey,
                                                const std::string& identifier,
                                                std::vector<std::string> messageArguments) {
    MyNotificationRequest request;
    request.identifier = identifier;
    request.titleKey = titleKey;
    request.bodyKey = messageKey;
    request.bodyArguments = std::move(messageArguments);
    request.badge = 1;
    request.repeats = false;
    // An event at 14:00 with minutesBefore 30 fires at 13:30; a negative value moves the moment
    // after the event.
    schedule(std::move(request), eventDate - std::chrono::minutes(minutesBefore));
}

void MyLocalNotifications::schedule(MyNotificationRequest request, MyDate fireDate) {
    // This runs before the scheduler lookup, so a past moment is dropped silently, with nothing
    // logged.
    if (fireDate < MyClock::now()) return;
    const auto scheduler = MyPlatform::localNotifications();
    if (!scheduler) return;
    // The calendar fields of fireDate replace any trigger the caller had set.
    request.trigger = MyDateFormatter::components(fireDate);
    scheduler->add(request, [](MyOptionalError error) {
        if (error) MyUtils::log(error->description);
    });
}

void MyLocalNotifications::showNow(const std::string& titleKey, const std::string& messageKey,
                                   const std::string& identifier, std::vector<std::string> messageArguments) {
    const auto scheduler = MyPlatform::localNotifications();
    if (!scheduler) return;
    MyNotificationRequest request;
    request.identifier = identifier;
    request.titleKey = titleKey;
    request.bodyKey = messageKey;
    request.bodyArguments = std::move(messageArguments);
    // Badge 0 here, where setLocalNotification uses 1.
    request.badge = 0;
    // The trigger comes from the current clock time, and unlike schedule there is no check for a
    // past moment.
    request.trigger = MyDateFormatter::components(MyClock::now());
    scheduler->add(request, [](MyOptionalError error) {
        if (error) MyUtils::log(error->description);
    });
}

}  // namespace curavia
