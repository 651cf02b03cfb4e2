#pragma once

#include <string>
#include <vector>

#include "core/MyDate.h"
#include "platform/MyLocalNotificationScheduler.h"

namespace curavia {

// The app's doors to the local-notification port. Both do nothing when no scheduler is
// installed.
class MyLocalNotifications {
  public:
    static void resetAllLocalNotifications();
    // A notification minutesBefore the event, unless that moment has passed; title and message are
    // localisation keys, the message's %1, %2... filled with messageArguments when it is shown. A
    // failure to schedule is logged.
    static void setLocalNotification(MyDate eventDate, long minutesBefore, const std::string& titleKey,
                                     const std::string& messageKey, const std::string& identifier,
                                     std::vector<std::string> messageArguments = {});
    // The request at `fireDate` (its trigger is set from it), unless that moment has passed.
    static void schedule(MyNotificationRequest request, MyDate fireDate);
    // A notification shown now, with keys and arguments as above.
    static void showNow(const std::string& titleKey, const std::string& messageKey,
                        const std::string& identifier, std::vector<std::string> messageArguments);
};

}  // namespace curavia
