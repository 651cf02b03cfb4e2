/*
 * Default behaviour for the authentication backends: it hands a renewed session secret to the
 * observer and refuses account deletion, and both answer on the main queue.
 */
#include "platform/MyAuthService.h"

#include "core/MyDispatch.h"

namespace curavia {

void MyAuthService::sessionSecretRenewed(const MyAuthUser& user, const std::string& secret) const {
    SecretObserver observer;
    {
        // The observer is copied under the lock and called outside it.
        std::lock_guard lock(observerMutex_);
        observer = secretObserver_;
    }
    if (observer) MyDispatch::main().async([observer, user, secret] { observer(user, secret); });
}

void MyAuthService::deleteAccount(std::function<void(MyOptionalError error)> completion) {
    // Without a completion there is nothing to answer, so nothing is queued.
    if (!completion) return;
    MyDispatch::main().async([completion = std::move(completion)] {
        completion(MyError{kAuthErrorDomain, kAuthErrorInternal, "This service cannot delete accounts."});
    });
}

}  // namespace curavia
