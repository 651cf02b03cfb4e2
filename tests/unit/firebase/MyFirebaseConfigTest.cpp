/*
 * Reads the service configuration from a property list or a JSON file and from emulator
 * environment variables, checking the fields taken from each source. Every broken or missing input
 * yields no configuration, plus an error in the config error domain whose description names the
 * problem.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "CuraviaTestEnvironment.h"
#include "platform/firebase/MyFirebaseConfig.h"

namespace curavia {
namespace {

// The test data directory comes from a macro set at build time.
const std::filesystem::path kData = CURAVIA_FIREBASE_TEST_DATA;

class MyFirebaseConfigTest : public test::CuraviaTest {};

TEST_F(MyFirebaseConfigTest, ReadsThePropertyListThatTheConsoleHandsOut) {
    MyOptionalError error;
    const auto config = MyFirebaseConfig::fromFile(kData / "GoogleService-Info.plist", error);
    ASSERT_TRUE(config) << error->description;
    EXPECT_FALSE(error);
    EXPECT_EQ(config->apiKey, "AIzaTestKey-plist_0123456789");
    EXPECT_EQ(config->projectId, "demo-curavia");
    EXPECT_EQ(config->databaseUrl, "https://demo-curavia-default-rtdb.europe-west1.firebasedatabase.app");
    EXPECT_EQ(config->googleAppId, "1:123456789012:ios:abcdef0123456789");
    EXPECT_EQ(config->gcmSenderId, "123456789012");
}

// The expected values are those of the first client entry that carries an API key.
TEST_F(MyFirebaseConfigTest, ReadsGoogleServicesJsonTakingTheFirstClientWithAnApiKey) {
    MyOptionalError error;
    const auto config = MyFirebaseConfig::fromFile(kData / "google-services.json", error);
    ASSERT_TRUE(config) << error->description;
    EXPECT_EQ(config->apiKey, "AIzaTestKey-json_9876543210");
    EXPECT_EQ(config->projectId, "demo-curavia");
    EXPECT_EQ(config->databaseUrl, "https://demo-curavia-default-rtdb.firebaseio.com");
    EXPECT_EQ(config->googleAppId, "1:123456789012:android:fedcba9876543210");
}

TEST_F(MyFirebaseConfigTest, BrokenFilesGiveAClearErrorAndNoConfiguration) {
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"malformed.plist", "not valid XML"},
        {"no-project.plist", "names no PROJECT_ID"},
        {"truncated-google-services.json", "not a JSON object"},
        {"wrong-kinds-google-services.json", "names no client[].api_key[].current_key"},
        {"missing-file.plist", "Cannot read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        MyOptionalError error;
        EXPECT_FALSE(MyFirebaseConfig::fromFile(kData / c.file, error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain, kFirebaseConfigErrorDomain);
        EXPECT_NE(error->description.find(c.says), std::string::npos) << error->description;
    }
}

TEST_F(MyFirebaseConfigTest, TextsThatAreNoPropertyListAreRefused) {
    // A binary property list is refused by its header, an HTML text for lacking a plist dict, and
    // an empty text as invalid XML; an empty API_KEY string counts as no key at all.
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"bplist00\x01\x02", "binary property list"},
        {"<html><body>not a plist</body></html>", "no <plist><dict>"},
        {"", "not valid XML"},
        {"<plist><dict><key>API_KEY</key><string></string><key>PROJECT_ID</key><string>p</string></dict></"
         "plist>",
         "names no API_KEY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MyOptionalError error;
        EXPECT_FALSE(MyFirebaseConfig::fromPlist(c.text, error));
        ASSERT_TRUE(error);
        EXPECT_NE(error->description.find(c.says), std::string::npos) << error->description;
    }
}

TEST_F(MyFirebaseConfigTest, EmulatorHostsComeFromTheEnvironmentWhenSet) {
    MyFirebaseConfig config;
    // An empty variable counts as unset.
    setenv("FIREBASE_AUTH_EMULATOR_HOST", "127.0.0.1:9099", 1);
    setenv("FIREBASE_DATABASE_EMULATOR_HOST", "", 1);
    config.applyEnvironment();
    // The variables are removed right after applyEnvironment, whose values the config already
    // holds, as the checks below show; later tests therefore see neither variable.
    unsetenv("FIREBASE_AUTH_EMULATOR_HOST");
    unsetenv("FIREBASE_DATABASE_EMULATOR_HOST");
    EXPECT_EQ(config.authEmulatorHost, "127.0.0.1:9099");
    EXPECT_FALSE(config.databaseEmulatorHost);
}

}  // namespace
}  // namespace curavia
