/*
 * Declares the bundle of Firebase adapters and the options used to build it. make builds the
 * bundle from a configuration and returns nothing when endpoints cannot be derived. install then
 * puts the adapters into MyPlatform, so it belongs after a successful make.
 */
#pragma once

#include <memory>
#include <optional>

#include "core/MyError.h"
#include "platform/firebase/MyCurlHttpClient.h"
#include "platform/firebase/MyFirebaseAuthService.h"
#include "platform/firebase/MyFirebaseConfig.h"
#include "platform/firebase/MyFirebaseMessaging.h"
#include "platform/firebase/MyFirebaseRealtimeDatabase.h"

namespace curavia {

// Passed through unchanged: http configures the shared curl client, database the realtime
// database.
struct MyFirebaseBackendOptions {
    MyCurlOptions http;
    MyFirebaseRealtimeDatabase::Options database;
};

// The three adapters of the Firebase backend over one HTTP client.
struct MyFirebaseBackend {
    std::shared_ptr<MyFirebaseAuthService> auth;
    std::shared_ptr<MyFirebaseRealtimeDatabase> database;
    std::shared_ptr<MyFirebaseMessaging> messaging;

    static std::optional<MyFirebaseBackend> make(const MyFirebaseConfig& config,
                                                 const MyFirebaseBackendOptions& options,
                                                 MyOptionalError& error);
    // Puts the adapters into MyPlatform.
    void install() const;
};

}  // namespace curavia
