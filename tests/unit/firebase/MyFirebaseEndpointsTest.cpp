/*
 * Checks the addresses built from a configuration for the hosted services, the auth and database
 * emulators and a local dev server. It also covers the escaping and validation of database paths
 * and the refusal of unusable settings. make either returns endpoints or sets an error, and
 * databaseUrl returns no address and sets an error for a bad path.
 */
#include <gtest/gtest.h>

#include "CuraviaTestEnvironment.h"
#include "platform/MyRealtimeDatabase.h"
#include "platform/firebase/MyFirebaseEndpoints.h"

namespace curavia {
namespace {

class MyFirebaseEndpointsTest : public test::CuraviaTest {
  protected:
    // This database URL ends in a slash; the expected addresses show that it is not doubled.
    static MyFirebaseConfig hosted() {
        MyFirebaseConfig config;
        config.apiKey = "KEY";
        config.projectId = "demo-curavia";
        config.databaseUrl = "https://demo-curavia-default-rtdb.europe-west1.firebasedatabase.app/";
        return config;
    }
};

TEST_F(MyFirebaseEndpointsTest, AddressesOfTheHostedServiceTheEmulatorsAndTheDevServer) {
    auto authEmulated = hosted();
    authEmulated.authEmulatorHost = "127.0.0.1:9099";
    auto databaseEmulated = hosted();
    databaseEmulated.databaseEmulatorHost = "localhost:9000";
    auto bothEmulatedNoUrl = hosted();
    bothEmulatedNoUrl.databaseUrl.reset();
    bothEmulatedNoUrl.authEmulatorHost = "[::1]:9099";
    bothEmulatedNoUrl.databaseEmulatorHost = "[::1]:9000";
    auto dev = hosted();
    dev.authEmulatorHost = "127.0.0.1:9099";  // the dev server wins over the emulators
    dev.devServerUrl = "http://127.0.0.1:8765/";

    // Each case gives the expected sign-in, token and read addresses for the path "prod/users/u1"
    // with auth token T. The auth emulator puts its http host in front of the service host name.
    // The database emulator uses http, its own host and an ns query, which is still the project id
    // followed by "-default-rtdb" when there is no database URL at all. The dev server serves
    // everything and takes no ns.
    const struct {
        const char* name;
        MyFirebaseConfig config;
        const char* signIn;
        const char* token;
        const char* read;
        bool mailsResetLinks;  // the emulator and the dev server only show them on their console
    } cases[] = {
        {"hosted", hosted(), "https://identitytoolkit.googleapis.com/v1/accounts:signInWithPassword?key=KEY",
         "https://securetoken.googleapis.com/v1/token?key=KEY",
         "https://demo-curavia-default-rtdb.europe-west1.firebasedatabase.app/prod/users/u1.json?auth=T",
         true},
        {"auth emulator", authEmulated,
         "http://127.0.0.1:9099/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword?key=KEY",
         "http://127.0.0.1:9099/securetoken.googleapis.com/v1/token?key=KEY",
         "https://demo-curavia-default-rtdb.europe-west1.firebasedatabase.app/prod/users/u1.json?auth=T",
         false},
        {"database emulator", databaseEmulated,
         "https://identitytoolkit.googleapis.com/v1/accounts:signInWithPassword?key=KEY",
         "https://securetoken.googleapis.com/v1/token?key=KEY",
         "http://localhost:9000/prod/users/u1.json?ns=demo-curavia-default-rtdb&auth=T", true},
        {"emulators without database URL", bothEmulatedNoUrl,
         "http://[::1]:9099/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword?key=KEY",
         "http://[::1]:9099/securetoken.googleapis.com/v1/token?key=KEY",
         "http://[::1]:9000/prod/users/u1.json?ns=demo-curavia-default-rtdb&auth=T", false},
        {"dev server", dev,
         "http://127.0.0.1:8765/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword?key=KEY",
         "http://127.0.0.1:8765/securetoken.googleapis.com/v1/token?key=KEY",
         "http://127.0.0.1:8765/prod/users/u1.json?auth=T", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MyOptionalError error;
        const auto endpoints = MyFirebaseEndpoints::make(c.config, error);
        ASSERT_TRUE(endpoints) << error->description;
        EXPECT_EQ(endpoints->authUrl("signInWithPassword"), c.signIn);
        EXPECT_EQ(endpoints->tokenUrl(), c.token);
        EXPECT_EQ(endpoints->databaseUrl("prod/users/u1", std::string("T"), {}, error), c.read);
        // Reset links are mailed only when neither the auth emulator nor the dev server is set.
        EXPECT_EQ(endpoints->mailsResetLinks, c.mailsResetLinks);
    }
}

TEST_F(MyFirebaseEndpointsTest, RootQueryAndEscapingOfDatabaseAddresses) {
    MyOptionalError error;
    const auto endpoints = MyFirebaseEndpoints::make(hosted(), error);
    ASSERT_TRUE(endpoints);
    const std::string root = "https://demo-curavia-default-rtdb.europe-west1.firebasedatabase.app";
    // An empty path addresses the root as "/.json", and the query string follows ".json".
    EXPECT_EQ(endpoints->databaseUrl("", std::nullopt, "shallow=true", error), root + "/.json?shallow=true");
    // Leading and trailing slashes are dropped before ".json" is added.
    EXPECT_EQ(endpoints->databaseUrl("/prod/users/", std::nullopt, {}, error), root + "/prod/users.json");
    // Within a segment, space, %, &, ? and = are escaped; the auth token is escaped too, its slash
    // included, while the slashes between segments stay.
    EXPECT_EQ(endpoints->databaseUrl("prod/a b%&?=", std::string("to+k/en="), {}, error),
              root + "/prod/a%20b%25%26%3F%3D.json?auth=to%2Bk%2Fen%3D");
}

TEST_F(MyFirebaseEndpointsTest, InvalidDatabaseKeysAreRefusedBeforeAnyRequest) {
    MyOptionalError error;
    const auto endpoints = MyFirebaseEndpoints::make(hosted(), error);
    ASSERT_TRUE(endpoints);
    // Empty segments, "..", and segments holding ".", "$", "#", brackets or a line break are all
    // refused.
    for (const char* path :
         {"prod//users", "prod/../secret", "prod/a.b", "prod/$x", "prod/#", "prod/[0]", "prod/a\nb"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(endpoints->databaseUrl(path, std::nullopt, {}, error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain, kDatabaseErrorDomain);
        EXPECT_EQ(error->code, kDatabaseErrorInvalidData);
    }
}

TEST_F(MyFirebaseEndpointsTest, UnusableSettingsAreClearErrors) {
    auto noDatabase = hosted();
    noDatabase.databaseUrl.reset();
    auto plainDatabase = hosted();
    // A database URL over plain http is refused.
    plainDatabase.databaseUrl = "http://demo-curavia.firebaseio.com";
    auto emulatorWithScheme = hosted();
    emulatorWithScheme.authEmulatorHost = "http://127.0.0.1:9099";
    auto emulatorWithPath = hosted();
    emulatorWithPath.databaseEmulatorHost = "127.0.0.1:9000/x";
    auto remoteDevServer = hosted();
    remoteDevServer.devServerUrl = "http://192.0.2.10:8765";
    auto devServerWithoutScheme = hosted();
    devServerWithoutScheme.devServerUrl = "127.0.0.1:8765";
    // A name that merely starts like a loopback address may be anybody's host.
    auto lookalikeDevServer = hosted();
    lookalikeDevServer.devServerUrl = "http://127.0.0.1.nip.example:8765";
    auto otherLoopbackDevServer = hosted();
    otherLoopbackDevServer.devServerUrl = "http://127.1.2.3:8765";

    // Emulator hosts must be bare host:port, with neither scheme nor path, and the error names the
    // offending variable; a dev server needs an http or https scheme.
    const struct {
        const char* name;
        MyFirebaseConfig config;
        const char* says;
    } cases[] = {
        {"no database URL", noDatabase, "names no database URL"},
        {"plain http database", plainDatabase, "not an https address"},
        {"emulator host with scheme", emulatorWithScheme, "FIREBASE_AUTH_EMULATOR_HOST must be host:port"},
        {"emulator host with path", emulatorWithPath, "FIREBASE_DATABASE_EMULATOR_HOST must be host:port"},
        {"dev server elsewhere over http", remoteDevServer, "only on this machine"},
        {"dev server without scheme", devServerWithoutScheme, "not an http(s) address"},
        {"dev server on a host named like 127.*", lookalikeDevServer, "only on this machine"},
        {"dev server on another 127.* address", otherLoopbackDevServer, "only on this machine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MyOptionalError error;
        EXPECT_FALSE(MyFirebaseEndpoints::make(c.config, error));
        ASSERT_TRUE(error);
        EXPECT_NE(error->description.find(c.says), std::string::npos) << error->description;
    }
}

}  // namespace
}  // namespace curavia
