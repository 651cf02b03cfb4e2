/*
 * Adapts the embedded cloud to the database port. Each call copies its arguments into a task on
 * the background queue. That task asks the cloud with the ID token current when it runs, and turns
 * any cloud failure into a database error. Read answers are delivered from that background task,
 * while write answers are posted to the main queue. Listenings are tracked in a map from
 * handed-out ids to shared Listening records, whose stopped flag and mutex let stopListening run
 * before, during or after the registration of its cloud listener. Each task holds a shared_ptr to
 * the port, so the port must already be owned by a shared_ptr when any method is called.
 */
#include "platform/embedded/MyEmbeddedRealtimeDatabase.h"

#include <atomic>
#include <vector>

#include "core/MyDispatch.h"

namespace curavia {

MyEmbeddedRealtimeDatabase::MyEmbeddedRealtimeDatabase(std::shared_ptr<MyEmbeddedCloud> cloud,
                                                       std::shared_ptr<MyEmbeddedAuthService> auth)
    : cloud_(std::move(cloud)), auth_(std::move(auth)) {}

MyEmbeddedRealtimeDatabase::~MyEmbeddedRealtimeDatabase() {
    // The cloud may outlive this port: its listeners go with it.
    std::vector<MyListenerId> ids;
    {
        std::lock_guard lock(mutex_);
        for (const auto& entry : listenings_) ids.push_back(entry.first);
    }
    for (const auto id : ids) stopListening(id);
}

void MyEmbeddedRealtimeDatabase::readValue(const std::string& path,
                                           std::function<void(MyJson, MyOptionalError)> completion) {
    MyDispatch::background().async([self = shared_from_this(), path, completion = std::move(completion)] {
        // The token is read when the task runs, not when readValue is called, and the completion
        // runs right here on the background queue rather than on main.
        auto answer = self->cloud_->read(self->auth_->idToken(), path);
        if (!completion) return;
        if (answer.failure) {
            // A failure gives a null value with the error; on success the value is moved out of
            // the answer.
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
            // Only the outcome, an optional failure, crosses to the main queue, where no failure
            // becomes nullopt.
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
            // On failure the version is empty, and setValueIfVersion refuses an empty version, so
            // a failed read can't be followed by a conditional write.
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
        // The refusal of an empty version and the cloud's own answer take the same path, so a
        // caller sees both as database errors on the main queue.
        MyDispatch::main().async([failure, completion = std::move(completion)] {
            if (completion)
                completion(failure ? MyOptionalError(MyEmbeddedCloud::databaseError(*failure))
                                   : std::nullopt);
        });
    });
}

// Shared by the port's map, the registration task and every event task. stopped lets queued
// deliveries be dropped, and mutex keeps the registration and stopListening's use of cloudListener
// apart.
struct MyEmbeddedRealtimeDatabase::Listening {
    std::atomic<bool> stopped = false;  // read on the main queue before each delivery
    std::mutex mutex;
    // Set only once the cloud accepted the listener; empty while registration is pending or after
    // it failed.
    std::optional<MyListenerId> cloudListener;
};

MyListenerId MyEmbeddedRealtimeDatabase::listen(const std::string& path,
                                                std::function<void(MyDatabaseEvent)> onEvent,
                                                std::function<void(MyError)> onEnd) {
    auto listening = std::make_shared<Listening>();
    MyListenerId id = 0;
    {
        std::lock_guard lock(mutex_);
        // Ids start at 1 and grow by one. The id is returned before any cloud listener exists, so
        // stopListening may come first.
        id = ++lastListener_;
        listenings_[id] = listening;
    }
    MyDispatch::background().async([self = shared_from_this(), path, listening, onEvent, onEnd] {
        // Holding the record's mutex across the cloud call makes a concurrent stopListening wait
        // until cloudListener is set or the failure is known.
        std::lock_guard lock(listening->mutex);
        if (listening->stopped) return;
        auto answer = self->cloud_->listen(self->auth_->idToken(), path,
                                           [listening, onEvent](const MyDatabaseEvent& event) {
                                               MyDispatch::main().async([listening, onEvent, event] {
                                                   // stopped is checked at delivery, so events already
                                                   // queued on main when listening stops are dropped.
                                                   if (!listening->stopped && onEvent) onEvent(event);
                                               });
                                           });
        if (answer.failure) {
            const MyError why = MyEmbeddedCloud::databaseError(*answer.failure);
            // A refusal ends the listening: onEnd gets the error once unless it was stopped first,
            // and the id stays in the map until stopListening.
            MyDispatch::main().async([listening, onEnd, why] {
                if (!listening->stopped && onEnd) onEnd(why);
            });
            return;
        }
        listening->cloudListener = *answer.value;
    });
    return id;
}

void MyEmbeddedRealtimeDatabase::stopListening(MyListenerId listener) {
    std::shared_ptr<Listening> listening;
    {
        std::lock_guard lock(mutex_);
        const auto found = listenings_.find(listener);
        // An unknown or already stopped id does nothing, so a second call is harmless.
        if (found == listenings_.end()) return;
        listening = found->second;
        listenings_.erase(found);
    }
    // stopped is set before taking the record's mutex. A registration task not yet running will
    // see it and return. One in progress is waited for, after which cloudListener tells whether
    // there is a cloud listener to stop.
    listening->stopped = true;
    std::lock_guard lock(listening->mutex);
    if (listening->cloudListener) cloud_->stopListening(*listening->cloudListener);
}

void MyEmbeddedRealtimeDatabase::observeConnected(std::function<void(bool)> observer) {
    // An empty observer gets nothing; any other gets exactly one report, true, posted to the main
    // queue.
    if (!observer) return;
    MyDispatch::main().async([observer = std::move(observer)] { observer(true); });
}

}  // namespace curavia
