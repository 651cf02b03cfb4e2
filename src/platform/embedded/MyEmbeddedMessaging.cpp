/*
 * Adapts the embedded cloud to the app's messaging interface: the device's local installation
 * token serves as its token, and topic subscriptions are recorded against it. Storage work runs on
 * the background queue and each answer is handed to the main queue, so handlers and completions
 * run there.
 */
#include "platform/embedded/MyEmbeddedMessaging.h"

#include "core/MyDispatch.h"
#include "core/MyUtils.h"

namespace curavia {

MyEmbeddedMessaging::MyEmbeddedMessaging(std::shared_ptr<MyEmbeddedCloud> cloud) : cloud_(std::move(cloud)) {}

void MyEmbeddedMessaging::setTokenHandler(std::function<void(const std::string&)> handler) {
    // A null handler is ignored; otherwise it is called once with the token, or not at all if
    // storage fails.
    if (!handler) return;
    // The lambda holds its own copy of the shared pointer, so the cloud outlives the queued work.
    MyDispatch::background().async([cloud = cloud_, handler = std::move(handler)]() mutable {
        auto token = cloud->localInstallationToken();
        if (!token.value) {
            MyUtils::log("Embedded messaging: no installation token: " + token.failure->message);
            return;
        }
        MyDispatch::main().async(
            [handler = std::move(handler), value = std::move(*token.value)] { handler(value); });
    });
}

void MyEmbeddedMessaging::subscribe(const std::string& topic,
                                    std::function<void(MyOptionalError)> completion) {
    MyDispatch::background().async([cloud = cloud_, topic, completion = std::move(completion)]() mutable {
        MyOptionalError error;
        auto token = cloud->localInstallationToken();
        // The failure comes either from getting the token or from the subscription itself.
        const auto failure = token.value ? cloud->subscribe(*token.value, topic) : token.failure;
        if (failure) {
            // Any InvalidData, a bad name or an unknown installation, becomes an invalid topic
            // error; every other failure becomes a storage error.
            const bool invalid = failure->kind == MyCloudFailure::Kind::InvalidData;
            error = MyError{kEmbeddedMessagingErrorDomain,
                            invalid ? kEmbeddedMessagingErrorInvalidTopic : kEmbeddedMessagingErrorStorage,
                            failure->message};
        }
        MyDispatch::main().async([error, completion = std::move(completion)] {
            // A null completion is allowed and simply not called.
            if (completion) completion(error);
        });
    });
}

}  // namespace curavia
