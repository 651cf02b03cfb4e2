// The outbox over the REST backend, with the fault proxy between the adapters and curavia-cloud
// (started by the CTest fixture): whatever fault a request meets, every queued write reaches the
// server exactly once and in order once the fault has passed.

#include <gtest/gtest.h>

#include "MyDevServerBackend.h"
#include "MyFaultProxy.h"
#include "account/MyApp.h"
#include "account/MyNetworkManager.h"
#include "account/MyNetworkUserManager.h"
#include "core/MyClock.h"
#include "core/MyPaths.h"
#include "platform/MyPlatform.h"
#include "platform/firebase/MyFirebaseBackend.h"

namespace curavia {
namespace {

using namespace std::chrono_literals;
using Fault = test::MyFaultProxy::Fault;

class MyOutboxFaultTest : public test::DevServerTest {
  protected:
    void SetUp() override {
        DevServerTest::SetUp();
        if (HasFatalFailure()) return;
        proxy = std::make_unique<test::MyFaultProxy>(serverUrl);
        MyPaths::setRoot(freshFolder("outbox-faults"));

        MyOptionalError error;
        auto made = test::devServerBackend(proxy->baseUrl(), 200ms, error);
        ASSERT_TRUE(made) << (error ? error->description : "");
        backend = *made;
        backend.install();
        MyApp::reset();

        bool called = false;
        std::optional<MyAuthUser> user;
        backend.auth->signUp(uniqueEmail("faults"), "secret-123",
                             [&](std::optional<MyAuthUser> u, MyOptionalError) {
                                 user = u;
                                 called = true;
                             });
        ASSERT_TRUE(waitFor([&] { return called; }));
        ASSERT_TRUE(user);
        uid = user->uid;
    }

    void endServers() override {
        backend = {};
        proxy.reset();
    }

    std::unique_ptr<test::MyFaultProxy> proxy;
    MyFirebaseBackend backend;
    std::string uid;
};

TEST_F(MyOutboxFaultTest, EveryQueuedWriteArrivesOnceAndInOrderAfterTheFault) {
    const struct {
        const char* name;
        Fault fault;
        const char* method;
        const char* pathPrefix;  // "" : the user's node
        bool renewToken;
    } cases[] = {
        {"500 on the token renewal", Fault::ServerError, "POST", "/securetoken.googleapis.com/", true},
        {"500 on the write", Fault::ServerError, "PATCH", "", false},
        {"429 with Retry-After", Fault::TooManyRequests, "PATCH", "", false},
        {"408", Fault::RequestTimeout, "PATCH", "", false},
        {"307", Fault::Redirect, "PATCH", "", false},
        {"dropped connection", Fault::DropConnection, "PATCH", "", false},
    };
    const std::string node = MyNetworkUserManager::getUserPath(uid);
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        const int faultsBefore = proxy->faultsServed();
        const auto passedBefore = proxy->passed().size();
        proxy->inject(c.fault, c.method, *c.pathPrefix ? c.pathPrefix : "/" + node, 2);
        // The ID token is due for renewal by the app's clock.
        if (c.renewToken) MyClock::setFixed(MyClock::now() + 1h);

        std::vector<std::string> paths;
        for (int i = 0; i < 3; ++i) {
            paths.push_back(node + "/notes/r" + std::to_string(round) + "-" + std::to_string(i));
            MyApp::networkManager().updateChildValuesOnRef(paths.back(), {{"seq", i}, {"fault", c.name}},
                                                           nullptr);
        }
        ASSERT_TRUE(waitFor([] { return MyApp::networkManager().outbox().empty(); }));
        EXPECT_EQ(proxy->faultsServed() - faultsBefore, 2);

        // The writes the server took. (One it refused because the 2-second ID token had expired meanwhile
        // is repeated by the adapter with a renewed token: it did not arrive.)
        std::vector<std::string> arrived;
        const auto passed = proxy->passed();
        for (auto at = passed.begin() + static_cast<std::ptrdiff_t>(passedBefore); at != passed.end(); ++at)
            if (at->method == "PATCH" && at->status == 200) arrived.push_back(at->path);
        std::vector<std::string> expected;
        for (const auto& path : paths) expected.push_back("/" + path + ".json");
        EXPECT_EQ(arrived, expected);
    }

    // And the server holds them all.
    bool called = false;
    MyJson notes;
    backend.database->readValue(node + "/notes", [&](MyJson value, MyOptionalError) {
        notes = std::move(value);
        called = true;
    });
    ASSERT_TRUE(waitFor([&] { return called; }));
    EXPECT_EQ(notes.size(), 3 * std::size(cases));
}

}  // namespace
}  // namespace curavia
