#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "MyIntegrationTest.h"
#include "MyTestServices.h"
#include "account/MyNetworkManager.h"
#include "platform/firebase/MyFirebaseBackend.h"

namespace curavia::test {

// The REST backend of one app instance on a dev server address (or a fault proxy in front of one):
// connections within 5 s, answers within `timeout`, a connection probe every `probeInterval` (0: none).
inline std::optional<MyFirebaseBackend> devServerBackend(
    const std::string& url, std::chrono::milliseconds probeInterval, MyOptionalError& error,
    std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    MyFirebaseConfig config;
    config.apiKey = "dev-key";
    config.projectId = "demo-curavia";
    config.devServerUrl = url;
    MyFirebaseBackendOptions options;
    options.http.connectTimeout = std::chrono::seconds(5);
    options.http.timeout = timeout;
    options.database.probeInterval = probeInterval;
    return MyFirebaseBackend::make(config, options, error);
}

// The newest reset code the server printed for `email` on its console (the fixture keeps it in
// server.log beside its state file).
inline std::string resetCodeOnTheConsole(const std::string& email) {
    const char* state = std::getenv("CURAVIA_CLOUD_STATE");
    if (!state) return {};
    std::ifstream console(std::filesystem::path(state).parent_path() / "server.log");
    const std::string lead = "password reset code for " + email + ": ";
    std::string line;
    std::string code;
    while (std::getline(console, line))
        if (const auto at = line.find(lead); at != std::string::npos) {
            const auto start = at + lead.size();
            code = line.substr(start, line.find(' ', start) - start);
        }
    return code;
}

// Base of the tests of the app's services against the dev server that the CTest fixture
// curavia_cloud started: its address, failed writes sent again within 50 ms to 2 s, and at the end
// the app's and the platform's services ended (before the test's servers, which endServers drops),
// the folders of freshFolder removed.
class DevServerTest : public IntegrationTest {
  protected:
    void SetUp() override {
        IntegrationTest::SetUp();
        savedDelays_ = MyNetworkManager::retryDelays();
        using namespace std::chrono_literals;
        MyNetworkManager::retryDelays() = {50ms, 400ms, 2s};
        const auto url = fixtureValue("CURAVIA_CLOUD_STATE", "url");
        ASSERT_TRUE(url)
            << "curavia-cloud is not running: run these tests through ctest (fixture curavia_cloud)";
        serverUrl = *url;
    }

    void TearDown() override {
        endAppServices();
        endServers();
        MyNetworkManager::retryDelays() = savedDelays_;
        for (const auto& folder : folders_) std::filesystem::remove_all(folder);
        IntegrationTest::TearDown();
    }

    // Drops the test's backends and proxies, once no service of the app uses them.
    virtual void endServers() {}

    // An empty folder of the temporary folder, named after the test and this process, removed at the end.
    std::filesystem::path freshFolder(const std::string& name) {
        const auto folder =
            std::filesystem::temp_directory_path() / ("curavia-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        folders_.push_back(folder);
        return folder;
    }

    std::string serverUrl;

  private:
    MyNetworkManager::RetryDelays savedDelays_;
    std::vector<std::filesystem::path> folders_;
};

}  // namespace curavia::test
