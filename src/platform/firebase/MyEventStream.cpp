/*
 * Turns the raw bytes of a server-sent event stream into events, and single database stream events
 * into messages. feed keeps the unfinished line, the event being built and the carriage-return
 * state across calls, so the stream may be fed in pieces split anywhere. takeLine acts on each
 * complete line, and decodeDatabaseStreamEvent reads one finished event on its own.
 */
#include "platform/firebase/MyEventStream.h"

namespace curavia {

bool MyEventStreamParser::feed(std::string_view piece, std::vector<MyServerSentEvent>& events,
                               std::string& error) {
    if (broken_) {
        error = "The event stream broke earlier.";
        return false;
    }
    for (const char c : piece) {
        // A '\n' right after a '\r' ends nothing, even when the two arrive in different pieces.
        if (c == '\n' && afterCarriageReturn_) {
            afterCarriageReturn_ = false;
            continue;
        }
        afterCarriageReturn_ = c == '\r';
        if (c == '\n' || c == '\r') {
            takeLine(events);
            continue;
        }
        line_ += c;
        // The limit counts the current line plus the data already gathered, so an event cannot
        // grow past it over many lines. With a limit of 10 and 8 bytes of data, a 3-byte line
        // breaks the stream, and every later call then fails.
        if (line_.size() + event_.data.size() > maxEventBytes_) {
            broken_ = true;
            error = "An event of the stream is longer than " + std::to_string(maxEventBytes_) + " bytes.";
            return false;
        }
    }
    return true;
}

void MyEventStreamParser::takeLine(std::vector<MyServerSentEvent>& events) {
    // Read through a view: GCC 12 at -O3 falsely warns of a moved-from string's first byte.
    std::string line;
    line.swap(line_);
    const std::string_view text(line);
    // A blank line ends the event. The event is reset either way, so a type named by an event
    // without data does not carry over to the next one.
    if (text.empty()) {
        if (hasData_) events.push_back(std::move(event_));
        event_ = {};
        hasData_ = false;
        return;
    }
    if (text.front() == ':') return;
    const auto colon = text.find(':');
    const std::string_view field = text.substr(0, colon);
    // A line without a colon is a field with an empty value, so a bare "data" line adds an empty
    // line.
    std::string_view value = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    if (field == "event") {
        event_.type.assign(value.empty() ? std::string_view("message") : value);
    } else if (field == "data") {
        if (hasData_) event_.data += '\n';
        event_.data += value;
        hasData_ = true;
    }
}

MyOptionalError decodeDatabaseStreamEvent(const MyServerSentEvent& event, MyDatabaseStreamMessage& message) {
    message = {};
    if (event.type == "keep-alive") {
        message.kind = MyDatabaseStreamMessage::Kind::KeepAlive;
        return std::nullopt;
    }
    if (event.type == "cancel") {
        message.kind = MyDatabaseStreamMessage::Kind::Cancel;
        // The data is the reason, as a JSON text or null.
        const MyJson reason = MyJson::parse(event.data, nullptr, false);
        message.reason =
            reason.is_string() ? reason.get<std::string>() : "The server cancelled the listening.";
        if (message.reason.size() > 200) message.reason.resize(200);
        return std::nullopt;
    }
    if (event.type == "auth_revoked") {
        message.kind = MyDatabaseStreamMessage::Kind::AuthRevoked;
        return std::nullopt;
    }
    // Any other type leaves kind as Other and is no error. A put's data may be any JSON, null
    // included, while a patch's must be a map.
    if (event.type != "put" && event.type != "patch") return std::nullopt;

    const auto malformed = [&](const std::string& what) {
        return MyError{kDatabaseErrorDomain, kDatabaseErrorInvalidData,
                       "The database streamed a " + event.type + " event " + what + " (" +
                           std::to_string(event.data.size()) + " bytes)."};
    };
    MyJson body = MyJson::parse(event.data, nullptr, false);
    if (body.is_discarded()) return malformed("that is not valid JSON");
    if (!body.is_object()) return malformed("that is not a JSON object");
    const auto path = body.find("path");
    const auto data = body.find("data");
    // rfind('/', 0) can only match at position 0, so the path must begin with a slash.
    if (path == body.end() || !path->is_string() || path->get<std::string>().rfind('/', 0) != 0)
        return malformed("without a path");
    if (data == body.end()) return malformed("without data");
    const bool isPatch = event.type == "patch";
    if (isPatch && !data->is_object()) return malformed("whose data is not a map");
    message.kind = MyDatabaseStreamMessage::Kind::Change;
    message.change.kind = isPatch ? MyDatabaseEvent::Kind::Patch : MyDatabaseEvent::Kind::Put;
    message.change.path = path->get<std::string>();
    message.change.data = std::move(*data);
    return std::nullopt;
}

}  // namespace curavia
