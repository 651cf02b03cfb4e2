/*
 * Asks the platform's local notifications for permission, and subscribes the installation to the
 * news and default topics through the platform's messaging service. The result of each
 * subscription is only logged. Either service may be absent, and the calls then do nothing.
 */
#include "account/MyPushManager.h"

#include "core/MyUtils.h"
#include "platform/MyLocalNotificationScheduler.h"
#include "platform/MyMessaging.h"
#include "platform/MyPlatform.h"

namespace curavia {

void MyPushManager::initialize() {}

void MyPushManager::registerForPushNotification() {
    // The answer is not recorded: a refusal changes nothing in the app's behaviour.
    if (const auto scheduler = MyPlatform::localNotifications()) scheduler->requestAuthorization(nullptr);
}

void MyPushManager::initializePushToken(const std::optional<std::string>&) {
    registerForPushChannel(kTopicNews);
    registerForPushChannel(kTopicDefault);
}

void MyPushManager::registerForPushChannel(const std::string& topic) {
    const auto messaging = MyPlatform::messaging();
    std::lock_guard lock(synchObject_);
    if (!messaging) return;
    // The callback copies the topic, because it may run after this call has returned.
    messaging->subscribe(topic, [topic](MyOptionalError error) {
        if (error) MyUtils::log("Subscription to channel " + topic + " failed: " + error->description);
        MyUtils::log("Subscribed to channel " + topic);
    });
}

}  // namespace curavia
