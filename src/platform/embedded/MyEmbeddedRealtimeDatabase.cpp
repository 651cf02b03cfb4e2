#include "platform/embedded/MyEmbeddedRealtimeDatabase.h"

#include "core/MyDispatch.h"

namespace curavia {

MyEmbeddedRealtimeDatabase::MyEmbeddedRealtimeDatabase(std::shared_ptr<MyEmbeddedCloud> cloud,
                                                       std::shared_ptr<MyEmbeddedAuthService> auth)
    : cloud_(std::move(cloud)), auth_(std::move(auth)) {}

void MyEmbeddedRealtimeDatabase::readValue(const std::string& path,
                                           std::function<void(MyJson, MyOptionalError)> completion) {
    MyDispatch::background().async([self = shared_from_this(), path, completion = std::move(completion)] {
        auto answer = self->cloud_->read(self->auth_->idToken(), path);
        if (!completion) return;
        if (answer.failure) {
            completion(nullptr, MyEmbeddedCloud::databaseError(*answer.failure));
        } else {
            completion(std::move(*answer.value), std::nullopt);
        }
    });
}

void MyEmbeddedRealtimeDatabase::updateChildValues(const std::string& path, const MyJson& children,
                                                   std::function<void(MyOptionalError)> completion) {
    MyDispatch::background().async(
        [self = shared_from_this(), path, children, completion = std::move(completion)]() mutable {
            const auto failure = self->cloud_->update(self->auth_->idToken(), path, children);
            MyDispatch::main().async([failure, completion = std::move(completion)] {
                if (completion)
                    completion(failure ? MyOptionalError(MyEmbeddedCloud::databaseError(*failure))
                                       : std::nullopt);
            });
        });
}

void MyEmbeddedRealtimeDatabase::readVersioned(
    const std::string& path, std::function<void(MyJson, std::string, MyOptionalError)> completion) {
    MyDispatch::background().async([self = shared_from_this(), path, completion = std::move(completion)] {
        auto answer = self->cloud_->readVersioned(self->auth_->idToken(), path);
        if (!completion) return;
        if (answer.failure) {
            completion(nullptr, {}, MyEmbeddedCloud::databaseError(*answer.failure));
        } else {
            completion(std::move(answer.value->value), std::move(answer.value->version), std::nullopt);
        }
    });
}

void MyEmbeddedRealtimeDatabase::setValueIfVersion(const std::string& path, const MyJson& value,
                                                   const std::string& version,
                                                   std::function<void(MyOptionalError)> completion) {
    MyDispatch::background().async([self = shared_from_this(), path, value, version,
                                    completion = std::move(completion)]() mutable {
        // An empty version would write unconditionally; no read ever answers one.
        const auto failure = version.empty()
                                 ? std::optional<MyCloudFailure>(MyCloudFailure{MyCloudFailure::Kind::Stale,
                                                                                "A write needs a version."})
                                 : self->cloud_->setIfVersion(self->auth_->idToken(), path, value, version);
        MyDispatch::main().async([failure, completion = std::move(completion)] {
            if (completion)
                completion(failure ? MyOptionalError(MyEmbeddedCloud::databaseError(*failure))
                                   : std::nullopt);
        });
    });
}

void MyEmbeddedRealtimeDatabase::observeConnected(std::function<void(bool)> observer) {
    if (!observer) return;
    MyDispatch::main().async([observer = std::move(observer)] { observer(true); });
}

}  // namespace curavia
