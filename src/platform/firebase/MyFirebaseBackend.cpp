/*
 * Builds the Firebase backend from a project configuration and hands its adapters to MyPlatform.
 * make derives the endpoints, then creates one curl HTTP client shared by the authentication
 * service and the database. install only registers adapters that make already built.
 */
#include "platform/firebase/MyFirebaseBackend.h"

#include "platform/MyPlatform.h"

namespace curavia {

std::optional<MyFirebaseBackend> MyFirebaseBackend::make(const MyFirebaseConfig& config,
                                                         const MyFirebaseBackendOptions& options,
                                                         MyOptionalError& error) {
    auto endpoints = MyFirebaseEndpoints::make(config, error);
    // Without endpoints nothing is built; error is left to MyFirebaseEndpoints::make.
    if (!endpoints) return std::nullopt;
    auto http = std::make_shared<MyCurlHttpClient>(options.http);
    MyFirebaseBackend backend;
    backend.auth = MyFirebaseAuthService::make(*endpoints, http);
    // The database receives the auth service, so auth must be created first.
    backend.database = MyFirebaseRealtimeDatabase::make(*endpoints, backend.auth, http, options.database);
    backend.messaging = std::make_shared<MyFirebaseMessaging>();
    return backend;
}

void MyFirebaseBackend::install() const {
    MyPlatform::setAuth(auth);
    MyPlatform::setDatabase(database);
    MyPlatform::setMessaging(messaging);
}

}  // namespace curavia
