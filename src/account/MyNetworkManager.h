#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "account/MyLiveUpdates.h"
#include "account/MyOutbox.h"
#include "account/MyRecordBases.h"
#include "core/MyError.h"
#include "core/MyJson.h"

namespace curavia {

class MyHybridClock;
class MyNetworkLoginManager;
class MyNetworkUserManager;

inline constexpr const char* kEventConnected = "EVENT_CONNECTED";
inline constexpr const char* kEventDisconnected = "EVENT_DISCONNECTED";
// Posted on the main queue when what syncState() answers may have changed.
inline constexpr const char* kEventSyncChanged = "EVENT_SYNC_CHANGED";

// The network service: owns the authentication caller and the cloud user-data manager, announces
// the database connection as events, and performs the merge writes of user data. Every write goes
// through the outbox journal and is sent in order, one at a time. A write leaves the outbox when the
// cloud took it, or when the cloud refused it for good (isRefusedForGood: then it is kept aside with
// the reason). Any other failure keeps it, and it is sent again after a backoff (doubling from
// `first` up to `longest`, with jitter, never sooner than the server's Retry-After), at once when the
// connection returns, at the next sign-in or at the next start. A session the service ended (a new
// password, a disabled account) stops the sending: the writes wait for the user's next sign-in.
class MyNetworkManager {
  public:
    // What the patient is shown of sync.
    struct SyncState {
        std::size_t waiting = 0;    // the signed-in user's writes not yet taken by the cloud
        bool connected = true;      // the database's last report
        bool held = false;          // a write failed and waits for its next try
        bool signInNeeded = false;  // the session was ended elsewhere; the writes wait for a sign-in
    };

    using WriteCompletion = std::function<void(MyOptionalError error, const std::string& path)>;

    struct RetryDelays {
        std::chrono::milliseconds first{1000};
        std::chrono::milliseconds longest{5 * 60 * 1000};
        std::chrono::milliseconds longestRetryAfter{60 * 60 * 1000};  // a server cannot park writes longer
    };
    // The delays of the network services made from now on (tests shorten them).
    static RetryDelays& retryDelays();
    // The wait before the next try after `failures` failed ones in a row: `first`, doubling up to
    // `longest`, less up to half of it at random, so that devices that failed together do not all
    // come back at once.
    static std::chrono::milliseconds backoff(int failures, std::chrono::milliseconds first,
                                             std::chrono::milliseconds longest);

    MyNetworkManager();
    ~MyNetworkManager();

    void initialize();
    void setConnectionCheck();

    // Merge of `children` into the location at `path`; the completion (main queue) gets the
    // database's answer. Never blocks the caller.
    void updateChildValuesOnRef(const std::string& path, const MyJson& children, WriteCompletion completion);

    // A record's write as a merge: `record` is the device's whole record; what it changed since the
    // version the device last read or wrote (its base) is applied onto the cloud's current copy with
    // a conditional write, read and merged again when the copy changed in between. The merged record
    // becomes the new base and, when no later change of it waits, the device's copy (store).
    void mergeRecordOnRef(const std::string& path, const MyJson& record, WriteCompletion completion);

    // Sends the signed-in user's pending writes; `done` runs once nothing more can be sent now.
    void replayOutbox(std::function<void()> done);

    SyncState syncState() const;
    // The service ended the signed-in session: nothing is sent until sessionStarted().
    void sessionEnded();
    // A user signed in (or out): writes go again.
    void sessionStarted();

    MyNetworkLoginManager& loginManager();
    MyNetworkUserManager& userManager();
    MyOutbox& outbox();
    MyRecordBases& recordBases();
    // The clock that stamps the patient's actions on this device.
    MyHybridClock& clock();
    MyLiveUpdates& liveUpdates();

    // Conditional writes a merge tries before it waits like any other failed write.
    static constexpr int kMergeAttempts = 5;

  private:
    void pump();
    void sendMerge(const MyOutbox::Entry& entry, const std::string& userId, int attempt);
    void finishSend(const MyOutbox::Entry& entry, const std::string& userId, const MyOptionalError& error,
                    const MyJson* merged);
    void settle(const MyOutbox::Entry& entry, const std::string& userId, const MyOptionalError& error);
    void retryLater(const MyError& error);
    void finishReplay();
    static void syncChanged();

    std::unique_ptr<MyNetworkLoginManager> loginManager_;
    std::unique_ptr<MyNetworkUserManager> userManager_;
    std::unique_ptr<MyOutbox> outbox_;
    std::unique_ptr<MyRecordBases> bases_;
    std::unique_ptr<MyHybridClock> clock_;
    std::unique_ptr<MyLiveUpdates> liveUpdates_;
    std::map<std::uint64_t, WriteCompletion> completions_;
    std::vector<std::function<void()>> replayWaiters_;
    bool sending_ = false;
    bool connected_ = true;
    bool signInNeeded_ = false;
    const RetryDelays delays_;
    int failures_ = 0;             // failed attempts in a row
    std::uint64_t retryWait_ = 0;  // the retry being waited for, 0 when none
    std::uint64_t lastRetry_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // seen by the retry timer's work
};

}  // namespace curavia
