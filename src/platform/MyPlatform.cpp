#include "platform/MyPlatform.h"

#include <mutex>

#include "platform/MyLocalNotificationScheduler.h"

namespace curavia {

namespace {
std::mutex platformMutex;
std::shared_ptr<MyLocalNotificationScheduler> localNotificationsSlot;
}  // namespace

std::shared_ptr<MyLocalNotificationScheduler> MyPlatform::localNotifications() {
    std::lock_guard lock(platformMutex);
    return localNotificationsSlot;
}

void MyPlatform::setLocalNotifications(std::shared_ptr<MyLocalNotificationScheduler> scheduler) {
    std::lock_guard lock(platformMutex);
    localNotificationsSlot = std::move(scheduler);
}

}  // namespace curavia
