/*
 * Tests the development server that serves the embedded cloud over HTTP in the same process,
 * sending it the requests a REST client of the identity toolkit, secure token and realtime
 * database endpoints would send. The fixture extends EmbeddedCloudTest: SetUp gives the fixture's
 * cloud to the server, binds it on loopback, runs listen on its own thread and points an httplib
 * client at the port. TearDown stops the server and joins that thread before the base class resets
 * the cloud and deletes its folder. Tests sign up through auth or account, call database paths
 * built by withAuth, and check statuses and bodies through reply. Other tests use raw sockets or a
 * second client to probe limits, slow peers and event streams.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "EmbeddedCloudTest.h"
#include "MyCloudDevServer.h"
#include "core/MyClock.h"

namespace curavia::test {
namespace {

// The dev server in this process on a free loopback port, asked over HTTP as the REST backend asks.
class MyCloudDevServerTest : public EmbeddedCloudTest {
  protected:
    void SetUp() override {
        EmbeddedCloudTest::SetUp();
        server = std::make_unique<MyCloudDevServer>(cloud);
        // Port 0 lets the system pick a free port, which bind returns. If bind fails, the ASSERT
        // ends SetUp before the listening thread exists, so TearDown has no thread to join.
        const auto port = server->bind("127.0.0.1", 0);
        ASSERT_TRUE(port);
        // listen blocks, so it gets its own thread. serverPort is kept for tests that connect
        // without the shared client.
        serving = std::thread([this] { server->listen(); });
        serverPort = *port;
        client = std::make_unique<httplib::Client>("127.0.0.1", *port);
        // Five-second timeouts make a server that never answers fail the test instead of hanging
        // it.
        client->set_connection_timeout(5);
        client->set_read_timeout(5);
        client->set_write_timeout(5);
    }

    void TearDown() override {
        // Stopping first lets listen return so the join can finish. The base TearDown runs last
        // because it resets the cloud and removes the folder the server works on.
        server->stop();
        if (serving.joinable()) serving.join();
        EmbeddedCloudTest::TearDown();
    }

    struct Reply {
        int status = 0;
        MyJson body;
    };

    static Reply reply(const httplib::Result& result) {
        // A transport failure becomes status -1 with a null body, so status checks fail instead of
        // dereferencing an empty result. Bodies go through parseJsonOrDiscarded because not every
        // reply body is JSON.
        if (!result) return {-1, nullptr};
        return {result->status, parseJsonOrDiscarded(result->body)};
    }

    // The operation follows "accounts:" as in the identity toolkit paths; "signUp" gives
    // /identitytoolkit.googleapis.com/v1/accounts:signUp?key=test-key. The log test checks that
    // this fixed key never reaches a log line.
    Reply auth(const std::string& operation, const MyJson& body) {
        return reply(
            client->Post("/identitytoolkit.googleapis.com/v1/accounts:" + operation + "?key=test-key",
                         body.dump(), "application/json"));
    }

    // withAuth("prod/users/u1", "t") gives "/prod/users/u1.json?auth=t", so tests append further
    // query parameters with "&".
    static std::string withAuth(const std::string& path, const std::string& idToken) {
        return "/" + path + ".json?auth=" + idToken;
    }

    // A signed-up account: its uid and ID token.
    std::pair<std::string, std::string> account(const std::string& email) {
        // The reply status is not checked here. The password meets the six-character minimum that
        // the protocol test shows the server enforcing.
        const auto answer = auth("signUp", {{"email", email}, {"password", "secret1"}});
        return {answer.body["localId"], answer.body["idToken"]};
    }

    int serverPort = 0;
    std::unique_ptr<MyCloudDevServer> server;
    std::thread serving;
    std::unique_ptr<httplib::Client> client;
};

// One account goes through sign-up, password sign-in, the error replies, lookup, a reset request
// and two token refreshes. The test then checks the log.
TEST_F(MyCloudDevServerTest, SpeaksTheIdentityToolkitAndSecureTokenProtocols) {
    const auto signedUp =
        auth("signUp", {{"email", "Anna@example.com"}, {"password", "secret1"}, {"returnSecureToken", true}});
    ASSERT_EQ(signedUp.status, 200);
    EXPECT_EQ(signedUp.body["kind"], "identitytoolkit#SignupNewUserResponse");
    // The email was sent as "Anna@..." and comes back lower-cased. The EMAIL_EXISTS case below
    // uses the same address in another case.
    EXPECT_EQ(signedUp.body["email"], "anna@example.com");
    EXPECT_EQ(signedUp.body["expiresIn"], "3600");
    const std::string uid = signedUp.body["localId"];

    const auto signedIn =
        auth("signInWithPassword",
             {{"email", "anna@example.com"}, {"password", "secret1"}, {"returnSecureToken", true}});
    ASSERT_EQ(signedIn.status, 200);
    EXPECT_EQ(signedIn.body["kind"], "identitytoolkit#VerifyPasswordResponse");
    EXPECT_EQ(signedIn.body["localId"], uid);
    EXPECT_EQ(signedIn.body["registered"], true);
    const std::string idToken = signedIn.body["idToken"];
    const std::string refreshToken = signedIn.body["refreshToken"];

    // The ID token is a JWT whose claims the client may read.
    const auto payloadStart = idToken.find('.') + 1;
    // With no dot, find returns npos, and npos + 1 wraps to 0, which this ASSERT catches. A second
    // dot after the header shows the token has three parts.
    ASSERT_NE(payloadStart, 0u);
    EXPECT_NE(idToken.find('.', payloadStart), std::string::npos);

    const auto wrong = auth("signInWithPassword", {{"email", "anna@example.com"}, {"password", "secret2"}});
    EXPECT_EQ(wrong.status, 400);
    // The error body follows the identity toolkit shape: a code, a message, and an errors list
    // that repeats the message.
    EXPECT_EQ(
        wrong.body,
        (MyJson{{"error",
                 {{"code", 400},
                  {"message", "INVALID_PASSWORD"},
                  {"errors",
                   {{{"message", "INVALID_PASSWORD"}, {"domain", "global"}, {"reason", "invalid"}}}}}}}));
    const auto weak = auth("signUp", {{"email", "new@example.com"}, {"password", "123"}});
    EXPECT_EQ(weak.body["error"]["message"], "WEAK_PASSWORD : Password should be at least 6 characters");
    EXPECT_EQ(
        auth("signUp", {{"email", "ANNA@example.com"}, {"password", "secret1"}}).body["error"]["message"],
        "EMAIL_EXISTS");
    EXPECT_EQ(auth("signInWithPassword", {{"email", "x@example.com"}, {"password", "secret1"}})
                  .body["error"]["message"],
              "EMAIL_NOT_FOUND");
    // A body that is not JSON is refused with 400 before any account is touched.
    EXPECT_EQ(
        reply(client->Post("/identitytoolkit.googleapis.com/v1/accounts:signUp", "{oops", "application/json"))
            .status,
        400);

    const auto looked = auth("lookup", {{"idToken", idToken}});
    ASSERT_EQ(looked.status, 200);
    EXPECT_EQ(looked.body["users"][0]["localId"], uid);
    EXPECT_EQ(looked.body["users"][0]["emailVerified"], false);
    EXPECT_EQ(looked.body["users"][0]["disabled"], false);

    const auto reset =
        auth("sendOobCode", {{"requestType", "PASSWORD_RESET"}, {"email", "anna@example.com"}});
    EXPECT_EQ(reset.status, 200);
    EXPECT_EQ(reset.body["email"], "anna@example.com");

    // The refresh is sent form-encoded, not as JSON, as the secure token endpoint takes it.
    httplib::Params form{{"grant_type", "refresh_token"}, {"refresh_token", refreshToken}};
    const auto refreshed = reply(client->Post("/securetoken.googleapis.com/v1/token?key=test-key", form));
    ASSERT_EQ(refreshed.status, 200);
    EXPECT_EQ(refreshed.body["user_id"], uid);
    // The refresh token is replaced on use, and its successor renews in turn.
    EXPECT_NE(refreshed.body["refresh_token"], refreshToken);
    EXPECT_EQ(refreshed.body["token_type"], "Bearer");
    EXPECT_NE(refreshed.body["id_token"], idToken);
    // The renewed ID token is accepted by the database side for the account's own node.
    EXPECT_EQ(reply(client->Get(withAuth("prod/users/" + uid, refreshed.body["id_token"]))).status, 200);
    httplib::Params nextForm{{"grant_type", "refresh_token"},
                             {"refresh_token", refreshed.body["refresh_token"].get<std::string>()}};
    EXPECT_EQ(reply(client->Post("/securetoken.googleapis.com/v1/token?key=test-key", nextForm)).status, 200);

    httplib::Params badForm{{"grant_type", "refresh_token"}, {"refresh_token", "made-up"}};
    // This request carries no key, and the refusal names the refresh token.
    const auto refused = reply(client->Post("/securetoken.googleapis.com/v1/token", badForm));
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body["error"]["message"], "INVALID_REFRESH_TOKEN");

    // No secret reached the log, and the requests were logged.
    EXPECT_TRUE(logged("POST /identitytoolkit.googleapis.com/v1/accounts:signInWithPassword 400"));
    // Each log line is checked against the password, both tokens, the API key and the "auth="
    // query prefix. The server must therefore log paths without their query.
    for (const auto& line : logLines())
        for (const std::string& secret :
             {std::string("secret1"), idToken, refreshToken, std::string("test-key"), std::string("auth=")})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// The REST database calls are checked under the access rules: merge, read, shallow read, PUT,
// conditional PUT, silent write, refusals and token expiry.
TEST_F(MyCloudDevServerTest, SpeaksTheRealtimeDatabaseRestProtocolUnderTheAccessRules) {
    const auto anna = auth("signUp", {{"email", "anna@example.com"}, {"password", "secret1"}});
    const auto bruno = auth("signUp", {{"email", "bruno@example.com"}, {"password", "secret1"}});
    const std::string uid = anna.body["localId"];
    const std::string token = anna.body["idToken"];
    const std::string therapy = "prod/users/" + uid + "/therapies/th_1";

    auto patched =
        client->Patch(withAuth(therapy, token), R"({"status":"ENABLED","days":7})", "application/json");
    ASSERT_TRUE(patched);
    EXPECT_EQ(patched->status, 200);
    // A PATCH answers with the children it was sent, not with the whole node.
    EXPECT_EQ(parseJsonOrDiscarded(patched->body), (MyJson{{"status", "ENABLED"}, {"days", 7}}));
    ASSERT_EQ(client->Patch(withAuth(therapy, token), R"({"status":"DISABLED"})", "application/json")->status,
              200);

    const auto got = reply(client->Get(withAuth(therapy, token)));
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, (MyJson{{"days", 7}, {"status", "DISABLED"}}));
    // A child that does not exist reads as the literal body "null".
    EXPECT_EQ(client->Get(withAuth(therapy + "/nothing", token))->body, "null");
    // shallow=true replaces each child's value with true, so the reply lists keys only.
    EXPECT_EQ(reply(client->Get(withAuth("prod/users/" + uid, token) + "&shallow=true")).body,
              (MyJson{{"therapies", true}}));

    const std::string unauthorised = R"({"error":"Permission denied"})";
    auto withoutAuth = client->Get("/" + therapy + ".json");
    // A missing token and another user's node give the same 401 body.
    EXPECT_EQ(withoutAuth->status, 401);
    EXPECT_EQ(parseJsonOrDiscarded(withoutAuth->body), parseJsonOrDiscarded(unauthorised));
    auto othersNode = client->Patch(withAuth("prod/users/" + std::string(bruno.body["localId"]), token),
                                    R"({"x":1})", "application/json");
    EXPECT_EQ(othersNode->status, 401);
    EXPECT_EQ(parseJsonOrDiscarded(othersNode->body), parseJsonOrDiscarded(unauthorised));
    const auto badToken = reply(client->Get(withAuth(therapy, "forged")));
    EXPECT_EQ(badToken.status, 401);
    // A token that cannot be parsed gets its own message, distinct from a missing token.
    EXPECT_EQ(badToken.body["error"], "Could not parse auth token.");

    const auto notJson = reply(client->Patch(withAuth(therapy, token), "{\"status\":", "application/json"));
    EXPECT_EQ(notJson.status, 400);
    EXPECT_TRUE(notJson.body["error"].is_string());
    // Only a JSON object can be merged, and a key containing "." is refused.
    EXPECT_EQ(reply(client->Patch(withAuth(therapy, token), "[1,2]", "application/json")).status, 400);
    EXPECT_EQ(reply(client->Patch(withAuth(therapy, token), R"({"a.b":1})", "application/json")).status, 400);

    // A PUT on a child path replaces just that child; the sibling "status" stays.
    auto put = client->Put(withAuth(therapy + "/days", token), "14", "application/json");
    EXPECT_EQ(put->status, 200);
    EXPECT_EQ(reply(client->Get(withAuth(therapy, token))).body,
              (MyJson{{"days", 14}, {"status", "DISABLED"}}));
    // A blank condition is refused, never taken for no condition.
    for (const std::string blank : {"\"\"", "\" \"", " \"\" "}) {
        // Each header is a quoted empty string, alone or with spaces around it.
        const auto conditional =
            client->Put(withAuth(therapy + "/days", token), {{"if-match", blank}}, "28", "application/json");
        ASSERT_TRUE(conditional);
        EXPECT_EQ(conditional->status, 400) << "[" << blank << "]";
    }
    // The value is still 14, so none of the refused conditional writes took effect.
    EXPECT_EQ(reply(client->Get(withAuth(therapy + "/days", token))).body, MyJson(14));
    auto silent =
        client->Patch(withAuth(therapy, token) + "&print=silent", R"({"days":21})", "application/json");
    // print=silent answers 204 with an empty body, and the write still applies.
    EXPECT_EQ(silent->status, 204);
    EXPECT_TRUE(silent->body.empty());

    // Two hours passes the 3600-second lifetime that sign-up reported in expiresIn.
    MyClock::advance(std::chrono::hours(2));
    const auto expired = reply(client->Get(withAuth(therapy, token)));
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.body["error"], "Auth token is expired");
}

TEST_F(MyCloudDevServerTest, AMergeWithoutATokenCostsAboutAsLittleAsAOneKeyWrite) {
    const auto [uid, token] = account("anna@example.com");
    const std::string node = "prod/users/" + uid;
    MyJson many = MyJson::object();
    // Appending to the object's container directly adds the 16,000 keys in order without a lookup
    // per key.
    auto& entries = static_cast<MyJson::object_t::Container&>(many.get_ref<MyJson::object_t&>());
    for (int i = 0; i < 16000; ++i) entries.emplace_back("k" + std::to_string(i), i);
    const std::string manyKeys = many.dump();

    // The fastest of a few tries of each, so that a busy machine does not decide.
    const auto fastest = [&](const std::function<int()>& request) {
        // Taking the best of three tries keeps a momentary stall of the machine from deciding the
        // comparison.
        auto best = std::chrono::steady_clock::duration::max();
        int status = 0;
        for (int i = 0; i < 3; ++i) {
            const auto start = std::chrono::steady_clock::now();
            status = request();
            best = std::min(best, std::chrono::steady_clock::now() - start);
        }
        return std::pair{best, status};
    };
    const auto [oneKey, oneKeyStatus] = fastest([&] {
        return reply(client->Patch(withAuth(node, token), R"({"name":"Anna"})", "application/json")).status;
    });
    // Without a token this merge gets 400, not 401, so the body is parsed even with no auth. The
    // bound below caps that cost at 30 one-key writes.
    const auto [refused, refusedStatus] = fastest(
        [&] { return reply(client->Patch("/" + node + ".json", manyKeys, "application/json")).status; });
    EXPECT_EQ(oneKeyStatus, 200);
    EXPECT_EQ(refusedStatus, 400);
    // The refused merge parses 16,000 keys once, in linear time, and stops at the key limit.
    EXPECT_LT(refused, oneKey * 30) << "one key: " << oneKey.count() << ", refused: " << refused.count();

    // With a token the limit answers the same, and says why.
    const auto limited = reply(client->Patch(withAuth(node, token), manyKeys, "application/json"));
    EXPECT_EQ(limited.status, 400);
    // The error text names the limit of 1000 keys per merge.
    EXPECT_NE(limited.body["error"].get<std::string>().find("at most 1000"), std::string::npos);
    // A forged token is refused before the body is looked at.
    EXPECT_EQ(reply(client->Patch(withAuth(node, "forged"), "{not json", "application/json")).status, 401);
}

TEST_F(MyCloudDevServerTest, AChunkedBodyCountsAgainstTheSizeLimit) {
    const auto [uid, token] = account("anna@example.com");
    // Four texts of 9 MB, each allowed, 36 MB in all: more than a request may carry.
    const std::string text(9 * 1024 * 1024, 'a');
    std::string body = "{";
    for (const char* key : {"a", "b", "c", "d"})
        body += std::string(body.size() > 1 ? "," : "") + "\"" + key + "\":\"" + text + "\"";
    body += "}";
    // Giving a content provider without a length makes httplib send the body chunked, so the
    // server cannot refuse it from a Content-Length header.
    auto sent = client->Patch(
        withAuth("prod/users/" + uid, token),
        [&](std::size_t offset, httplib::DataSink& sink) {
            // Each call sends at most 1 MiB from offset. The last call sends the remainder and
            // marks the body done.
            const std::size_t size = std::min<std::size_t>(1024 * 1024, body.size() - offset);
            sink.write(body.data() + offset, size);
            if (offset + size == body.size()) sink.done();
            return true;
        },
        "application/json");
    // The server stops reading at the limit: an answer, when the client gets one, says so.
    if (sent) {
        // The server may close the connection before answering, so the status is checked only when
        // a reply arrived.
        EXPECT_EQ(sent->status, 413);
    }
    // Reading "null" shows that none of the refused body was stored.
    EXPECT_EQ(client->Get(withAuth("prod/users/" + uid, token))->body, "null");
}

TEST_F(MyCloudDevServerTest, AKeyThatIsNotUtf8InThePathIsRefusedAndTheNodeStaysReadable) {
    const auto [uid, token] = account("anna@example.com");
    const std::string node = "prod/users/" + uid;
    ASSERT_EQ(client->Patch(withAuth(node, token), R"({"name":"Anna"})", "application/json")->status, 200);
    // Each key percent-decodes to invalid UTF-8: a lone 0xFF byte, a truncated two-byte sequence,
    // an overlong encoding and a surrogate.
    for (const char* key : {"%FF", "caf%C3", "%C0%AF", "%ED%A0%80"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(client->Put(withAuth(node + "/" + key, token), "1", "application/json")->status, 400);
        EXPECT_EQ(client->Get(withAuth(node + "/" + key, token))->status, 400);
    }
    // A complete two-byte sequence is accepted. The read below returns the whole node, so the
    // refused keys left nothing that breaks reading it.
    EXPECT_EQ(client->Put(withAuth(node + "/caf%C3%A9", token), "1", "application/json")->status, 200);
    const auto read = reply(client->Get(withAuth(node, token)));
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.body, (MyJson{{"café", 1}, {"name", "Anna"}}));
}

TEST_F(MyCloudDevServerTest, SlowClientsHoldingAHeaderOpenDoNotStallTheOthers) {
    std::vector<int> slow;
    // Each socket sends a request line and one header but never the blank line that ends the
    // header. The request stays incomplete on the server.
    for (int i = 0; i < 12; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(serverPort));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        const std::string partial = "GET /prod.json HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        ASSERT_EQ(send(fd, partial.data(), partial.size(), 0), static_cast<ssize_t>(partial.size()));
        slow.push_back(fd);
    }
    // With a one-second read timeout, the ordinary request passes only if the twelve stalled
    // connections do not hold up its answer.
    client->set_read_timeout(1);
    const auto answer = client->Get("/prod.json");
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    // 401 is expected because the request has no token; any answer shows it was served.
    EXPECT_EQ(answer->status, 401);
    for (const int fd : slow) close(fd);
}

TEST_F(MyCloudDevServerTest, AStreamingReadSendsTheWholeValueThenEachChangeAsEvents) {
    const auto [uid, idToken] = account("anna@example.com");
    const std::string node = "prod/users/" + uid;
    ASSERT_EQ(
        client->Patch(withAuth(node + "/profile", idToken), R"({"name":"Anna"})", "application/json")->status,
        200);

    // Another user's node is refused before any stream starts.
    const auto [otherUid, otherToken] = account("mark@example.com");
    // A stream request for another user's node gets a plain 401 before any event is sent.
    const auto refused = client->Get(withAuth(node, otherToken), {{"Accept", "text/event-stream"}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);

    // The stream needs its own client because its Get blocks until stop is called.
    httplib::Client streaming("127.0.0.1", serverPort);
    streaming.set_read_timeout(10);
    std::mutex mutex;
    std::condition_variable grew;
    std::string text;
    std::string contentType;
    std::thread reader([&] {
        streaming.Get(
            withAuth(node, idToken), {{"Accept", "text/event-stream"}},
            [&](const httplib::Response& response) {
                // The response handler records the content type and lets the body be read only on
                // status 200.
                contentType = response.get_header_value("Content-Type");
                return response.status == 200;
            },
            [&](const char* data, std::size_t length) {
                // Chunks are appended under the mutex, and heard is woken on each one.
                std::lock_guard lock(mutex);
                text.append(data, length);
                grew.notify_all();
                return true;
            });
    });
    // heard waits up to five seconds for the exact text to appear anywhere in what has arrived so
    // far.
    const auto heard = [&](const std::string& expected) {
        std::unique_lock lock(mutex);
        return grew.wait_for(lock, std::chrono::seconds(5),
                             [&] { return text.find(expected) != std::string::npos; });
    };
    // The stream opens with a put event at "/" carrying the node's whole value.
    EXPECT_TRUE(heard("event: put\ndata: {\"path\":\"/\",\"data\":{\"profile\":{\"name\":\"Anna\"}}}\n\n"));
    ASSERT_EQ(client
                  ->Patch(withAuth(node + "/therapies/th_1", idToken), R"({"status":"ENABLED"})",
                          "application/json")
                  ->status,
              200);
    // A later merge arrives as a patch event, with its path relative to the streamed node.
    EXPECT_TRUE(
        heard("event: patch\ndata: {\"path\":\"/therapies/th_1\",\"data\":{\"status\":\"ENABLED\"}}\n\n"));
    // stop ends the blocked Get so that the reader thread can be joined.
    streaming.stop();
    reader.join();
    EXPECT_EQ(contentType, "text/event-stream");
}

}  // namespace
}  // namespace curavia::test
