#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/MyError.h"
#include "platform/firebase/MyFirebaseConfig.h"

namespace curavia {

// The addresses of the REST requests, for the hosted service, the official emulators or a dev
// server:
//   hosted    https://identitytoolkit.googleapis.com/v1/accounts:<method>?key=<key>
//             https://securetoken.googleapis.com/v1/token?key=<key>
//             <databaseURL>/<path>.json?auth=<id token>
//   emulator  http://<host:port>/identitytoolkit.googleapis.com/v1/accounts:<method>?key=<key>
//             http://<host:port>/securetoken.googleapis.com/v1/token?key=<key>
//             http://<host:port>/<path>.json?ns=<namespace>&auth=<id token>
//   dev       the emulator forms on the dev server's base address (no ns=)
struct MyFirebaseEndpoints {
    std::string identityToolkit;  // up to and including "/v1/"
    std::string secureToken;      // the token-refresh address, without query
    std::string database;         // root of the JSON tree, without trailing slash
    std::optional<std::string> databaseNamespace;
    std::string apiKey;
    // The hosted service mails its password-reset links; an emulator or a dev server only shows them
    // on its console.
    bool mailsResetLinks = true;

    static std::optional<MyFirebaseEndpoints> make(const MyFirebaseConfig& config, MyOptionalError& error);

    std::string authUrl(std::string_view method) const;
    std::string tokenUrl() const;
    // The address of a location ("prod/users/u1"; empty for the root) with the optional extra query
    // ("shallow=true") and the ID token last. Absent, with the error, when a key of the path is not
    // a valid database key (empty, or holding . $ # [ ] or a control character).
    std::optional<std::string> databaseUrl(std::string_view path, const std::optional<std::string>& idToken,
                                           std::string_view query, MyOptionalError& error) const;

    // Percent-encoding of a query value or path key.
    static std::string escape(std::string_view text);
};

}  // namespace curavia
