#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CuraviaTestEnvironment.h"
#include "platform/embedded/MyEmbeddedAuthService.h"
#include "platform/embedded/MyEmbeddedCloud.h"
#include "platform/embedded/MyEmbeddedRealtimeDatabase.h"

namespace curavia::test {

// The shared fixture of the embedded cloud tests: a cloud in a fresh temporary folder (cheap
// password hashing), and helpers that run the ports' calls to their answers.
class EmbeddedCloudTest : public CuraviaTest {
  protected:
    void SetUp() override {
        CuraviaTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "curavia-embedded-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        settings.fastPasswordHashing = true;
        settings.deliverPasswordReset = recordResetCode();
        cloud = MyEmbeddedCloud::open(folder, settings);
        ASSERT_NE(cloud, nullptr);
    }

    void TearDown() override {
        CuraviaTest::TearDown();
        cloud.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void reopen(MyEmbeddedCloudSettings newSettings) {
        newSettings.fastPasswordHashing = true;
        if (!newSettings.deliverPasswordReset) newSettings.deliverPasswordReset = recordResetCode();
        cloud.reset();
        settings = newSettings;
        cloud = MyEmbeddedCloud::open(folder, settings);
        ASSERT_NE(cloud, nullptr);
    }

    MyEmbeddedSession signUp(const std::string& email, const std::string& password = "secret1") {
        auto result = cloud->signUp(email, password);
        EXPECT_TRUE(result.value) << (result.failure ? result.failure->message : "");
        return result.value.value_or(MyEmbeddedSession{});
    }

    struct AuthAnswer {
        bool called = false;
        std::optional<MyAuthUser> user;
        MyOptionalError error;
    };

    // Signs in (or up) through the port and drains the queues.
    AuthAnswer run(const std::function<void(MyAuthService::UserCompletion)>& call) {
        auto answer = std::make_shared<AuthAnswer>();
        call([answer](std::optional<MyAuthUser> user, MyOptionalError error) {
            answer->called = true;
            answer->user = std::move(user);
            answer->error = std::move(error);
        });
        drainQueues();
        return *answer;
    }

    struct ReadAnswer {
        bool called = false;
        MyJson value;
        MyOptionalError error;
    };

    ReadAnswer read(MyRealtimeDatabase& database, const std::string& path) {
        auto answer = std::make_shared<ReadAnswer>();
        database.readValue(path, [answer](MyJson value, MyOptionalError error) {
            *answer = {true, std::move(value), std::move(error)};
        });
        drainQueues();
        return *answer;
    }

    MyOptionalError update(MyRealtimeDatabase& database, const std::string& path, const MyJson& children) {
        auto answer = std::make_shared<MyOptionalError>(MyError{"not answered", -1, ""});
        database.updateChildValues(path, children,
                                   [answer](MyOptionalError error) { *answer = std::move(error); });
        drainQueues();
        return *answer;
    }

    // Every byte the cloud keeps on disk: the database file, its journal and the shared-memory file.
    std::string storedBytes() const {
        std::string bytes;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::ifstream in(folder / (std::string(MyEmbeddedCloud::kFileName) + suffix), std::ios::binary);
            bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return bytes;
    }

    // The reset codes handed to the account's owner, as the channel received them.
    std::function<void(const MyPasswordResetCode&)> recordResetCode() {
        return [this](const MyPasswordResetCode& reset) {
            std::lock_guard lock(resetCodesMutex);
            resetCodes.push_back(reset);
        };
    }
    std::string lastResetCode() {
        std::lock_guard lock(resetCodesMutex);
        return resetCodes.empty() ? std::string() : resetCodes.back().code;
    }

    std::filesystem::path folder;
    MyEmbeddedCloudSettings settings;
    std::mutex resetCodesMutex;
    std::vector<MyPasswordResetCode> resetCodes;
    std::shared_ptr<MyEmbeddedCloud> cloud;
};

// A user of the app: the auth and database ports of one app instance, signed in to an account.
struct EmbeddedUser {
    std::shared_ptr<MyEmbeddedAuthService> auth;
    std::shared_ptr<MyEmbeddedRealtimeDatabase> database;
    std::string uid;
};

}  // namespace curavia::test
