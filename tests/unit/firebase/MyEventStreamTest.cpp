/*
 * Checks the server-sent-event parser and the decoding of database stream events. The parse helper
 * feeds the parser text in arbitrary pieces, and the parser must hand back each event only once
 * its closing blank line arrives, wherever the text was cut. decodeDatabaseStreamEvent then turns
 * one parsed event into a message kind plus a change or a reason. For a bad payload it returns an
 * invalid-data error whose description leaves the payload out.
 */
#include <gtest/gtest.h>

#include "platform/firebase/MyEventStream.h"

namespace curavia {
namespace {

using Event = MyServerSentEvent;

// Feeds the pieces in order and answers every event they complete.
std::vector<Event> parse(MyEventStreamParser& parser, const std::vector<std::string>& pieces,
                         std::string* error = nullptr) {
    // Events from all pieces collect in one vector, so a single call shows everything the stream
    // has yielded so far.
    std::vector<Event> events;
    std::string why;
    // Feeding stops at the first piece the parser refuses; the remaining pieces never reach it.
    for (const auto& piece : pieces)
        if (!parser.feed(piece, events, why)) break;
    // Hands out the reason from the last feed, which stays empty when every piece was accepted.
    if (error) *error = why;
    return events;
}

TEST(MyEventStreamParserTest, EventsComeWholeHoweverTheStreamIsCut) {
    const std::string put = R"({"path":"/","data":{"a":1}})";
    // CR, LF and CRLF all end lines, even when CR and LF arrive in separate pieces. The data lines
    // "a", "b" and an empty one join as "a\nb\n". An event with no data line is dropped along with
    // its name, so the later data-only event gets the default name "message".
    const struct {
        const char* name;
        std::vector<std::string> pieces;
        std::vector<Event> events;
    } cases[] = {
        {"one piece", {"event: put\ndata: " + put + "\n\n"}, {{"put", put}}},
        {"cut inside the field name and the data",
         {"eve", "nt: put\nda", "ta: {\"path\":\"/\",", "\"data\":{\"a\":1}}\n", "\n"},
         {{"put", put}}},
        {"CRLF line ends, cut between CR and LF",
         {"event: put\r", "\ndata: " + put + "\r\n\r", "\n"},
         {{"put", put}}},
        {"CR line ends", {"event: put\rdata: " + put + "\r\r"}, {{"put", put}}},
        {"several data lines are joined by a line break",
         {"data: a\ndata: b\ndata:\n\n"},
         {{"message", "a\nb\n"}}},
        {"keep-alive, then a patch",
         {"event: keep-alive\ndata: null\n\nevent: patch\ndata: {\"path\":\"/t\",\"data\":{}}\n\n"},
         {{"keep-alive", "null"}, {"patch", R"({"path":"/t","data":{}})"}}},
        {"comments and other fields are skipped",
         {": hello\nid: 7\nretry: 10\nevent: put\ndata: 1\n\n"},
         {{"put", "1"}}},
        {"an event without data is no event", {"event: put\n\n\n\ndata: x\n\n"}, {{"message", "x"}}},
        {"an unfinished event waits for its blank line", {"event: put\ndata: 1\n"}, {}},
        {"no space after the colon", {"event:put\ndata:1\n\n"}, {{"put", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh parser, so no half-read line from one case leaks into the next.
        MyEventStreamParser parser;
        EXPECT_EQ(parse(parser, c.pieces), c.events);
    }
}

TEST(MyEventStreamParserTest, AnEventLongerThanTheLimitBreaksTheStreamForGood) {
    // The parser is built with a 16-byte limit; the first event stays within it and the second
    // runs past it.
    MyEventStreamParser parser(16);
    std::string error;
    const auto events = parse(parser, {"data: short\n\n", "data: 0123456789abcdef\n\n"}, &error);
    EXPECT_EQ(events, (std::vector<Event>{{"message", "short"}}));
    // The reason names the limit itself.
    EXPECT_NE(error.find("16 bytes"), std::string::npos);
    std::vector<Event> more;
    // Once broken, the parser refuses even a well-formed event and yields nothing.
    EXPECT_FALSE(parser.feed("data: x\n\n", more, error));
    EXPECT_TRUE(more.empty());
}

TEST(MyDatabaseStreamEventTest, EachEventOfTheDatabaseMeansItsOwnThing) {
    using Kind = MyDatabaseStreamMessage::Kind;
    // Kinds other than Change expect an empty change. Only cancel keeps a reason, which is its
    // JSON string without the quotes; auth_revoked's text is not kept.
    const struct {
        const char* name;
        Event event;
        Kind kind;
        MyDatabaseEvent change;
        std::string reason;
    } cases[] = {
        {"put",
         {"put", R"({"path":"/therapies/th_1","data":{"status":"DISABLED"}})"},
         Kind::Change,
         {MyDatabaseEvent::Kind::Put, "/therapies/th_1", {{"status", "DISABLED"}}},
         ""},
        {"put of null removes",
         {"put", R"({"path":"/profile","data":null})"},
         Kind::Change,
         {MyDatabaseEvent::Kind::Put, "/profile", nullptr},
         ""},
        {"patch",
         {"patch", R"({"path":"/","data":{"favorites/fav_1":{"status":"ENABLED"}}})"},
         Kind::Change,
         {MyDatabaseEvent::Kind::Patch, "/", {{"favorites/fav_1", {{"status", "ENABLED"}}}}},
         ""},
        {"keep-alive", {"keep-alive", "null"}, Kind::KeepAlive, {}, ""},
        {"cancel with its reason",
         {"cancel", R"("Permission denied")"},
         Kind::Cancel,
         {},
         "Permission denied"},
        {"auth_revoked", {"auth_revoked", R"("credential is no longer valid")"}, Kind::AuthRevoked, {}, ""},
        {"an unknown event", {"rules_debug", "{}"}, Kind::Other, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MyDatabaseStreamMessage message;
        const auto error = decodeDatabaseStreamEvent(c.event, message);
        // The description is streamed only when the assertion fails, that is, only when there is
        // an error to dereference.
        ASSERT_FALSE(error) << error->description;
        EXPECT_EQ(message.kind, c.kind);
        EXPECT_EQ(message.change, c.change);
        EXPECT_EQ(message.reason, c.reason);
    }
}

TEST(MyDatabaseStreamEventTest, AMalformedChangeIsAClearErrorThatShowsNoData) {
    // Each case pairs a bad payload with a phrase the description must contain; a path that does
    // not start at the root is reported just like a missing one.
    const struct {
        const char* name;
        Event event;
        const char* says;
    } cases[] = {
        {"not JSON", {"put", R"({"path":"/","data":{"name":"Anna")"}, "not valid JSON"},
        {"not an object", {"put", R"(["/",1])"}, "not a JSON object"},
        {"no path", {"put", R"({"data":1})"}, "without a path"},
        {"a path not from the root", {"put", R"({"path":"therapies","data":1})"}, "without a path"},
        {"no data", {"patch", R"({"path":"/"})"}, "without data"},
        {"a patch of a value", {"patch", R"({"path":"/","data":"Anna"})"}, "not a map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MyDatabaseStreamMessage message;
        const auto error = decodeDatabaseStreamEvent(c.event, message);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, kDatabaseErrorInvalidData);
        EXPECT_NE(error->description.find(c.says), std::string::npos) << error->description;
        // No description may repeat the string value carried in the payload.
        EXPECT_EQ(error->description.find("Anna"), std::string::npos);
    }
}

}  // namespace
}  // namespace curavia
