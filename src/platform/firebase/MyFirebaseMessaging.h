#pragma once

#include "platform/MyMessaging.h"

namespace curavia {

inline constexpr const char* kMessagingErrorDomain = "com.google.fcm";
inline constexpr long kMessagingErrorUnsupportedPlatform = 7;  // the messaging client's invalid-request code

// Push messaging of the Firebase backend on a desktop. Only the phone's messaging client can get a
// registration token and subscribe to topics, so the token handler is called once with the empty
// token (the push manager then asks for its topics as with any token) and every subscription
// answers kMessagingErrorUnsupportedPlatform. Both answers come on the main queue.
class MyFirebaseMessaging final : public MyMessaging {
  public:
    void setTokenHandler(std::function<void(const std::string& token)> handler) override;
    void subscribe(const std::string& topic, std::function<void(MyOptionalError error)> completion) override;
};

}  // namespace curavia
