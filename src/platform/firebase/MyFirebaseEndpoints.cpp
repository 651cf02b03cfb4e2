/*
 * Turns a MyFirebaseConfig into the REST addresses for sign-in, token refresh and the database,
 * then formats each request's URL from them. make decides the setup once, in a fixed order. A dev
 * server address replaces all three bases. Otherwise the auth and database emulator variables each
 * override their own part independently. Any part not overridden uses the hosted service. After
 * make succeeds, authUrl, tokenUrl and databaseUrl only read the struct's fields and append the
 * escaped API key, path keys, namespace, query and ID token.
 */
#include "platform/firebase/MyFirebaseEndpoints.h"

#include <cctype>

#include "platform/MyRealtimeDatabase.h"

namespace curavia {

namespace {

// These names serve as the host of the hosted service and also as the first path segment on an
// emulator or dev server.
constexpr std::string_view kIdentityToolkitHost = "identitytoolkit.googleapis.com";
constexpr std::string_view kSecureTokenHost = "securetoken.googleapis.com";

// Every configuration failure uses code 1 in kFirebaseConfigErrorDomain and differs only in its
// text.
MyError configError(std::string description) {
    return MyError{kFirebaseConfigErrorDomain, 1, std::move(description)};
}

std::string withoutTrailingSlashes(std::string text) {
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text;
}

// "host:port" as the emulator variables give it: no scheme, no path, no blanks.
bool isHostAndPort(std::string_view text) {
    // Containing "://" means a scheme was given, and host:port must not have one.
    if (text.empty() || text.find("://") != std::string_view::npos) return false;
    for (const char c : text)
        if (c == '/' || c == '?' || c == '#' || c == '@' || std::isspace(static_cast<unsigned char>(c)) ||
            std::iscntrl(static_cast<unsigned char>(c)))
            return false;
    return true;
}

struct Address {
    std::string scheme;
    std::string host;
};

std::optional<Address> parseBase(std::string_view url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return std::nullopt;
    Address address{std::string(url.substr(0, schemeEnd)), {}};
    std::string_view rest = url.substr(schemeEnd + 3);
    // The authority ends at the first '/', '?' or '#'.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (rest.empty() || rest.find('@') != std::string_view::npos) return std::nullopt;
    if (rest.front() == '[') {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        address.host = std::string(rest.substr(1, close - 1));
    } else {
        // Without a port, find returns npos and the whole authority is the host.
        address.host = std::string(rest.substr(0, rest.find(':')));
    }
    // This checks the whole URL, including its path and query, not just the host.
    for (const char c : url)
        if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)))
            return std::nullopt;
    return address;
}

// Only the names of this machine itself: "127.evil.example" is a name anybody may register.
bool isLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host == "127.0.0.1";
}

// The database's name: the first label of its host name.
std::string namespaceOf(const MyFirebaseConfig& config) {
    if (config.databaseUrl)
        if (const auto address = parseBase(*config.databaseUrl))
            return address->host.substr(0, address->host.find('.'));
    return config.projectId + "-default-rtdb";
}

// '/' is not checked here because databaseUrl has already split the path on it.
bool isValidKey(std::string_view key) {
    if (key.empty()) return false;
    for (const char c : key)
        if (c == '.' || c == '$' || c == '#' || c == '[' || c == ']' ||
            std::iscntrl(static_cast<unsigned char>(c)))
            return false;
    return true;
}

}  // namespace

// Keeps letters, digits and "-_.~", and turns every other byte into %XX with uppercase hex. For
// example, "a b/c" becomes "a%20b%2Fc". Under the default C locale, each byte of 0x80 or above is
// also encoded.
std::string MyFirebaseEndpoints::escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            // The high nibble comes first, then the low one: '/' (0x2F) gives "%2F".
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0xF]);
        }
    }
    return out;
}

// Fills the struct or returns nothing. Either way, error is left set or cleared to match the
// result.
std::optional<MyFirebaseEndpoints> MyFirebaseEndpoints::make(const MyFirebaseConfig& config,
                                                             MyOptionalError& error) {
    MyFirebaseEndpoints endpoints;
    endpoints.apiKey = config.apiKey;

    // A dev server wins over both emulator variables and sets no namespace, so its URLs carry no
    // ns=.
    if (config.devServerUrl) {
        const auto address = parseBase(*config.devServerUrl);
        if (!address || (address->scheme != "http" && address->scheme != "https")) {
            error = configError("The dev server address \"" + *config.devServerUrl +
                                "\" is not an http(s) address.");
            return std::nullopt;
        }
        // Plain http carries the tokens in the clear: only to this machine.
        if (address->scheme == "http" && !isLoopback(address->host)) {
            error =
                configError("The dev server is reached over plain http only on this machine (127.0.0.1).");
            return std::nullopt;
        }
        const std::string base = withoutTrailingSlashes(*config.devServerUrl);
        endpoints.identityToolkit = base + "/" + std::string(kIdentityToolkitHost) + "/v1/";
        endpoints.secureToken = base + "/" + std::string(kSecureTokenHost) + "/v1/token";
        endpoints.database = base;
        endpoints.mailsResetLinks = false;
        error.reset();
        return endpoints;
    }

    // The auth emulator is always reached over http. The host:port check keeps the value from
    // adding a scheme, path or query.
    if (config.authEmulatorHost) {
        if (!isHostAndPort(*config.authEmulatorHost)) {
            error = configError("FIREBASE_AUTH_EMULATOR_HOST must be host:port, not \"" +
                                *config.authEmulatorHost + "\".");
            return std::nullopt;
        }
        const std::string base = "http://" + *config.authEmulatorHost + "/";
        endpoints.identityToolkit = base + std::string(kIdentityToolkitHost) + "/v1/";
        endpoints.secureToken = base + std::string(kSecureTokenHost) + "/v1/token";
        endpoints.mailsResetLinks = false;
    } else {
        endpoints.identityToolkit = "https://" + std::string(kIdentityToolkitHost) + "/v1/";
        endpoints.secureToken = "https://" + std::string(kSecureTokenHost) + "/v1/token";
    }

    // The database emulator needs no database URL. Its namespace is taken from that URL if
    // present, else from the project ID, and goes out as ns=.
    if (config.databaseEmulatorHost) {
        if (!isHostAndPort(*config.databaseEmulatorHost)) {
            error = configError("FIREBASE_DATABASE_EMULATOR_HOST must be host:port, not \"" +
                                *config.databaseEmulatorHost + "\".");
            return std::nullopt;
        }
        endpoints.database = "http://" + *config.databaseEmulatorHost;
        endpoints.databaseNamespace = namespaceOf(config);
    } else {
        // Only the hosted database needs the URL, and it must be https.
        if (!config.databaseUrl) {
            error = configError(
                "The Firebase configuration names no database URL (DATABASE_URL or firebase_url).");
            return std::nullopt;
        }
        const auto address = parseBase(*config.databaseUrl);
        if (!address || address->scheme != "https") {
            error = configError("The database URL \"" + *config.databaseUrl + "\" is not an https address.");
            return std::nullopt;
        }
        endpoints.database = withoutTrailingSlashes(*config.databaseUrl);
    }
    error.reset();
    return endpoints;
}

// For example, "signInWithPassword" gives identityToolkit +
// "accounts:signInWithPassword?key=<escaped key>". The method name is inserted as given.
std::string MyFirebaseEndpoints::authUrl(std::string_view method) const {
    return identityToolkit + "accounts:" + std::string(method) + "?key=" + escape(apiKey);
}

std::string MyFirebaseEndpoints::tokenUrl() const {
    return secureToken + "?key=" + escape(apiKey);
}

// Trims the outer slashes, checks each key, and appends it escaped. For example, "/prod/users/u1/"
// gives database + "/prod/users/u1.json". An empty inner key, as in "a//b", is refused by
// isValidKey.
std::optional<std::string> MyFirebaseEndpoints::databaseUrl(std::string_view path,
                                                            const std::optional<std::string>& idToken,
                                                            std::string_view query,
                                                            MyOptionalError& error) const {
    std::string url = database;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto key = path.substr(0, slash);
        if (!isValidKey(key)) {
            error = MyError{kDatabaseErrorDomain, kDatabaseErrorInvalidData,
                            "The database path holds an invalid key \"" + std::string(key) + "\"."};
            return std::nullopt;
        }
        // Appended in two steps: GCC 12 at -O3 reports a false -Wrestrict for "/" + std::string.
        url += '/';
        url += escape(key);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // If no key was appended, the URL is still the bare root, which needs "/.json". Otherwise
    // ".json" attaches to the last key.
    url += url.size() == database.size() ? "/.json" : ".json";
    // A view, not a string: assigning a literal to a string here trips GCC 12's false -Wrestrict at -O3.
    std::string_view separator = "?";
    // The first parameter gets "?" and every later one gets "&". The order is ns, then query, then
    // auth.
    const auto append = [&](std::string_view parameter) {
        url += separator;
        url += parameter;
        separator = "&";
    };
    if (databaseNamespace) append("ns=" + escape(*databaseNamespace));
    // The extra query is appended unescaped, exactly as the caller wrote it.
    if (!query.empty()) append(query);
    if (idToken) append("auth=" + escape(*idToken));
    error.reset();
    return url;
}

}  // namespace curavia
