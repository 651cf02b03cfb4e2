#pragma once

#include <memory>

namespace curavia {

class MyLocalNotificationScheduler;

// Where the adapters of the device and cloud services are installed. The core only calls the
// ports; src/app (or a test) installs the adapters at start. An empty slot means the service is
// not available, and callers then do nothing.
class MyPlatform {
public:
    static std::shared_ptr<MyLocalNotificationScheduler> localNotifications();
    static void setLocalNotifications(std::shared_ptr<MyLocalNotificationScheduler> scheduler);
};

}  // namespace curavia
