#include <gtest/gtest.h>
#include <httplib.h>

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
        const auto port = server->bind("127.0.0.1", 0);
        ASSERT_TRUE(port);
        serving = std::thread([this] { server->listen(); });
        client = std::make_unique<httplib::Client>("127.0.0.1", *port);
        client->set_connection_timeout(5);
        client->set_read_timeout(5);
        client->set_write_timeout(5);
    }

    void TearDown() override {
        server->stop();
        if (serving.joinable()) serving.join();
        EmbeddedCloudTest::TearDown();
    }

    struct Reply {
        int status = 0;
        MyJson body;
    };

    static Reply reply(const httplib::Result& result) {
        if (!result) return {-1, nullptr};
        return {result->status, parseJsonOrDiscarded(result->body)};
    }

    Reply auth(const std::string& operation, const MyJson& body) {
        return reply(
            client->Post("/identitytoolkit.googleapis.com/v1/accounts:" + operation + "?key=test-key",
                         body.dump(), "application/json"));
    }

    static std::string withAuth(const std::string& path, const std::string& idToken) {
        return "/" + path + ".json?auth=" + idToken;
    }

    std::unique_ptr<MyCloudDevServer> server;
    std::thread serving;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(MyCloudDevServerTest, SpeaksTheIdentityToolkitAndSecureTokenProtocols) {
    const auto signedUp =
        auth("signUp", {{"email", "Anna@example.com"}, {"password", "secret1"}, {"returnSecureToken", true}});
    ASSERT_EQ(signedUp.status, 200);
    EXPECT_EQ(signedUp.body["kind"], "identitytoolkit#SignupNewUserResponse");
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
    ASSERT_NE(payloadStart, 0u);
    EXPECT_NE(idToken.find('.', payloadStart), std::string::npos);

    const auto wrong = auth("signInWithPassword", {{"email", "anna@example.com"}, {"password", "secret2"}});
    EXPECT_EQ(wrong.status, 400);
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

    httplib::Params form{{"grant_type", "refresh_token"}, {"refresh_token", refreshToken}};
    const auto refreshed = reply(client->Post("/securetoken.googleapis.com/v1/token?key=test-key", form));
    ASSERT_EQ(refreshed.status, 200);
    EXPECT_EQ(refreshed.body["user_id"], uid);
    EXPECT_EQ(refreshed.body["refresh_token"], refreshToken);
    EXPECT_EQ(refreshed.body["token_type"], "Bearer");
    EXPECT_NE(refreshed.body["id_token"], idToken);
    EXPECT_EQ(reply(client->Get(withAuth("prod/users/" + uid, refreshed.body["id_token"]))).status, 200);

    httplib::Params badForm{{"grant_type", "refresh_token"}, {"refresh_token", "made-up"}};
    const auto refused = reply(client->Post("/securetoken.googleapis.com/v1/token", badForm));
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body["error"]["message"], "INVALID_REFRESH_TOKEN");

    // No secret reached the log, and the requests were logged.
    EXPECT_TRUE(logged("POST /identitytoolkit.googleapis.com/v1/accounts:signInWithPassword 400"));
    for (const auto& line : logLines())
        for (const std::string& secret :
             {std::string("secret1"), idToken, refreshToken, std::string("test-key"), std::string("auth=")})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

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
    EXPECT_EQ(parseJsonOrDiscarded(patched->body), (MyJson{{"status", "ENABLED"}, {"days", 7}}));
    ASSERT_EQ(client->Patch(withAuth(therapy, token), R"({"status":"DISABLED"})", "application/json")->status,
              200);

    const auto got = reply(client->Get(withAuth(therapy, token)));
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, (MyJson{{"days", 7}, {"status", "DISABLED"}}));
    EXPECT_EQ(client->Get(withAuth(therapy + "/nothing", token))->body, "null");
    EXPECT_EQ(reply(client->Get(withAuth("prod/users/" + uid, token) + "&shallow=true")).body,
              (MyJson{{"therapies", true}}));

    const std::string unauthorised = R"({"error":"Permission denied"})";
    auto withoutAuth = client->Get("/" + therapy + ".json");
    EXPECT_EQ(withoutAuth->status, 401);
    EXPECT_EQ(parseJsonOrDiscarded(withoutAuth->body), parseJsonOrDiscarded(unauthorised));
    auto othersNode = client->Patch(withAuth("prod/users/" + std::string(bruno.body["localId"]), token),
                                    R"({"x":1})", "application/json");
    EXPECT_EQ(othersNode->status, 401);
    EXPECT_EQ(parseJsonOrDiscarded(othersNode->body), parseJsonOrDiscarded(unauthorised));
    const auto badToken = reply(client->Get(withAuth(therapy, "forged")));
    EXPECT_EQ(badToken.status, 401);
    EXPECT_EQ(badToken.body["error"], "Could not parse auth token.");

    const auto notJson = reply(client->Patch(withAuth(therapy, token), "{\"status\":", "application/json"));
    EXPECT_EQ(notJson.status, 400);
    EXPECT_TRUE(notJson.body["error"].is_string());
    EXPECT_EQ(reply(client->Patch(withAuth(therapy, token), "[1,2]", "application/json")).status, 400);
    EXPECT_EQ(reply(client->Patch(withAuth(therapy, token), R"({"a.b":1})", "application/json")).status, 400);

    auto put = client->Put(withAuth(therapy + "/days", token), "14", "application/json");
    EXPECT_EQ(put->status, 200);
    EXPECT_EQ(reply(client->Get(withAuth(therapy, token))).body,
              (MyJson{{"days", 14}, {"status", "DISABLED"}}));
    auto silent =
        client->Patch(withAuth(therapy, token) + "&print=silent", R"({"days":21})", "application/json");
    EXPECT_EQ(silent->status, 204);
    EXPECT_TRUE(silent->body.empty());

    MyClock::advance(std::chrono::hours(2));
    const auto expired = reply(client->Get(withAuth(therapy, token)));
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.body["error"], "Auth token is expired");
}

}  // namespace
}  // namespace curavia::test
