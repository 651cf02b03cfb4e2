#pragma once

#include <functional>
#include <string>

#include "core/MyError.h"
#include "core/MyJson.h"

namespace curavia {

// Error domain and codes of database answers, the same on every backend.
inline constexpr const char* kDatabaseErrorDomain = "FIRDatabaseErrorDomain";
enum MyDatabaseErrorCode : long {
    kDatabaseErrorPermissionDenied = 1,  // the access rules refuse the location (or nobody is signed in)
    kDatabaseErrorInvalidData = 2,       // the server's answer or the value sent is not valid JSON
    kDatabaseErrorOperationFailed = -2,  // the server refused the request for another reason
    kDatabaseErrorExpiredToken = -6,     // the session could not be renewed
    kDatabaseErrorNetwork = -24,         // the server could not be reached: the write may be retried
};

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

    // Called with every connection report, for the life of the database object.
    virtual void observeConnected(std::function<void(bool connected)> observer) = 0;
};

}  // namespace curavia
