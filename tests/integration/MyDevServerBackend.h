#pragma once

#include <chrono>
#include <optional>
#include <string>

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

}  // namespace curavia::test
