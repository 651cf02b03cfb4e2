#include "account/MyNetworkManager.h"

#include <algorithm>
#include <random>

#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "account/MyNetworkLoginManager.h"
#include "account/MyNetworkUserManager.h"
#include "account/MyOutbox.h"
#include "core/MyDispatch.h"
#include "core/MyHybridClock.h"
#include "core/MyNotificationCenter.h"
#include "core/MyPaths.h"
#include "core/MyUtils.h"
#include "platform/MyPlatform.h"
#include "platform/MyRealtimeDatabase.h"
#include "records/MyRecordMerge.h"

namespace curavia {

MyNetworkManager::RetryDelays& MyNetworkManager::retryDelays() {
    static RetryDelays delays;
    return delays;
}

std::chrono::milliseconds MyNetworkManager::backoff(int failures, std::chrono::milliseconds first,
                                                    std::chrono::milliseconds longest) {
    auto delay = first;
    for (int i = 1; i < failures && delay < longest; ++i) delay *= 2;
    delay = std::min(delay, longest);
    static thread_local std::minstd_rand random{std::random_device{}()};
    return delay - std::chrono::milliseconds(
                       std::uniform_int_distribution<std::int64_t>(0, delay.count() / 2)(random));
}

MyNetworkManager::MyNetworkManager()
    : loginManager_(std::make_unique<MyNetworkLoginManager>()),
      userManager_(std::make_unique<MyNetworkUserManager>()),
      outbox_(std::make_unique<MyOutbox>(MyPaths::appDataDirectory())),
      bases_(std::make_unique<MyRecordBases>(MyPaths::appDataDirectory())),
      clock_(std::make_unique<MyHybridClock>(MyPaths::appDataDirectory() / MyHybridClock::kFileName)),
      delays_(retryDelays()) {
    // A stream is worth a try sooner than a write that failed: the longest wait is a minute.
    liveUpdates_ = std::make_unique<MyLiveUpdates>(
        *outbox_, *bases_,
        MyLiveUpdates::Delays{delays_.first, std::min(delays_.longest, std::chrono::milliseconds(60'000))});
    liveUpdates_->setSessionEnded([this] { sessionEnded(); });
    setConnectionCheck();
}

MyNetworkManager::~MyNetworkManager() = default;

void MyNetworkManager::initialize() {
    MyUtils::logCurrentMethod("MyNetworkManager:initialize");
    loginManager_ = std::make_unique<MyNetworkLoginManager>();
    userManager_ = std::make_unique<MyNetworkUserManager>();
}

void MyNetworkManager::setConnectionCheck() {
    const auto database = MyPlatform::database();
    if (!database) return;
    // The database may outlive this manager (a new one is made at each launch of the account layer).
    database->observeConnected([this, alive = std::weak_ptr<int>(alive_)](bool connected) {
        if (alive.expired()) return;
        const bool changed = connected_ != connected;
        connected_ = connected;
        if (changed) syncChanged();
        if (connected) {
            MyUtils::log("setConnectionCheck:connected");
            MyNotificationCenter::instance().post(kEventConnected);
            // The connection is back: what waited for it goes now.
            failures_ = 0;
            retryWait_ = 0;
            pump();
            liveUpdates_->connectionReturned();
        } else {
            MyUtils::log("setConnectionCheck:not connected");
            MyNotificationCenter::instance().post(kEventDisconnected);
        }
    });
}

void MyNetworkManager::updateChildValuesOnRef(const std::string& path, const MyJson& children,
                                              WriteCompletion completion) {
    const auto appended = outbox_->append(path, children);
    if (!appended.id) {  // it could never be sent; the outbox kept it aside
        if (completion) completion(appended.error, path);
        return;
    }
    // Not in the journal (a full disk): it is still sent this session, and the log says it may be lost.
    if (appended.error) MyUtils::log("Error: " + appended.error->description);
    if (completion) completions_[*appended.id] = std::move(completion);
    syncChanged();
    pump();
}

void MyNetworkManager::mergeRecordOnRef(const std::string& path, const MyJson& record,
                                        WriteCompletion completion) {
    // The patient acts now: what changed since the version the device knows takes this action's
    // stamp, newer than any the device has seen of the record. A replay sends the same stamps.
    const MyJson base = bases_->get(path);
    clock_->receive(MyStamp::parse(MyRecordMerge::latestStamp(base)));
    const MyJson stamped = MyRecordMerge::stampChanges(
        base, record, MyNetworkUserManager::isTherapyPath(path), [this] { return clock_->now().text(); });
    const auto appended = outbox_->append(path, stamped, base);
    if (!appended.id) {
        if (completion) completion(appended.error, path);
        return;
    }
    if (appended.error) MyUtils::log("Error: " + appended.error->description);
    // The device's next change of the record is a change from this version.
    bases_->set(path, stamped);
    if (completion) completions_[*appended.id] = std::move(completion);
    syncChanged();
    pump();
}

void MyNetworkManager::replayOutbox(std::function<void()> done) {
    if (done) replayWaiters_.push_back(std::move(done));
    pump();
}

// Sends the oldest pending write of the signed-in user, one at a time so the cloud sees them in
// the order they were made. Writes of other users wait for their own sign-in.
void MyNetworkManager::pump() {
    if (sending_) return;
    const auto database = MyPlatform::database();
    const auto userId = MyApp::loginManager().getUserLoggedId();
    // Nothing goes to a node whose account is being deleted: it would come back.
    const bool deleting = userId && MyApp::loginManager().loginUser().isDeletionPending(*userId);
    const auto entry = (database && userId && !deleting && retryWait_ == 0 && !signInNeeded_)
                           ? outbox_->peek(MyNetworkUserManager::getUserPath(*userId) + "/")
                           : std::nullopt;
    if (!entry) {
        finishReplay();
        return;
    }
    sending_ = true;
    if (entry->base) return sendMerge(*entry, *userId, 1);
    database->updateChildValues(
        entry->path, entry->children,
        [this, alive = std::weak_ptr<int>(alive_), entry = *entry, userId = *userId](MyOptionalError error) {
            if (!alive.lock()) return;  // the service ended meanwhile; the write is still in the journal
            finishSend(entry, userId, error, nullptr);
        });
}

// Conditional read, three-way merge (on the background queue, where the read answers), conditional
// write; a write that finds the copy changed starts again from a fresh read.
void MyNetworkManager::sendMerge(const MyOutbox::Entry& entry, const std::string& userId, int attempt) {
    const auto database = MyPlatform::database();
    const auto alive = std::weak_ptr<int>(alive_);
    database->readVersioned(entry.path, [this, alive, database, entry, userId, attempt](
                                            MyJson theirs, std::string version, MyOptionalError error) {
        if (error) {
            MyDispatch::main().async([this, alive, entry, userId, error] {
                if (alive.lock()) finishSend(entry, userId, error, nullptr);
            });
            return;
        }
        auto merged = std::make_shared<MyJson>(
            MyNetworkUserManager::mergeRecord(entry.path, *entry.base, entry.children, theirs));
        database->setValueIfVersion(entry.path, *merged, version,
                                    [this, alive, entry, userId, attempt, merged](MyOptionalError error) {
                                        if (!alive.lock()) return;
                                        if (error && error->domain == kDatabaseErrorDomain &&
                                            error->code == kDatabaseErrorDataStale &&
                                            attempt < kMergeAttempts)
                                            return sendMerge(entry, userId, attempt + 1);
                                        finishSend(entry, userId, error, merged.get());
                                    });
    });
}

void MyNetworkManager::finishSend(const MyOutbox::Entry& entry, const std::string& userId,
                                  const MyOptionalError& error, const MyJson* merged) {
    sending_ = false;
    settle(entry, userId, error);
    // The merged record is what the cloud holds now: unless a later change of it waits to go, it is
    // the device's base and copy.
    if (!error && merged) {
        const auto later = outbox_->pending(entry.path);
        if (std::none_of(later.begin(), later.end(), [&](const auto& e) { return e.path == entry.path; })) {
            bases_->set(entry.path, *merged);
            clock_->receive(MyStamp::parse(MyRecordMerge::latestStamp(*merged)));
            userManager_->recordMerged(entry.path, userId, *merged);
            // Another device's changes came back with the merge: the screens and reminders follow.
            if (!MyRecordMerge::sameValue(*merged, entry.children))
                MyLiveUpdates::announce({MyNetworkUserManager::kindOf(entry.path)});
        }
    }
    if (auto found = completions_.find(entry.id); found != completions_.end()) {
        WriteCompletion completion = std::move(found->second);
        completions_.erase(found);
        completion(error, entry.path);
    }
    pump();
}

// The outbox's rule: taken or refused for good, the write leaves; anything else keeps it for later.
void MyNetworkManager::settle(const MyOutbox::Entry& entry, const std::string& userId,
                              const MyOptionalError& error) {
    if (!error) {
        outbox_->markSent(entry.id);
        failures_ = 0;
        syncChanged();
        return;
    }
    const bool sameUser = MyApp::loginManager().getUserLoggedId() == userId;
    // Not the write's fault: it waits, unsent, for the user to sign in again.
    if (error->domain == kDatabaseErrorDomain && error->code == kDatabaseErrorExpiredToken && sameUser) {
        MyUtils::log("Cloud write kept in the outbox until the next sign-in: " + error->description);
        sessionEnded();
        return;
    }
    // A refusal counts only while the session that sent it is still the signed-in one.
    if (isRefusedForGood(*error) && sameUser && outbox_->setAside(entry.id, error->description)) {
        MyUtils::log("Error: cloud write refused for good, kept aside in " +
                     std::string(MyOutbox::kRefusedName) + ": " + error->description);
        failures_ = 0;
        syncChanged();
        return;
    }
    retryLater(*error);
}

void MyNetworkManager::retryLater(const MyError& error) {
    ++failures_;
    auto delay = backoff(failures_, delays_.first, delays_.longest);
    if (error.retryAfter) delay = std::max(delay, std::min(*error.retryAfter, delays_.longestRetryAfter));
    MyUtils::log("Cloud write kept in the outbox, sent again in " + std::to_string(delay.count()) +
                 " ms: " + error.description);
    const std::uint64_t wait = retryWait_ = ++lastRetry_;
    syncChanged();
    MyDispatch::timer().after(delay, [this, alive = std::weak_ptr<int>(alive_), wait] {
        if (!alive.lock() || retryWait_ != wait) return;
        retryWait_ = 0;
        pump();
    });
}

MyNetworkManager::SyncState MyNetworkManager::syncState() const {
    SyncState state;
    state.connected = connected_;
    state.signInNeeded = signInNeeded_;
    state.held = retryWait_ != 0;
    if (const auto userId = MyApp::loginManager().getUserLoggedId())
        state.waiting = outbox_->pending(MyNetworkUserManager::getUserPath(*userId) + "/").size();
    return state;
}

void MyNetworkManager::sessionEnded() {
    if (signInNeeded_ || !MyApp::loginManager().getUserLoggedId()) return;
    MyUtils::log("MyNetworkManager: the session was ended by the service; changes wait for a new sign-in");
    signInNeeded_ = true;
    retryWait_ = 0;
    syncChanged();
}

void MyNetworkManager::sessionStarted() {
    failures_ = 0;
    retryWait_ = 0;
    if (!signInNeeded_) return;
    signInNeeded_ = false;
    syncChanged();
}

void MyNetworkManager::syncChanged() {
    MyNotificationCenter::instance().post(kEventSyncChanged);
}

void MyNetworkManager::finishReplay() {
    auto waiters = std::move(replayWaiters_);
    replayWaiters_.clear();
    for (auto& done : waiters) done();
}

MyNetworkLoginManager& MyNetworkManager::loginManager() {
    return *loginManager_;
}
MyNetworkUserManager& MyNetworkManager::userManager() {
    return *userManager_;
}
MyOutbox& MyNetworkManager::outbox() {
    return *outbox_;
}
MyRecordBases& MyNetworkManager::recordBases() {
    return *bases_;
}
MyHybridClock& MyNetworkManager::clock() {
    return *clock_;
}
MyLiveUpdates& MyNetworkManager::liveUpdates() {
    return *liveUpdates_;
}

}  // namespace curavia
