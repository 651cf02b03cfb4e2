#pragma once

// What the parts of the embedded cloud share (MyEmbeddedCloud*.cpp): its constants, small helpers
// and the account row. Included only by those files.

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <optional>
#include <string>

#include "core/MyClock.h"
#include "core/MyUtils.h"
#include "platform/embedded/MyEmbeddedCloud.h"

namespace curavia {

namespace embedded {

// A session not used for this long ends; an account keeps at most this many sessions, the least
// recently used giving way.
inline constexpr auto kSessionIdleLifetime = std::chrono::days(60);
inline constexpr int kMaxSessionsPerAccount = 20;
// A refresh token is replaced each time it is used. The replaced one is still honoured for a moment,
// in case the answer that carried its successor was lost on the way; later, using it is refused.
inline constexpr auto kReplacedSessionGrace = std::chrono::minutes(2);
// Expired ID tokens are kept this long so that a late request learns "expired", not "unknown".
inline constexpr auto kExpiredTokenRetention = std::chrono::hours(24);

inline std::int64_t ms(MyDate date) {
    return millisecondsOf(date);
}

inline std::string lowerCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

inline std::size_t characterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

inline std::string base64Url(const void* bytes, std::size_t size) {
    std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), static_cast<const unsigned char*>(bytes), size,
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

inline std::string randomToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return base64Url(bytes, sizeof bytes);
}

// A user id in the hosted service's style: 28 letters and digits.
inline std::string randomUid() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string uid(28, ' ');
    for (char& c : uid) c = kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
    return uid;
}

// Tokens are stored only as this hash: a copy of the file gives nobody a working token.
inline std::string tokenHash(const std::string& token) {
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    char hex[crypto_generichash_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

inline MyCloudFailure authFailure(std::string message) {
    return {MyCloudFailure::Kind::Auth, std::move(message)};
}

// Why a new password is refused; absent when it may be set.
inline std::optional<MyCloudFailure> passwordProblem(const std::string& password) {
    const std::size_t length = characterCount(password);
    if (length < MyEmbeddedCloud::kMinPasswordLength)
        return authFailure("WEAK_PASSWORD : Password should be at least 6 characters");
    if (length > MyEmbeddedCloud::kMaxPasswordLength)
        return authFailure("WEAK_PASSWORD : Password should be at most 4096 characters");
    return std::nullopt;
}

template <typename T>
MyCloudResult<T> refused(MyCloudFailure failure) {
    return {std::nullopt, std::move(failure)};
}

inline MyCloudFailure storageFailure(const std::exception& error) {
    MyUtils::log(std::string("Embedded cloud storage error: ") + error.what());
    return {MyCloudFailure::Kind::Storage, "The embedded cloud could not read or write its data file."};
}

inline bool isValidTopic(const std::string& topic) {
    if (topic.empty() || topic.size() > 900) return false;
    return std::all_of(topic.begin(), topic.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == '~' ||
               c == '%';
    });
}

}  // namespace embedded

struct MyEmbeddedCloud::AccountRow {
    std::string uid;
    std::string email;
    std::string passwordHash;
    bool emailVerified = false;
    bool disabled = false;
    MyDate createdAt;
    std::optional<MyDate> lastLoginAt;
    int failedSignIns = 0;
    std::optional<MyDate> lastFailedAt;

    MyAuthUser user() const { return {uid, email, emailVerified}; }
};

}  // namespace curavia
