/*
 * Keeps a copy of the signed-in user's cloud node, built from a database listening, and moves the
 * records that changed into the store. connect opens the listening. apply folds each event into
 * node_ (keysOf, putAt), lists the records it touched (recordsUnder) and gives each record's cloud
 * copy to reconcile, which checks the base and the outbox before storing it. announce then posts
 * the kinds that changed. ended either gives up (refusal, expired token) or schedules a backoff
 * retry, and callbacks hold a weak copy of alive_ so they do nothing after destruction.
 */
#include "account/MyLiveUpdates.h"

#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "account/MyNetworkManager.h"
#include "account/MyNetworkUserManager.h"
#include "account/MyOutbox.h"
#include "account/MyRecordBases.h"
#include "core/MyDispatch.h"
#include "core/MyNotificationCenter.h"
#include "core/MyUtils.h"
#include "platform/MyPlatform.h"
#include "records/MyRecord.h"
#include "records/MyUser.h"
#include "records/MyUserEpisode.h"
#include "records/MyUserTherapy.h"
#include "store/MyCoreDataManager.h"

namespace curavia {

namespace {

// The collections reconciled under a user's node; apart from these, only "profile" is ever
// reconciled.
constexpr const char* kCollections[] = {"therapies", "episodes", "favorites"};

// Splits on '/' and drops empty pieces: "/therapies/th_1/" gives {"therapies","th_1"}, while ""
// and "/" give no keys. The loop runs while start <= size, so a last piece with no trailing slash
// is still taken.
std::vector<std::string> keysOf(const std::string& path) {
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const auto end = slash == std::string::npos ? path.size() : slash;
        if (end > start) keys.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return keys;
}

// Replaces the value at `keys` under `node` (null removes it), making the maps on the way.
void putAt(MyJson& node, const std::vector<std::string>& keys, const MyJson& value) {
    // No keys means the event covers the whole node: the value replaces it, and a null clears it.
    if (keys.empty()) {
        node = value;
        return;
    }
    MyJson* at = &node;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        // A removal below a value that is not a map has nothing to remove, so it returns before
        // any maps are made. For any other value, a scalar in the way is replaced by a map.
        if (!at->is_object()) {
            if (value.is_null()) return;
            *at = MyJson::object();
        }
        at = &(*at)[keys[i]];
    }
    if (!at->is_object()) {
        if (value.is_null()) return;
        *at = MyJson::object();
    }
    if (value.is_null())
        at->erase(keys.back());
    else
        (*at)[keys.back()] = value;
}

// The pointer goes into node and is valid only while node is unchanged. It is null when node is
// not a map or lacks the key.
const MyJson* childOf(const MyJson& node, const std::string& key) {
    if (!node.is_object()) return nullptr;
    const auto found = node.find(key);
    return found == node.end() ? nullptr : &*found;
}

bool isCollection(const std::string& key) {
    for (const char* collection : kCollections)
        if (key == collection) return true;
    return false;
}

// The records a change at `keys` may have changed: "profile", "therapies/<id>", ...
void recordsUnder(const MyJson& node, const std::vector<std::string>& keys, std::set<std::string>& records) {
    // A change of the whole node may touch every record: profile, plus each child of each
    // collection that is a map.
    if (keys.empty()) {
        records.insert("profile");
        for (const char* collection : kCollections)
            if (const MyJson* all = childOf(node, collection); all && all->is_object())
                for (auto record = all->begin(); record != all->end(); ++record)
                    records.insert(std::string(collection) + "/" + record.key());
        return;
    }
    if (keys[0] == "profile") {
        records.insert("profile");
    } else if (isCollection(keys[0])) {
        // A change inside a record names that record. A change of a whole collection names each
        // record the collection holds now, so records that left it are not listed.
        if (keys.size() >= 2) {
            records.insert(keys[0] + "/" + keys[1]);
        } else if (const MyJson* all = childOf(node, keys[0]); all && all->is_object()) {
            for (auto record = all->begin(); record != all->end(); ++record)
                records.insert(keys[0] + "/" + record.key());
        }
    }
}

}  // namespace

MyLiveUpdates::MyLiveUpdates(MyOutbox& outbox, MyRecordBases& bases, Delays delays)
    : outbox_(outbox), bases_(bases), delays_(delays) {}

MyLiveUpdates::~MyLiveUpdates() {
    stop();
}

void MyLiveUpdates::start(const std::string& userId) {
    // stop closes any open listening and zeroes retryWait_, so a new start leaves no old stream or
    // pending retry behind.
    stop();
    userId_ = userId;
    failures_ = 0;
    connections_ = 0;
    connect();
}

void MyLiveUpdates::stop() {
    if (listener_)
        if (const auto database = database_.lock()) database->stopListening(*listener_);
    listener_.reset();
    userId_.reset();
    retryWait_ = 0;
    node_ = nullptr;
}

void MyLiveUpdates::connectionReturned() {
    // Acts only while a user is set, no listening is open and a retry is pending. Zeroing
    // retryWait_ makes that timer do nothing when it fires.
    if (!userId_ || listener_ || retryWait_ == 0) return;
    retryWait_ = 0;
    connect();
}

void MyLiveUpdates::connect() {
    const auto database = MyPlatform::database();
    // With no database port or no user, nothing is opened and listener_ stays empty.
    if (!database || !userId_) return;
    ++connections_;
    database_ = database;
    // node_ is rebuilt from the new stream, and heardNode_ turns true at its first event.
    node_ = nullptr;
    heardNode_ = false;
    const auto alive = std::weak_ptr<int>(alive_);
    listener_ = database->listen(
        MyNetworkUserManager::getUserPath(*userId_),
        [this, alive](MyDatabaseEvent event) {
            // alive expires with this object, so a late event or end touches nothing.
            if (alive.lock()) apply(event);
        },
        [this, alive](MyError why) {
            if (alive.lock()) ended(why);
        });
}

void MyLiveUpdates::apply(const MyDatabaseEvent& event) {
    // Drops events while the signed-in user differs from the one listened to.
    if (!userId_ || MyApp::loginManager().getUserLoggedId() != userId_) return;
    failures_ = 0;  // the connection answers
    heardNode_ = true;
    const auto keys = keysOf(event.path);
    std::set<std::string> records;
    // A Put replaces the value at the path. Any other kind carries a map of relative paths, each
    // put on its own: path "therapies" with child "th_1/name" puts at {"therapies","th_1","name"}.
    if (event.kind == MyDatabaseEvent::Kind::Put) {
        putAt(node_, keys, event.data);
        recordsUnder(node_, keys, records);
    } else if (event.data.is_object()) {
        for (auto child = event.data.begin(); child != event.data.end(); ++child) {
            auto at = keys;
            for (auto& key : keysOf(child.key())) at.push_back(std::move(key));
            putAt(node_, at, child.value());
            recordsUnder(node_, at, records);
        }
    }
    MyUserDataKinds changed;
    {
        MyCoreDataManager::BatchScope batch(MyCoreDataManager::instance());
        for (const auto& relative : records) {
            // Walks node_ down the record's keys. A missing step gives a null MyJson, which
            // reconcile ignores.
            MyJson cloud = node_;
            for (const auto& key : keysOf(relative)) {
                const MyJson* child = childOf(cloud, key);
                cloud = child ? *child : MyJson();
            }
            // The first key is the kind: "therapies/th_1" counts as "therapies".
            if (reconcile(relative, cloud)) changed.insert(keysOf(relative).front());
        }
    }
    announce(changed);
}

bool MyLiveUpdates::reconcile(const std::string& relative, const MyJson& cloud) {
    // The app never removes a record from the cloud; one that went is left as the device has it.
    if (!cloud.is_object()) return false;
    // Bases and outbox are keyed by the record's full path under the user's node.
    const std::string path = MyNetworkUserManager::getUserPath(*userId_) + "/" + relative;
    if (bases_.get(path) == cloud) return false;  // this device read or wrote this version
    const auto waiting = outbox_.pending(path);
    for (const auto& entry : waiting)
        if (entry.path == path) return false;  // its merge write brings the cloud's changes back
    // The cloud copy becomes the base, so later events with the same version stop at the
    // comparison above.
    bases_.set(path, cloud);
    // For "profile" there is no '/', so find gives npos and substr takes the whole string.
    const std::string kind = relative.substr(0, relative.find('/'));
    MyNetworkUserManager::storeRecord(kind, *userId_, cloud);
    MyUtils::log("MyLiveUpdates: a change of " + kind + " from the cloud reached the store");
    return true;
}

void MyLiveUpdates::ended(const MyError& why) {
    // Clearing listener_ lets connectionReturned and a retry connect again.
    listener_.reset();
    if (!userId_) return;
    // Neither a refusal nor an ended session passes by listening again: the next sign-in starts anew.
    if (isRefusedForGood(why) ||
        (why.domain == kDatabaseErrorDomain && why.code == kDatabaseErrorExpiredToken)) {
        MyUtils::log("MyLiveUpdates: listening ended: " + why.description);
        userId_.reset();
        // The callback runs only for an expired token and only when one is set.
        if (why.code == kDatabaseErrorExpiredToken && sessionEnded_) sessionEnded_();
        return;
    }
    // failures_ counts ends since an event was last heard (apply resets it), so the delay grows
    // only while nothing arrives.
    ++failures_;
    const auto delay = MyNetworkManager::backoff(failures_, delays_.first, delays_.longest);
    MyUtils::log("MyLiveUpdates: listening again in " + std::to_string(delay.count()) +
                 " ms: " + why.description);
    // Each retry takes a new number. A timer whose number is no longer retryWait_ was superseded
    // by stop, start, connectionReturned or a later end, and it returns without connecting.
    const std::uint64_t wait = retryWait_ = ++lastRetry_;
    MyDispatch::timer().after(delay, [this, alive = std::weak_ptr<int>(alive_), wait] {
        if (!alive.lock() || retryWait_ != wait) return;
        retryWait_ = 0;
        connect();
    });
}

void MyLiveUpdates::announce(const MyUserDataKinds& kinds) {
    // Nothing is posted when no record changed, such as an echo of this device's own write.
    if (kinds.empty()) return;
    MyUserInfo info;
    for (const auto& kind : kinds) info[kind] = "true";
    MyNotificationCenter::instance().post(kEventUserDataChanged, info);
}

}  // namespace curavia
