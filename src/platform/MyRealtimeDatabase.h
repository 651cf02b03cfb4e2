#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/MyError.h"
#include "core/MyJson.h"

namespace curavia {

// Error domain and codes of database answers, the same on every backend.
inline constexpr const char* kDatabaseErrorDomain = "FIRDatabaseErrorDomain";
enum MyDatabaseErrorCode : long {
    kDatabaseErrorPermissionDenied = 1,  // the access rules refuse the location (or nobody is signed in)
    kDatabaseErrorInvalidData = 2,       // the server's answer or the value sent is not valid, or too large
    kDatabaseErrorOperationFailed = -2,  // the server did not do it for another reason (a redirect, 404)
    kDatabaseErrorExpiredToken = -6,     // the session ended (revoked, account disabled): sign in again
    kDatabaseErrorDataStale = -1,        // a conditional write found the location changed: read again
    // The server could not be reached or could not take the request now (5xx, 429, 408, a failed
    // token renewal); retryAfter says when it asked to be called again, if it did.
    kDatabaseErrorNetwork = -24,
};

// The outbox's rule: a write answered with one of these errors was refused for good, with the
// session's own token, and sending it again cannot help; it is set aside with its reason. Every other
// error leaves the write queued, to be sent again later.
inline bool isRefusedForGood(const MyError& error) {
    return error.domain == kDatabaseErrorDomain &&
           (error.code == kDatabaseErrorPermissionDenied || error.code == kDatabaseErrorInvalidData);
}

// A change under a listened location, as the streaming protocol words it: a put replaces the value
// at `path` (relative to the listened location, "/" for the location itself; null removes it), a
// patch replaces each child named in `data` (a map whose keys may be paths, "a/b") and keeps the others.
struct MyDatabaseEvent {
    enum class Kind { Put, Patch };
    Kind kind = Kind::Put;
    std::string path = "/";
    MyJson data;

    bool operator==(const MyDatabaseEvent&) const = default;
};

using MyListenerId = std::uint64_t;

// The cloud's JSON tree, addressed by slash-separated paths ("prod/users/<uid>").
// Reads of a location that holds nothing answer JSON null. A refused or failed read answers an
// error (a cancelled read is one). Read answers arrive on the background queue, write answers and
// connection reports on the main queue.
class MyRealtimeDatabase {
  public:
    virtual ~MyRealtimeDatabase() = default;

    virtual void readValue(const std::string& path,
                           std::function<void(MyJson value, MyOptionalError error)> completion) = 0;

    // Merge: the named children of the location are replaced, the others stay; a missing location is
    // created.
    virtual void updateChildValues(const std::string& path, const MyJson& children,
                                   std::function<void(MyOptionalError error)> completion) = 0;

    // The location's value with its version (the ETag the server answers); a conditional write with
    // that version succeeds only while nobody has changed the location since. Answers arrive on the
    // background queue.
    virtual void readVersioned(
        const std::string& path,
        std::function<void(MyJson value, std::string version, MyOptionalError error)> completion) = 0;

    // Replaces the location (null removes it) if its version is still `version`; otherwise the
    // answer is kDatabaseErrorDataStale and nothing is written. Answers arrive on the main queue.
    virtual void setValueIfVersion(const std::string& path, const MyJson& value, const std::string& version,
                                   std::function<void(MyOptionalError error)> completion) = 0;

    // Listens to the location as the signed-in user: `onEvent` first hears a put of the whole value
    // at "/", then every change under it, in order. The listening goes on until stopListening() or
    // until it ends by itself: the connection dropped, access was refused, the session ended;
    // `onEnd` then hears why, once, and nothing more comes. A new listen() starts again with the whole
    // value. Events and the end arrive on the main queue; after stopListening() neither does.
    virtual MyListenerId listen(const std::string& path, std::function<void(MyDatabaseEvent event)> onEvent,
                                std::function<void(MyError why)> onEnd) = 0;
    virtual void stopListening(MyListenerId listener) = 0;

    // Called with every connection report, for the life of the database object.
    virtual void observeConnected(std::function<void(bool connected)> observer) = 0;
};

}  // namespace curavia
