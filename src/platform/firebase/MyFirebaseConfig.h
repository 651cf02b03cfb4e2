#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/MyError.h"

namespace curavia {

inline constexpr const char* kFirebaseConfigErrorDomain = "MyFirebaseConfig";

// The project configuration of the Firebase backend: what the project's GoogleService-Info.plist or
// google-services.json says, and where the requests go instead of the hosted service.
struct MyFirebaseConfig {
    std::string apiKey;
    std::string projectId;
    std::optional<std::string> databaseUrl;  // "https://<name>.firebaseio.com" or a regional address
    std::optional<std::string> googleAppId;
    std::optional<std::string> gcmSenderId;

    // "host:port" of the official emulators (FIREBASE_AUTH_EMULATOR_HOST,
    // FIREBASE_DATABASE_EMULATOR_HOST).
    std::optional<std::string> authEmulatorHost;
    std::optional<std::string> databaseEmulatorHost;
    // Base address ("http://127.0.0.1:8765") of a dev server that serves both the authentication
    // and the database paths; it wins over everything else.
    std::optional<std::string> devServerUrl;

    // Reads GoogleService-Info.plist (XML property list) or google-services.json, told apart by
    // their content.
    static std::optional<MyFirebaseConfig> fromFile(const std::filesystem::path& file,
                                                    MyOptionalError& error);
    static std::optional<MyFirebaseConfig> fromPlist(std::string_view text, MyOptionalError& error);
    static std::optional<MyFirebaseConfig> fromGoogleServicesJson(std::string_view text,
                                                                  MyOptionalError& error);

    // Takes the emulator hosts from the environment variables when they are set and not empty.
    void applyEnvironment();
};

}  // namespace curavia
