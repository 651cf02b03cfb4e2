#pragma once

#include <memory>

#include "platform/MyMessaging.h"
#include "platform/embedded/MyEmbeddedCloud.h"

namespace curavia {

inline constexpr const char* kEmbeddedMessagingErrorDomain = "MyEmbeddedMessaging";
enum MyEmbeddedMessagingErrorCode : long {
    kEmbeddedMessagingErrorInvalidTopic = 1,  // not a topic name the service accepts
    kEmbeddedMessagingErrorStorage = 2,       // the cloud's data file could not be written
};

// The messaging port over the embedded cloud: this installation's token is made once and kept in
// the cloud's file, and topic subscriptions are recorded there. The token handler is called on the
// main queue as soon as it is set (the token never changes afterwards); subscription answers come
// on the main queue too.
class MyEmbeddedMessaging : public MyMessaging {
  public:
    explicit MyEmbeddedMessaging(std::shared_ptr<MyEmbeddedCloud> cloud);

    void setTokenHandler(std::function<void(const std::string& token)> handler) override;
    void subscribe(const std::string& topic, std::function<void(MyOptionalError error)> completion) override;

  private:
    std::shared_ptr<MyEmbeddedCloud> cloud_;
};

}  // namespace curavia
