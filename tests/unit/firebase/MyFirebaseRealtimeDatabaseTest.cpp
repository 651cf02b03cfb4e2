/*
 * Drives the realtime database adapter over a fake transport that the tests answer by hand, one
 * queued request at a time. Each test signs in through the shared auth service, starts a read, a
 * merge write or a listen, and answers the pending requests in order. It then drains the main and
 * background queues to check the URL, method, body, error domain and code, retry hints, the
 * connection reports and the streamed events. A refused request triggers one token renewal and one
 * repeat, so the tests answer those extra requests in exactly that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "MyFirebaseTestSupport.h"
#include "platform/firebase/MyFirebaseRealtimeDatabase.h"

namespace curavia {
namespace {

using namespace std::chrono_literals;

// Builds one database per test over the fixture's endpoints, auth service and fake transport, and
// records every connection report it sends.
class MyFirebaseRealtimeDatabaseTest : public test::FirebaseAdapterTest {
  protected:
    void SetUp() override {
        FirebaseAdapterTest::SetUp();
        // The braced duration is 0ms here; IdleProbesReportTheConnection builds its own database
        // with 100ms to exercise the probe timer.
        database = MyFirebaseRealtimeDatabase::make(endpoints, auth, http, {0ms});
        // The observer is registered before any request, so `reports` holds every report in order;
        // a later observer is handed the current state, as
        // ConnectionReportsFollowWhatTheRequestsFind shows.
        database->observeConnected([this](bool connected) { reports.push_back(connected); });
    }

    // Records one read completion. `called` tells an answer of null apart from no answer at all.
    struct Read {
        bool called = false;
        MyJson value;
        MyOptionalError error;
    };

    // The returned completion holds `read` by reference, so the Read must outlive the drain that
    // delivers the answer; every test drains while it is still in scope.
    std::function<void(MyJson, MyOptionalError)> into(Read& read) {
        return [&read](MyJson value, MyOptionalError error) {
            read = {true, std::move(value), std::move(error)};
        };
    }

    // The body the tests use for a 401 caused by an expired ID token.
    static std::string expired() { return R"({"error" : "Auth token is expired"})"; }

    // Matches `databaseUrl` in FirebaseAdapterTest::SetUp; request URLs are this root, then the
    // path, then ".json".
    const std::string root = "https://demo-curavia.firebaseio.com";
    std::shared_ptr<MyFirebaseRealtimeDatabase> database;
    std::vector<bool> reports;
};

TEST_F(MyFirebaseRealtimeDatabaseTest, ReadSendsTheIdTokenAndAnswersOnTheBackgroundQueue) {
    signedIn();
    Read read;
    database->readValue("prod/users/u1", into(read));
    // `answer` hands back the request it completed, so its method and URL can be checked after the
    // fact.
    const auto request =
        http->answer(200, R"({"profile":{"userID":"u1","name":"Anna"},"therapies":{"th_1":{"a":1}}})");
    EXPECT_EQ(request.method, "GET");
    // The current ID token I1 goes in the `auth` query parameter.
    EXPECT_EQ(request.url, root + "/prod/users/u1.json?auth=I1");

    // Draining main alone delivers the connection report but not the read's value, which shows
    // that read completions run on the background queue.
    mainQueue->drain();
    EXPECT_FALSE(read.called);
    EXPECT_EQ(reports, (std::vector<bool>{true}));
    backgroundQueue->drain();
    ASSERT_TRUE(read.called);
    EXPECT_FALSE(read.error);
    EXPECT_EQ(read.value["profile"]["name"], "Anna");
    // The first key is "profile", as in the body, so the parsed value keeps document order.
    EXPECT_EQ(read.value.begin().key(), "profile");  // document order kept
}

TEST_F(MyFirebaseRealtimeDatabaseTest, AnswersOfTheServerBecomeValuesOrClearErrors) {
    signedIn();
    const struct {
        const char* name;
        long status;
        std::string body;
        std::optional<long> code;
        MyJson value;
    } cases[] = {
        {"missing location", 200, "null", std::nullopt, MyJson()},
        {"a number", 200, "42", std::nullopt, MyJson(42)},
        {"malformed JSON", 200, R"({"profile": {"name": "Anna")", kDatabaseErrorInvalidData, MyJson()},
        {"empty body", 200, "", kDatabaseErrorInvalidData, MyJson()},
        {"refused", 401, R"({"error" : "Permission denied"})", kDatabaseErrorPermissionDenied, MyJson()},
        {"refused with an HTML page", 403, "<html>no</html>", kDatabaseErrorPermissionDenied, MyJson()},
        {"bad request", 400, R"({"error" : "Invalid path"})", kDatabaseErrorInvalidData, MyJson()},
        {"unknown database", 404, R"({"error" : "404 Not Found"})", kDatabaseErrorOperationFailed, MyJson()},
        {"server trouble", 503, "", kDatabaseErrorNetwork, MyJson()},
    };
    // Each case starts a fresh read against the same signed-in session; tokens renewed by earlier
    // cases carry over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Read read;
        database->readValue("prod/users/u1", into(read));
        http->answer(c.status, c.body);
        // A refusal is final only for a fresh token: the token is renewed and the request repeated once.
        if (c.status == 401 || c.status == 403) {
            // The renewal URL must contain "token", and the repeat must carry the new ID token.
            // The repeat gets the same refusal, so the error is final; in the 403 case the token
            // is already I2 and is renewed to I2 again.
            EXPECT_NE(http->answer(200, tokenAnswer("I2", "R2")).url.find("token"), std::string::npos);
            EXPECT_NE(http->answer(c.status, c.body).url.find("auth=I2"), std::string::npos);
        }
        drainQueues();
        ASSERT_TRUE(read.called);
        EXPECT_EQ(read.value, c.value);
        // On a mismatch, the streamed message shows the description the adapter produced.
        ASSERT_EQ(read.error.has_value(), c.code.has_value()) << (read.error ? read.error->description : "");
        if (c.code) {
            EXPECT_EQ(read.error->domain, kDatabaseErrorDomain);
            EXPECT_EQ(read.error->code, *c.code);
        }
    }
    // Sign-in, lookup, one request each, and a renewal and a repeat for each refusal.
    EXPECT_EQ(http->sent.size(), std::size(cases) + 2 + 2 * 2);
}

TEST_F(MyFirebaseRealtimeDatabaseTest, WriteAnswersThatMayPassLaterAreNotRefusalsForGood) {
    using namespace std::chrono_literals;
    signedIn();
    const struct {
        const char* name;
        long status;
        std::map<std::string, std::string> headers;
        long code;
        std::optional<std::chrono::milliseconds> retryAfter;
    } cases[] = {
        {"server error", 500, {}, kDatabaseErrorNetwork, std::nullopt},
        {"too many requests", 429, {{"retry-after", "7"}}, kDatabaseErrorNetwork, 7s},
        {"too many requests until a date",
         429,
         {{"retry-after", "Fri, 12 Mar 2021 08:02:00 GMT"}},
         kDatabaseErrorNetwork,
         2min},
        {"request timeout", 408, {}, kDatabaseErrorNetwork, std::nullopt},
        {"unavailable", 503, {{"retry-after", "soon"}}, kDatabaseErrorNetwork, std::nullopt},
        {"redirect",
         307,
         {{"location", "https://elsewhere.example/x.json"}},
         kDatabaseErrorOperationFailed,
         std::nullopt},
        {"too large", 413, {}, kDatabaseErrorInvalidData, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<MyOptionalError> answer;
        database->updateChildValues("prod/users/u1", MyJson{{"a", 1}},
                                    [&](MyOptionalError e) { answer = e; });
        // Write answers here have an empty body, so only the status and headers decide the error.
        http->answer(c.status, "", c.headers);
        drainQueues();
        ASSERT_TRUE(answer && *answer);
        const MyError& error = **answer;
        EXPECT_EQ(error.code, c.code) << error.description;
        // "7" becomes 7s. The date form becomes the time left until that date, measured from the
        // test clock, which the expected 2min fixes. "soon" cannot be read and leaves no hint.
        EXPECT_EQ(error.retryAfter, c.retryAfter);
        // Only the 413 case, mapped to InvalidData, counts as refused for good; network and
        // operation-failed errors may pass on a later try.
        EXPECT_EQ(isRefusedForGood(error), c.code == kDatabaseErrorInvalidData);
    }
}

TEST_F(MyFirebaseRealtimeDatabaseTest, ARenewalThatFailsKeepsTheWriteUnlessTheAccountEndedTheSession) {
    const struct {
        const char* name;
        long status;
        std::string body;
        long code;
    } cases[] = {
        {"token service error", 500, "", kDatabaseErrorNetwork},
        {"token service busy", 429, "", kDatabaseErrorNetwork},
        {"token service unreadable", 200, "<html>", kDatabaseErrorNetwork},
        {"session revoked", 400, serverError("INVALID_REFRESH_TOKEN"), kDatabaseErrorExpiredToken},
        {"account disabled", 400, serverError("USER_DISABLED"), kDatabaseErrorExpiredToken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Signs in afresh each round so every case starts from I1/R1, whatever the previous
        // renewal did to the session.
        signedIn();
        std::optional<MyOptionalError> answer;
        database->updateChildValues("prod/users/u1", MyJson{{"a", 1}},
                                    [&](MyOptionalError e) { answer = e; });
        // The 401 starts a renewal; the next answer goes to the token request, not to a repeat of
        // the write.
        http->answer(401, expired());
        const auto renewal = http->answer(c.status, c.body);
        EXPECT_NE(renewal.url.find("token"), std::string::npos);
        drainQueues();
        ASSERT_TRUE(answer && *answer);
        EXPECT_EQ((*answer)->code, c.code) << (*answer)->description;
        // Token service trouble (5xx, 429, unreadable 200) maps to Network. The
        // INVALID_REFRESH_TOKEN and USER_DISABLED refusals map to ExpiredToken. Neither kind drops
        // the write for good.
        EXPECT_FALSE(isRefusedForGood(**answer));
    }
}

// A new password set on another client makes the server forget the session's tokens before they
// expire, and it words the refusal as it likes: the renewal, refused, says the session ended.
TEST_F(MyFirebaseRealtimeDatabaseTest, ARefusedTokenOfASessionEndedElsewhereAsksForASignIn) {
    signedIn();
    std::optional<MyOptionalError> answer;
    database->updateChildValues("prod/users/u1", MyJson{{"a", 1}}, [&](MyOptionalError e) { answer = e; });
    // This refusal body differs from `expired()`, yet it still starts a renewal, so the wording of
    // a 401 does not matter.
    http->answer(401, R"({"error" : "Could not parse auth token."})");
    const auto renewal = http->answer(400, serverError("INVALID_REFRESH_TOKEN"));
    EXPECT_NE(renewal.url.find("token"), std::string::npos);
    drainQueues();
    // A refused renewal sends no repeat of the write.
    EXPECT_EQ(http->pendingCount(), 0u);
    ASSERT_TRUE(answer && *answer);
    EXPECT_EQ((*answer)->code, kDatabaseErrorExpiredToken) << (*answer)->description;
    EXPECT_FALSE(isRefusedForGood(**answer));
}

TEST_F(MyFirebaseRealtimeDatabaseTest, ExpiredTokenIsRenewedOnceAndTheRequestRepeatedOnce) {
    signedIn();
    Read read;
    database->readValue("prod/users/u1", into(read));
    http->answer(401, expired());
    const auto refresh = http->answer(200, tokenAnswer("I2", "R2"));
    // The renewal posts the refresh token R1 from sign-in as form fields.
    EXPECT_EQ(refresh.body, "grant_type=refresh_token&refresh_token=R1");
    const auto repeated = http->answer(200, R"({"profile":{}})");
    EXPECT_EQ(repeated.url, root + "/prod/users/u1.json?auth=I2");
    drainQueues();
    EXPECT_FALSE(read.error);
    EXPECT_EQ(read.value, (MyJson{{"profile", MyJson::object()}}));

    // Refused again after the renewal: final, no second renewal.
    Read again;
    database->readValue("prod/users/u1", into(again));
    http->answer(401, expired());
    // The second read is allowed its own renewal; the limit is one renewal and one repeat per
    // request.
    http->answer(200, tokenAnswer("I3", "R3"));
    http->answer(401, expired());
    drainQueues();
    // After the repeat is refused, nothing else is queued, so the read fails with ExpiredToken.
    EXPECT_EQ(http->pendingCount(), 0u);
    ASSERT_TRUE(again.error);
    EXPECT_EQ(again.error->code, kDatabaseErrorExpiredToken);
}

TEST_F(MyFirebaseRealtimeDatabaseTest, RenewalThatCannotReachTheServiceIsANetworkError) {
    signedIn();
    Read read;
    database->readValue("prod/users/u1", into(read));
    http->answer(401, expired());
    // The transport failure belongs to the renewal request, not to the read.
    http->fail("Couldn't connect to server");
    drainQueues();
    EXPECT_EQ(read.error->code, kDatabaseErrorNetwork);
    // `true` comes from the 401, since any server answer counts as connected; `false` comes from
    // the failed renewal.
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

// Only changes are reported. Two 200s give one `true`, two failures give one `false`, and the 401
// gives `true` again because it is a server answer.
TEST_F(MyFirebaseRealtimeDatabaseTest, ConnectionReportsFollowWhatTheRequestsFind) {
    signedIn();
    const auto read = [&] { database->readValue("prod/users/u1", nullptr); };
    read();
    http->answer(200, "null");
    read();
    http->answer(200, "null");
    read();
    // The failure text carries a URL with the token; it is included to check that a dropped
    // request still counts as disconnected.
    http->fail("Failure when receiving data from the peer (https://h/x.json?auth=I1)");
    read();
    http->fail("Couldn't connect to server");
    read();
    http->answer(401, R"({"error" : "Permission denied"})");
    drainQueues();
    EXPECT_EQ(reports, (std::vector<bool>{true, false, true}));

    // A late observer hears the state found so far.
    std::vector<bool> late;
    database->observeConnected([&](bool connected) { late.push_back(connected); });
    drainQueues();
    // The late observer receives the last state once, not the whole history.
    EXPECT_EQ(late, (std::vector<bool>{true}));
}

TEST_F(MyFirebaseRealtimeDatabaseTest, DroppedRequestIsANetworkErrorFreeOfTokens) {
    signedIn();
    Read read;
    database->readValue("prod/users/u1", into(read));
    // The transport's message carries the ID token in the URL.
    http->fail("Failure when receiving data from the peer (GET https://h/prod/users/u1.json?auth=I1)");
    drainQueues();
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->code, kDatabaseErrorNetwork);
    // The error description must not contain the token, so the transport text is passed through
    // redaction before it is kept.
    EXPECT_EQ(read.error->description.find("I1"), std::string::npos) << read.error->description;
    // No earlier report exists, so the first thing found, a dropped request, is reported as
    // `false`.
    EXPECT_EQ(reports, (std::vector<bool>{false}));
}

TEST_F(MyFirebaseRealtimeDatabaseTest, MergeUpdateIsAPatchAnsweredOnMain) {
    signedIn();
    std::vector<MyOptionalError> answers;
    database->updateChildValues("prod/users/u1/therapies/th_1", MyJson{{"status", "DISABLED"}},
                                [&](MyOptionalError error) { answers.push_back(error); });
    const auto request = http->answer(200, R"({"status":"DISABLED"})");
    EXPECT_EQ(request.method, "PATCH");
    EXPECT_EQ(request.url, root + "/prod/users/u1/therapies/th_1.json?auth=I1");
    // The merge value is sent as compact JSON text.
    EXPECT_EQ(request.body, R"({"status":"DISABLED"})");
    // Unlike reads, write completions run on the main queue, so draining the background queue
    // delivers nothing.
    backgroundQueue->drain();
    EXPECT_TRUE(answers.empty());
    mainQueue->drain();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]);

    database->updateChildValues("prod/users/u2", MyJson{{"profile", {{"name", "x"}}}},
                                [&](MyOptionalError error) { answers.push_back(error); });
    // Permission denied: one renewal to I2, then a repeat that is refused again, which makes the
    // error final.
    http->answer(401, R"({"error" : "Permission denied"})");
    http->answer(200, tokenAnswer("I2", "R2"));
    http->answer(401, R"({"error" : "Permission denied"})");
    database->updateChildValues("prod/users/u1", MyJson{{"a", 1}}, nullptr);  // no completion: still written
    // The write with no completion is still sent as a PATCH; it is answered here so the queue is
    // empty before the drain.
    EXPECT_EQ(http->answer(200, "{}").method, "PATCH");
    drainQueues();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1]->code, kDatabaseErrorPermissionDenied);
}

TEST_F(MyFirebaseRealtimeDatabaseTest, BadInputIsRefusedBeforeAnyRequest) {
    signedIn();
    const auto before = http->sent.size();
    std::vector<MyOptionalError> answers;
    const auto keep = [&](MyOptionalError error) { answers.push_back(error); };
    // A merge value must be an object, so this array and the string below are refused.
    database->updateChildValues("prod/users/u1", MyJson::array({1, 2}), keep);
    database->updateChildValues("prod/users/u1", MyJson("text"), keep);
    database->updateChildValues("prod/users/u1", MyJson{{"name", "\xff\xfe"}}, keep);
    // A ".." segment in the path is refused.
    database->updateChildValues("prod/users/../u2", MyJson{{"a", 1}}, keep);
    Read read;
    // A read path that already ends in ".json" is refused, since the adapter appends that suffix
    // itself.
    database->readValue("prod/users/u1.json", into(read));
    drainQueues();
    // All five calls fail locally without sending anything, yet each completion is still called
    // with InvalidData.
    EXPECT_EQ(http->sent.size(), before);
    ASSERT_EQ(answers.size(), 4u);
    for (const auto& error : answers) EXPECT_EQ(error->code, kDatabaseErrorInvalidData) << error->description;
    EXPECT_EQ(read.error->code, kDatabaseErrorInvalidData);
}

TEST_F(MyFirebaseRealtimeDatabaseTest, WithoutASignedInUserRequestsGoWithoutToken) {
    Read read;
    database->readValue("prod/users/u1", into(read));
    const auto request = http->answer(401, R"({"error" : "Permission denied"})");
    drainQueues();
    // With no signed-in user the URL has no `auth` parameter at all.
    EXPECT_EQ(request.url, root + "/prod/users/u1.json");
    // With no session there is nothing to renew, so the single 401 becomes PermissionDenied at
    // once.
    EXPECT_EQ(read.error->code, kDatabaseErrorPermissionDenied);
}

TEST_F(MyFirebaseRealtimeDatabaseTest, IdleProbesReportTheConnection) {
    auto probing = MyFirebaseRealtimeDatabase::make(endpoints, auth, http, {100ms});
    std::vector<bool> found;
    probing->observeConnected([&](bool connected) { found.push_back(connected); });
    // Building the database arms one timer at 0ms, so the first probe is sent at once.
    ASSERT_EQ(http->timers.size(), 1u);
    EXPECT_EQ(http->timers[0].first, 0ms);  // the first probe goes out at once

    http->fireTimers();
    const auto probe = http->fail("Couldn't connect to server");
    // The probe is a shallow GET of the database root.
    EXPECT_EQ(probe.url, root + "/.json?shallow=true");
    ASSERT_EQ(http->timers.size(), 1u);
    // After each probe the next timer is armed at the configured interval.
    EXPECT_EQ(http->timers[0].first, 100ms);

    http->fireTimers();
    http->answer(401, R"({"error" : "Permission denied"})");  // an answer all the same
    drainQueues();
    // The failed probe reports `false` and the 401 reports `true`, because any server answer
    // counts as connected.
    EXPECT_EQ(found, (std::vector<bool>{false, true}));

    // Right after a request the probe waits for the connection to be idle.
    probing->readValue("prod/users/u1", nullptr);
    http->answer(200, "null");
    http->fireTimers();
    // The timer fires without sending a probe because a request has just been answered, and it is
    // armed again with a positive delay.
    EXPECT_EQ(http->pendingCount(), 0u);
    ASSERT_EQ(http->timers.size(), 1u);
    EXPECT_GT(http->timers[0].first, 0ms);

    // A released database stops probing.
    probing.reset();
    // After the last reference is dropped, the pending timer fires, sends no probe and arms no
    // other.
    http->fireTimers();
    EXPECT_EQ(http->pendingCount(), 0u);
    EXPECT_TRUE(http->timers.empty());
}

// Collects what a listening delivers: each event, and each reason the listening ended.
struct Listened {
    std::vector<MyDatabaseEvent> events;
    std::vector<MyError> ends;
};

// Both callbacks hold `listened` by reference. The returned id is what `stopListening` takes.
MyListenerId listenTo(MyFirebaseRealtimeDatabase& database, const std::string& path, Listened& listened) {
    return database.listen(
        path, [&listened](MyDatabaseEvent event) { listened.events.push_back(std::move(event)); },
        [&listened](MyError why) { listened.ends.push_back(std::move(why)); });
}

TEST_F(MyFirebaseRealtimeDatabaseTest, ListeningStreamsTheLocationAndHandsEachChangeToTheMainQueueInOrder) {
    signedIn();
    Listened listened;
    listenTo(*database, "prod/users/u1", listened);
    ASSERT_EQ(http->pendingCount(), 1u);
    const MyHttpRequest& stream = http->next();
    EXPECT_EQ(stream.method, "GET");
    EXPECT_EQ(stream.url, root + "/prod/users/u1.json?auth=I1");
    // The stream is a plain GET that asks for server-sent events.
    EXPECT_NE(std::find(stream.headers.begin(), stream.headers.end(), "Accept: text/event-stream"),
              stream.headers.end());
    ASSERT_TRUE(stream.streaming);
    // The first chunk breaks off inside the JSON; the event is only built once the blank line that
    // ends it arrives.
    stream.streaming->receive("event: put\ndata: {\"path\":\"/\",\"data\":{\"profile\":{\"name\":\"An");
    // The keep-alive event in this chunk yields no MyDatabaseEvent.
    stream.streaming->receive("na\"}}}\n\nevent: keep-alive\ndata: null\n\nevent: patch\ndata: ");
    EXPECT_TRUE(listened.events.empty());  // not on the transport's thread
    stream.streaming->receive("{\"path\":\"/therapies/th_1\",\"data\":{\"status\":\"DISABLED\"}}\n\n");
    mainQueue->drain();
    using Kind = MyDatabaseEvent::Kind;
    EXPECT_EQ(listened.events, (std::vector<MyDatabaseEvent>{
                                   {Kind::Put, "/", {{"profile", {{"name", "Anna"}}}}},
                                   {Kind::Patch, "/therapies/th_1", {{"status", "DISABLED"}}},
                               }));
    // An opened stream counts as connected.
    EXPECT_EQ(reports, (std::vector<bool>{true}));

    // The server closes the stream: the listening ends, to be started again by its owner.
    http->answer(200, "");
    drainQueues();
    ASSERT_EQ(listened.ends.size(), 1u);
    EXPECT_EQ(listened.ends[0].code, kDatabaseErrorNetwork);
    EXPECT_EQ(listened.events.size(), 2u);
}

TEST_F(MyFirebaseRealtimeDatabaseTest,
       ARevokedTokenConnectsAgainWithARenewedOneAndOtherEndingsEndTheListening) {
    signedIn();
    Listened listened;
    listenTo(*database, "prod/users/u1", listened);
    const auto cancelled = http->next().streaming->cancelled;
    // An `auth_revoked` event cancels the transfer at once, so the transport's abort below is the
    // expected outcome and not a failure.
    http->next().streaming->receive("event: auth_revoked\ndata: \"credential is no longer valid\"\n\n");
    EXPECT_TRUE(*cancelled);  // what follows is not read
    http->fail("Callback aborted");
    // The abort is followed by a renewal; the stream then reopens with I2 and the listening does
    // not end.
    const auto renewal = http->answer(200, tokenAnswer("I2", "R2"));
    EXPECT_NE(renewal.url.find("token"), std::string::npos);
    drainQueues();
    ASSERT_EQ(http->pendingCount(), 1u);
    EXPECT_EQ(http->next().url, root + "/prod/users/u1.json?auth=I2");
    EXPECT_TRUE(listened.ends.empty());

    const struct {
        const char* name;
        std::string said;
        long code;
    } endings[] = {
        {"cancel", "event: cancel\ndata: \"Permission denied\"\n\n", kDatabaseErrorPermissionDenied},
        {"malformed", "event: put\ndata: {\"path\":\"/\",\"data\":\n\n", kDatabaseErrorInvalidData},
    };
    // Each ending must report its own code, and the `put` that follows it in the same chunk must
    // never be delivered.
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        // Resetting in place keeps the callbacks registered on the same object valid.
        listened = {};
        // The first round reuses the stream reopened after revocation; after an ending nothing
        // reconnects, so later rounds listen again.
        if (http->pendingCount() == 0) listenTo(*database, "prod/users/u1", listened);
        http->next().streaming->receive(ending.said + "event: put\ndata: {\"path\":\"/\",\"data\":1}\n\n");
        http->fail("Callback aborted");
        drainQueues();
        EXPECT_TRUE(listened.events.empty());
        ASSERT_EQ(listened.ends.size(), 1u);
        EXPECT_EQ(listened.ends[0].code, ending.code);
    }
}

TEST_F(MyFirebaseRealtimeDatabaseTest, AfterStopListeningNothingMoreArrivesAndTheTransferIsCancelled) {
    signedIn();
    Listened listened;
    const auto id = listenTo(*database, "prod/users/u1", listened);
    const auto& stream = http->next();
    const auto cancelled = stream.streaming->cancelled;
    stream.streaming->receive("event: put\ndata: {\"path\":\"/\",\"data\":1}\n\n");
    // Stopping before the main queue runs drops the event that was already queued, cancels the
    // transfer and calls no end callback.
    database->stopListening(id);  // before the main queue ran the event
    EXPECT_TRUE(*cancelled);
    http->fail("Callback aborted");
    drainQueues();
    EXPECT_TRUE(listened.events.empty());
    EXPECT_TRUE(listened.ends.empty());
}

}  // namespace
}  // namespace curavia
