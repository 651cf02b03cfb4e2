#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MyDate.h"
#include "core/MyError.h"
#include "core/MyJson.h"
#include "platform/MyAuthService.h"
#include "platform/MyRealtimeDatabase.h"
#include "platform/embedded/MyEmbeddedRules.h"

namespace curavia {

class MyEmbeddedTree;

class MySqliteDatabase;

// A password-reset code as the cloud issued it, for the channel that hands it to the account's owner.
struct MyPasswordResetCode {
    std::string email;
    std::string code;
    MyDate expiry;
};

struct MyEmbeddedCloudSettings {
    // The accounts that carry the admin claim (may read all of prod/users): the existing accounts the
    // operator names by uid, and the accounts of these addresses once the address is verified. Signing
    // up with an address alone never makes an administrator.
    std::vector<std::string> adminUids;
    std::vector<std::string> adminEmails;
    // As the hosted project setting: sign-in answers INVALID_LOGIN_CREDENTIALS for both an unknown
    // address and a wrong password, and a reset mail to an unknown address answers success.
    bool emailEnumerationProtection = false;
    std::chrono::seconds idTokenLifetime{3600};
    // Failed sign-ins in a row after which an account refuses sign-in for `lockoutDuration`.
    int failedSignInLimit = 5;
    std::chrono::seconds lockoutDuration{std::chrono::minutes(15)};
    std::chrono::seconds passwordResetLifetime{std::chrono::hours(1)};
    // Wrong reset codes within `lockoutDuration` after which every code is refused until that time
    // has passed: the codes are short enough to be typed.
    int failedResetLimit = 10;
    // The channel that hands a reset code to the account's owner: a notification of the device in
    // the app, the operator's console in the dev server. Without one no reset can be asked for.
    std::function<void(const MyPasswordResetCode&)> deliverPasswordReset;
    // libsodium's minimum Argon2id cost instead of the interactive one; for tests only.
    bool fastPasswordHashing = false;
    std::string projectId = "curavia-embedded";
};

// Why the cloud refused or failed.
struct MyCloudFailure {
    enum class Kind {
        Auth,              // an authentication refusal; `message` is the service's error text
        InvalidToken,      // the ID token is not one the service issued
        ExpiredToken,      // the ID token expired, was revoked, or its account is disabled
        PermissionDenied,  // the access rules refuse the location
        InvalidData,       // a path, key or value the database does not accept
        Storage,           // the data file could not be read or written
        Stale,             // a conditional write found the location changed since its version
    };
    Kind kind = Kind::Storage;
    // For Auth, the hosted service's error text: "EMAIL_EXISTS", "WEAK_PASSWORD : Password should be at
    // least 6 characters"; otherwise a sentence for people.
    std::string message;

    bool operator==(const MyCloudFailure&) const = default;
};

template <typename T>
struct MyCloudResult {
    std::optional<T> value;
    std::optional<MyCloudFailure> failure;  // set exactly when `value` is absent
};

// A location's value with its version, the ETag of the REST interface.
struct MyVersionedValue {
    MyJson value;
    std::string version;
};

// A signed-in session as the service hands it out.
struct MyEmbeddedSession {
    MyAuthUser user;
    std::string idToken;
    std::string refreshToken;
    MyDate idTokenExpiry;
};

// What accounts:lookup tells about an account.
struct MyEmbeddedAccount {
    MyAuthUser user;
    bool disabled = false;
    MyDate createdAt;
    std::optional<MyDate> lastLoginAt;
};

// The embedded cloud: accounts, sessions, the JSON tree, messaging installations and topic
// subscriptions, and password-reset requests, all in one SQLite file. It is the app's default
// backend, and the dev server serves it over the hosted service's REST protocol.
//
// Passwords are kept as Argon2id hashes and tokens as hashes only. ID tokens are unsecured JWTs
// (alg "none") whose claims clients may read; they are honoured only while their hash is on file.
// Every operation is safe from any thread; the file may also be opened by a second process.
class MyEmbeddedCloud {
  public:
    static constexpr const char* kFileName = "EmbeddedCloud.sqlite";
    // Passwords are 6 to 4096 characters long, as the hosted service's password policy allows.
    static constexpr std::size_t kMinPasswordLength = 6;
    static constexpr std::size_t kMaxPasswordLength = 4096;
    // Children one merge may name; a larger merge is refused as invalid data. The app merges one
    // record's fields at a time, a few dozen keys.
    static constexpr std::size_t kMaxMergeKeys = 1000;

    // Opens (creating when needed) the cloud in `folder`; absent, with a log line, when the file
    // cannot be opened.
    static std::shared_ptr<MyEmbeddedCloud> open(const std::filesystem::path& folder,
                                                 MyEmbeddedCloudSettings settings = {});
    ~MyEmbeddedCloud();

    const MyEmbeddedCloudSettings& settings() const { return settings_; }

    // --- Accounts (Identity Toolkit) ---
    MyCloudResult<MyEmbeddedSession> signUp(const std::string& email, const std::string& password);
    MyCloudResult<MyEmbeddedSession> signIn(const std::string& email, const std::string& password);
    // A fresh ID token for the session of the refresh token.
    MyCloudResult<MyEmbeddedSession> refresh(const std::string& refreshToken);
    MyCloudResult<MyEmbeddedAccount> lookup(const std::string& idToken);
    // Issues a one-use code, valid for `passwordResetLifetime`, and hands it to the settings' channel;
    // the account's earlier codes stop working. Only the code's hash is kept; no mail is sent.
    std::optional<MyCloudFailure> sendPasswordReset(const std::string& email);
    // Sets the new password with a code; answers the account's e-mail address. Blanks, dashes and
    // letter case of a typed code do not matter.
    MyCloudResult<std::string> resetPassword(const std::string& code, const std::string& newPassword);
    // A reset code as a person reads and types it: "7KQ2-MX9D".
    static std::string newResetCode();
    // Ends the session: its refresh token and ID tokens stop working.
    void signOut(const std::string& refreshToken);
    // Deletes the account of the ID token, with its sessions and reset codes (accounts:delete); the
    // database's values stay, as the hosted service keeps them.
    std::optional<MyCloudFailure> deleteAccount(const std::string& idToken);

    // Account administration for the developer (dev server commands, tests). False when no account
    // has the address.
    bool setAccountDisabled(const std::string& email, bool disabled);
    bool setEmailVerified(const std::string& email, bool verified);

    // --- Database (Realtime Database), each checked against the access rules ---
    MyCloudResult<MyJson> read(const std::optional<std::string>& idToken, const std::string& path);
    // The children's keys only, a child that is a map reading as true and a value as itself; the
    // location's own value when it holds one. Reads only the first leaf of each child.
    MyCloudResult<MyJson> readShallow(const std::optional<std::string>& idToken, const std::string& path);
    // Whether the ID token is one the service honours now; absent token: no failure (nobody signed in,
    // left to the access rules). Cheap: callers check it before parsing a request's body.
    std::optional<MyCloudFailure> checkIdToken(const std::optional<std::string>& idToken);
    // Merge: each key of `children` (a relative path, "a" or "a/b") is replaced, the others stay.
    std::optional<MyCloudFailure> update(const std::optional<std::string>& idToken, const std::string& path,
                                         const MyJson& children);
    // Replaces the location; null removes it.
    std::optional<MyCloudFailure> set(const std::optional<std::string>& idToken, const std::string& path,
                                      const MyJson& value);
    // The value with its version: a digest of the value's JSON text, so it changes exactly when the
    // value does.
    MyCloudResult<MyVersionedValue> readVersioned(const std::optional<std::string>& idToken,
                                                  const std::string& path);
    // set() only while the location's version is still `version`; otherwise a Stale failure and the
    // location's current value and version in `current`, when given.
    std::optional<MyCloudFailure> setIfVersion(const std::optional<std::string>& idToken,
                                               const std::string& path, const MyJson& value,
                                               const std::string& version,
                                               MyVersionedValue* current = nullptr);
    static std::string versionOf(const MyJson& value);

    // --- Listening (what the REST interface streams) ---
    using Listener = std::function<void(const MyDatabaseEvent& event)>;
    // Registers `listener` for the changes under the location, when the token's principal may read
    // it; it hears a put of the whole value at "/" before listen() answers, then the changes that
    // writes through this object make (not those of another process on the same file), in the
    // order they were made, on the writer's thread. A listener must not call back into the cloud.
    MyCloudResult<MyListenerId> listen(const std::optional<std::string>& idToken, const std::string& path,
                                       Listener listener);
    // After it answers the listener is not called again.
    void stopListening(MyListenerId listener);

    // --- Messaging ---
    // This device's installation token, made once and kept.
    MyCloudResult<std::string> localInstallationToken();
    std::optional<MyCloudFailure> subscribe(const std::string& installationToken, const std::string& topic);
    std::vector<std::string> subscribedTopics(const std::string& installationToken);

    // --- Errors as the ports hand them out ---
    // The auth error of a failure: the auth port's one table read with the service's error text.
    static MyError authError(const MyCloudFailure& failure);
    static MyError databaseError(const MyCloudFailure& failure);

    static bool isValidEmail(const std::string& email);

  private:
    MyEmbeddedCloud(std::filesystem::path folder, MyEmbeddedCloudSettings settings);

    struct AccountRow;
    std::optional<AccountRow> accountByEmail(const std::string& email);
    std::optional<AccountRow> accountByUid(const std::string& uid);
    // A new session; `replacedHash` names the session whose refresh token it replaces.
    MyEmbeddedSession issueSession(const AccountRow& account,
                                   const std::optional<std::string>& replacedHash = std::nullopt);
    std::string issueIdToken(const AccountRow& account, const std::string& refreshHash);
    bool isAdmin(const std::string& uid, const std::string& email, bool emailVerified) const;
    std::string hashPassword(const std::string& password) const;
    // Spends the time a password check of an existing account takes, so that refusals do not tell
    // which addresses have accounts.
    void checkDummyPassword(const std::string& password);
    // The principal of an ID token; absent token: absent principal; a refused token: the failure.
    MyCloudResult<std::optional<MyEmbeddedPrincipal>> principal(const std::optional<std::string>& idToken);
    // A read of the location the rules let the token's principal read, by the tree operation given.
    MyCloudResult<MyJson> checkedRead(const std::optional<std::string>& idToken, const std::string& pathText,
                                      MyJson (MyEmbeddedTree::*treeRead)(const std::vector<std::string>&));
    // Whether so many wrong reset codes were tried lately that every code is refused; with the lock held.
    bool resetCodesLocked(MyDate now);
    void countWrongResetCode(MyDate now);
    // Tells the listeners concerned of a write at `at` just committed (a put of `data`, or a patch
    // of the children in `data`), in order: the listeners' lock is taken before `held` (the lock of
    // db_) is let go.
    // Where the users' nodes live (prod/users/<uid>, as the rules grant them): an account's node
    // is removed with the account.
    static constexpr std::array<std::string_view, 2> kUsersRoot{"prod", "users"};
    void announce(std::unique_lock<std::mutex>& held, MyEmbeddedTree& tree,
                  const std::vector<std::string>& at, MyDatabaseEvent::Kind kind, const MyJson& data);

    std::filesystem::path folder_;
    MyEmbeddedCloudSettings settings_;
    std::mutex mutex_;  // guards db_
    std::unique_ptr<MySqliteDatabase> db_;
    struct Listening {
        std::vector<std::string> path;
        Listener listener;
    };
    std::mutex listenersMutex_;  // taken after mutex_, never before; held while listeners are told
    std::map<MyListenerId, Listening> listeners_;
    MyListenerId lastListener_ = 0;
    std::once_flag dummyHashMade_;
    std::string dummyHash_;
};

}  // namespace curavia
