/*
 * Opens the embedded cloud's SQLite file in a folder, creating it readable only by its owner, and
 * brings its schema to version 2 in one transaction. The schema covers accounts, sessions with
 * their ID tokens, password resets, installations and topic subscriptions, plus the tree schema
 * from MyEmbeddedTree. open turns a failed libsodium start or a throwing constructor into nullptr
 * with a log line. authError and databaseError map MyCloudFailure kinds onto the error codes of
 * the auth and realtime database ports.
 */
#include "platform/embedded/MyEmbeddedCloud.h"

#include <fstream>

#include "core/MySqlite.h"
#include "platform/MyAuthErrors.h"
#include "platform/MyRealtimeDatabase.h"
#include "platform/embedded/MyEmbeddedCloudHelpers.h"
#include "platform/embedded/MyEmbeddedTree.h"

namespace curavia {

using namespace embedded;

std::shared_ptr<MyEmbeddedCloud> MyEmbeddedCloud::open(const std::filesystem::path& folder,
                                                       MyEmbeddedCloudSettings settings) {
    // sodium_init returns a negative value only on failure; calling it again after a success is
    // harmless.
    if (sodium_init() < 0) {
        MyUtils::log("Embedded cloud: libsodium could not be initialised");
        return nullptr;
    }
    try {
        return std::shared_ptr<MyEmbeddedCloud>(new MyEmbeddedCloud(folder, std::move(settings)));
    } catch (const std::exception& error) {
        MyUtils::log(std::string("Embedded cloud: cannot open ") + (folder / kFileName).string() + ": " +
                     error.what());
        return nullptr;
    }
}

MyEmbeddedCloud::MyEmbeddedCloud(std::filesystem::path folder, MyEmbeddedCloudSettings settings)
    : folder_(std::move(folder)), settings_(std::move(settings)) {
    for (auto& email : settings_.adminEmails) email = lowerCased(email);
    // The dummy hash costs one full password hash and is made at most once per instance, and only
    // when enumeration protection is on.
    if (settings_.emailEnumerationProtection)
        std::call_once(dummyHashMade_, [this] { dummyHash_ = hashPassword(randomToken()); });
    std::filesystem::create_directories(folder_);
    const auto file = folder_ / kFileName;
    // The file is created empty before SQLite opens it, so its owner-only mode is in place before
    // any row is written.
    if (!std::filesystem::exists(file)) {
        // Password hashes live here: the file (and its journal, which copies its mode) is the owner's only.
        std::ofstream created(file);
        std::filesystem::permissions(file,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace);
    }
    db_ = std::make_unique<MySqliteDatabase>(file);
    db_->execute("PRAGMA journal_mode = WAL");
    db_->execute("PRAGMA foreign_keys = ON");
    // With WAL, NORMAL keeps the file consistent through crashes; only a power cut may lose the last commits.
    db_->execute("PRAGMA synchronous = NORMAL");
    MySqliteTransaction transaction(*db_);
    auto version = db_->prepare("PRAGMA user_version");
    // A new file reports user_version 0, and an older one reports 1. The statement is reset so it
    // does not stay open while the schema is changed.
    const std::int64_t storedVersion = version.step() ? version.integer(0) : 0;
    version.reset();
    // Every CREATE uses IF NOT EXISTS, so on an existing file the batch only sets user_version.
    // With foreign_keys on, deleting an account cascades to its sessions, their ID tokens and its
    // reset codes.
    db_->execute(
        "CREATE TABLE IF NOT EXISTS accounts ("
        " uid TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL,"
        " email_verified INTEGER NOT NULL DEFAULT 0, disabled INTEGER NOT NULL DEFAULT 0,"
        " created_at INTEGER NOT NULL, last_login_at INTEGER,"
        " failed_sign_ins INTEGER NOT NULL DEFAULT 0, last_failed_at INTEGER);"
        "CREATE TABLE IF NOT EXISTS sessions ("
        " refresh_hash TEXT PRIMARY KEY, uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,"
        " created_at INTEGER NOT NULL, last_used_at INTEGER NOT NULL, successor_hash TEXT);"
        "CREATE INDEX IF NOT EXISTS sessions_uid ON sessions(uid);"
        "CREATE TABLE IF NOT EXISTS id_tokens ("
        " token_hash TEXT PRIMARY KEY,"
        " refresh_hash TEXT NOT NULL REFERENCES sessions(refresh_hash) ON DELETE CASCADE,"
        " expires_at INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS id_tokens_session ON id_tokens(refresh_hash);"
        "CREATE TABLE IF NOT EXISTS password_resets ("
        " code_hash TEXT PRIMARY KEY, uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,"
        " requested_at INTEGER NOT NULL, expires_at INTEGER NOT NULL, used INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS password_reset_failures (failed_at INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS installations ("
        " token TEXT PRIMARY KEY, created_at INTEGER NOT NULL, local INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS subscriptions ("
        " token TEXT NOT NULL REFERENCES installations(token) ON DELETE CASCADE, topic TEXT NOT NULL,"
        " subscribed_at INTEGER NOT NULL, PRIMARY KEY (token, topic)) WITHOUT ROWID;"
        "PRAGMA user_version = 2;");
    // Version 1 files predate refresh tokens being replaced on use.
    if (storedVersion == 1) db_->execute("ALTER TABLE sessions ADD COLUMN successor_hash TEXT");
    MyEmbeddedTree::createSchema(*db_);
    // Table creation, the version bump, the migration and the tree schema all run in this one
    // transaction, committed only after every step has succeeded.
    transaction.commit();
    // Each rule problem is logged separately; the rules still load, but nothing is granted through
    // the rules that were not understood.
    for (const auto& problem : MyEmbeddedRules::shipped().problems())
        MyUtils::log("Embedded cloud: access rule not understood, nothing is granted: " + problem);
}

MyEmbeddedCloud::~MyEmbeddedCloud() = default;

// --- Errors ---

MyError MyEmbeddedCloud::authError(const MyCloudFailure& failure) {
    // A storage failure becomes the internal auth error; every other kind is read from its
    // server-style message.
    if (failure.kind == MyCloudFailure::Kind::Storage)
        return {kAuthErrorDomain, kAuthErrorInternal, "The account store could not be read or written."};
    return authErrorFromServerMessage(failure.message);
}

MyError MyEmbeddedCloud::databaseError(const MyCloudFailure& failure) {
    // Storage failures map to the network error on purpose, so callers treat them as worth
    // retrying.
    switch (failure.kind) {
        case MyCloudFailure::Kind::PermissionDenied:
            return {kDatabaseErrorDomain, kDatabaseErrorPermissionDenied,
                    "Permission denied: the access rules do not allow this location."};
        case MyCloudFailure::Kind::InvalidData:
            return {kDatabaseErrorDomain, kDatabaseErrorInvalidData, failure.message};
        case MyCloudFailure::Kind::Stale:
            return {kDatabaseErrorDomain, kDatabaseErrorDataStale, failure.message};
        case MyCloudFailure::Kind::Storage:
            // Like an unreachable server: the write may succeed when tried again.
            return {kDatabaseErrorDomain, kDatabaseErrorNetwork, failure.message};
        // Every token or auth failure ends up as the expired-token error, which tells the user to
        // sign in again.
        case MyCloudFailure::Kind::Auth:
        case MyCloudFailure::Kind::InvalidToken:
        case MyCloudFailure::Kind::ExpiredToken:
            break;
    }
    return {kDatabaseErrorDomain, kDatabaseErrorExpiredToken,
            "The session is no longer valid: sign in again."};
}

}  // namespace curavia
