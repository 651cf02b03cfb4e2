#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/MyError.h"
#include "core/MyJson.h"
#include "platform/MyRealtimeDatabase.h"

namespace curavia {

class MyOutbox;
class MyRecordBases;

// Posted on the main queue when the cloud's changes of the signed-in user's records reached the
// store (another device's, or what a merge write brought back); the screens that show user data
// reload, and the reminders are rebuilt when therapies changed.
inline constexpr const char* kEventUserDataChanged = "EVENT_USER_DATA_CHANGED";
// "therapies", "episodes", "favorites" or "profile" → "true" for each kind that changed.
using MyUserDataKinds = std::set<std::string>;

// While a user is signed in, listens to the user's node and brings what other devices change into
// the store: a record whose cloud copy differs from its base (the version this device last read or
// wrote) becomes the device's copy and its new base, unless a change of it waits in the outbox (its
// merge write then brings the cloud's changes back). The device's own writes come back equal to
// their base and do nothing. Every (re)connection starts with the whole node, so it is also a fresh
// read; a listening that ended is started again after a backoff (doubling, with jitter, bounded),
// at once when the connection returns. Runs on the main queue.
class MyLiveUpdates {
  public:
    struct Delays {
        std::chrono::milliseconds first{1000};
        std::chrono::milliseconds longest{60'000};
    };

    MyLiveUpdates(MyOutbox& outbox, MyRecordBases& bases, Delays delays);
    ~MyLiveUpdates();
    MyLiveUpdates(const MyLiveUpdates&) = delete;
    MyLiveUpdates& operator=(const MyLiveUpdates&) = delete;

    // Listens to the user's node, from a fresh connection.
    void start(const std::string& userId);
    void stop();
    // The connection returned: a listening waiting for its retry goes now.
    void connectionReturned();

    std::optional<std::string> listenedUser() const { return userId_; }
    // Whether a listening is open now (not waiting for a retry).
    bool isListening() const { return listener_.has_value(); }
    // Whether the listening is open and has heard the whole node since it (re)connected.
    bool isLive() const { return listener_.has_value() && heardNode_; }
    // Connections made since start(), the first included.
    int connections() const { return connections_; }

    // Called when the listening ended because the service ended the session.
    void setSessionEnded(std::function<void()> sessionEnded) { sessionEnded_ = std::move(sessionEnded); }

    // Posts kEventUserDataChanged for the kinds given, when there is one.
    static void announce(const MyUserDataKinds& kinds);

  private:
    void connect();
    void apply(const MyDatabaseEvent& event);
    void ended(const MyError& why);
    // Brings the record at `relative` ("therapies/th_1", "profile") into the store when its cloud
    // copy is news to this device; answers whether it did.
    bool reconcile(const std::string& relative, const MyJson& cloud);

    MyOutbox& outbox_;
    MyRecordBases& bases_;
    std::function<void()> sessionEnded_;
    const Delays delays_;
    std::optional<std::string> userId_;
    std::optional<MyListenerId> listener_;
    // The port listened on: at the process's end it may be gone before this object.
    std::weak_ptr<MyRealtimeDatabase> database_;
    MyJson node_;  // the user's node as the stream told it
    bool heardNode_ = false;
    int failures_ = 0;
    int connections_ = 0;
    std::uint64_t retryWait_ = 0;  // the retry being waited for, 0 when none
    std::uint64_t lastRetry_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace curavia
