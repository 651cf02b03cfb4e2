#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace curavia {

// Asks for permission to show notifications and subscribes the installation to the news topics
// whenever a messaging registration token arrives.
class MyPushManager {
  public:
    static constexpr const char* kTopicNews = "news";
    static constexpr const char* kTopicDefault = "default";

    void initialize();
    void registerForPushNotification();
    void initializePushToken(const std::optional<std::string>& token);
    void registerForPushChannel(const std::string& topic);

  private:
    std::mutex synchObject_;
};

}  // namespace curavia
