#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/MyError.h"
#include "platform/MyRealtimeDatabase.h"

namespace curavia {

// One event of a text/event-stream: its type ("message" when the stream names none) and its data
// lines joined by "\n".
struct MyServerSentEvent {
    std::string type = "message";
    std::string data;

    bool operator==(const MyServerSentEvent&) const = default;
};

// Reads a text/event-stream as it arrives, in pieces cut anywhere. Lines end with "\n", "\r\n" or
// "\r"; "event:" names the type, each "data:" line adds a line to the data, a blank line ends the
// event (one with no data line is dropped); comments (":") and other fields are skipped. An event
// longer than the limit is an error, and the stream cannot be read further.
class MyEventStreamParser {
  public:
    explicit MyEventStreamParser(std::size_t maxEventBytes = std::size_t{64} << 20)
        : maxEventBytes_(maxEventBytes) {}

    // Appends the events that the piece completes; false, with `error`, once the stream broke.
    bool feed(std::string_view piece, std::vector<MyServerSentEvent>& events, std::string& error);

  private:
    void takeLine(std::vector<MyServerSentEvent>& events);

    const std::size_t maxEventBytes_;
    std::string line_;
    MyServerSentEvent event_;
    bool hasData_ = false;
    bool afterCarriageReturn_ = false;  // a "\n" right after it ends no second line
    bool broken_ = false;
};

// What an event of the database's stream says.
struct MyDatabaseStreamMessage {
    enum class Kind {
        Change,       // put or patch: `change`
        KeepAlive,    // nothing changed; the connection is alive
        Cancel,       // the server stopped the listening (access refused): `reason`
        AuthRevoked,  // the token expired or was revoked: listen again with a fresh one
        Other,        // an event this client does not know, skipped
    };
    Kind kind = Kind::Other;
    MyDatabaseEvent change;
    std::string reason;
};

// Reads one event of the database's stream; a put or patch whose data is not the JSON object
// {"path": "/...", "data": ...} is an error of kDatabaseErrorInvalidData.
MyOptionalError decodeDatabaseStreamEvent(const MyServerSentEvent& event, MyDatabaseStreamMessage& message);

}  // namespace curavia
