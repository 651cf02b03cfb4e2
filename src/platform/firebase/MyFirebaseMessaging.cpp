/*
 * Gives the messaging interface fixed answers in place of a real messaging client. Both callbacks
 * are posted on the main queue rather than called inline.
 */
#include "platform/firebase/MyFirebaseMessaging.h"

#include "core/MyDispatch.h"

namespace curavia {

void MyFirebaseMessaging::setTokenHandler(std::function<void(const std::string& token)> handler) {
    // A null handler is ignored. A non-null one is copied into the posted task and receives the
    // empty token.
    if (handler) MyDispatch::main().async([handler] { handler(std::string()); });
}

void MyFirebaseMessaging::subscribe(const std::string& topic,
                                    std::function<void(MyOptionalError error)> completion) {
    // Without a completion, nothing is built or posted.
    if (!completion) return;
    MyError error{kMessagingErrorDomain, kMessagingErrorUnsupportedPlatform,
                  "Topic \"" + topic +
                      "\" cannot be subscribed: only the phone's messaging client subscribes to topics."};
    MyDispatch::main().async([completion, error] { completion(error); });
}

}  // namespace curavia
