#include "platform/embedded/MyEmbeddedCloud.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>

#include "core/MyClock.h"
#include "core/MySqlite.h"
#include "core/MyUtils.h"
#include "platform/MyAuthErrors.h"
#include "platform/MyRealtimeDatabase.h"
#include "platform/embedded/MyEmbeddedTree.h"

namespace curavia {

namespace {

// A session not used for this long ends; an account keeps at most this many sessions, the least
// recently used giving way.
constexpr auto kSessionIdleLifetime = std::chrono::days(60);
constexpr int kMaxSessionsPerAccount = 20;
// Expired ID tokens are kept this long so that a late request learns "expired", not "unknown".
constexpr auto kExpiredTokenRetention = std::chrono::hours(24);

std::int64_t ms(MyDate date) {
    return millisecondsOf(date);
}

std::string lowerCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::size_t characterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string base64Url(const void* bytes, std::size_t size) {
    std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), static_cast<const unsigned char*>(bytes), size,
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

std::string randomToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return base64Url(bytes, sizeof bytes);
}

// A user id in the hosted service's style: 28 letters and digits.
std::string randomUid() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string uid(28, ' ');
    for (char& c : uid) c = kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
    return uid;
}

// Tokens are stored only as this hash: a copy of the file gives nobody a working token.
std::string tokenHash(const std::string& token) {
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    char hex[crypto_generichash_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

MyCloudFailure authFailure(std::string message) {
    return {MyCloudFailure::Kind::Auth, std::move(message)};
}

// Why a new password is refused; absent when it may be set.
std::optional<MyCloudFailure> passwordProblem(const std::string& password) {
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

MyCloudFailure storageFailure(const std::exception& error) {
    MyUtils::log(std::string("Embedded cloud storage error: ") + error.what());
    return {MyCloudFailure::Kind::Storage, "The embedded cloud could not read or write its data file."};
}

std::string utcText(MyDate date) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

bool isValidTopic(const std::string& topic) {
    if (topic.empty() || topic.size() > 900) return false;
    return std::all_of(topic.begin(), topic.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == '~' ||
               c == '%';
    });
}

}  // namespace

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

std::shared_ptr<MyEmbeddedCloud> MyEmbeddedCloud::open(const std::filesystem::path& folder,
                                                       MyEmbeddedCloudSettings settings) {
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
    if (settings_.emailEnumerationProtection)
        std::call_once(dummyHashMade_, [this] { dummyHash_ = hashPassword(randomToken()); });
    std::filesystem::create_directories(folder_);
    const auto file = folder_ / kFileName;
    if (!std::filesystem::exists(file)) {
        // Password hashes live here: the file (and its journal, which copies its mode) is the owner's only.
        std::ofstream{file};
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
    db_->execute(
        "CREATE TABLE IF NOT EXISTS accounts ("
        " uid TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL,"
        " email_verified INTEGER NOT NULL DEFAULT 0, disabled INTEGER NOT NULL DEFAULT 0,"
        " created_at INTEGER NOT NULL, last_login_at INTEGER,"
        " failed_sign_ins INTEGER NOT NULL DEFAULT 0, last_failed_at INTEGER);"
        "CREATE TABLE IF NOT EXISTS sessions ("
        " refresh_hash TEXT PRIMARY KEY, uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,"
        " created_at INTEGER NOT NULL, last_used_at INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS sessions_uid ON sessions(uid);"
        "CREATE TABLE IF NOT EXISTS id_tokens ("
        " token_hash TEXT PRIMARY KEY,"
        " refresh_hash TEXT NOT NULL REFERENCES sessions(refresh_hash) ON DELETE CASCADE,"
        " expires_at INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS id_tokens_session ON id_tokens(refresh_hash);"
        "CREATE TABLE IF NOT EXISTS password_resets ("
        " code_hash TEXT PRIMARY KEY, uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,"
        " requested_at INTEGER NOT NULL, expires_at INTEGER NOT NULL, used INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS installations ("
        " token TEXT PRIMARY KEY, created_at INTEGER NOT NULL, local INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS subscriptions ("
        " token TEXT NOT NULL REFERENCES installations(token) ON DELETE CASCADE, topic TEXT NOT NULL,"
        " subscribed_at INTEGER NOT NULL, PRIMARY KEY (token, topic)) WITHOUT ROWID;"
        "PRAGMA user_version = 1;");
    MyEmbeddedTree::createSchema(*db_);
    transaction.commit();
    for (const auto& problem : MyEmbeddedRules::shipped().problems())
        MyUtils::log("Embedded cloud: access rule not understood, nothing is granted: " + problem);
}

MyEmbeddedCloud::~MyEmbeddedCloud() = default;

// --- Accounts ---

bool MyEmbeddedCloud::isValidEmail(const std::string& email) {
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == email.size() ||
        email.find('@', at + 1) != std::string::npos)
        return false;
    if (email.size() > 320) return false;
    return std::none_of(email.begin(), email.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool MyEmbeddedCloud::isAdmin(const std::string& uid, const std::string& email, bool emailVerified) const {
    const auto named = [](const std::vector<std::string>& list, const std::string& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };
    // An address counts only once its owner proved it: anybody may sign up with any address.
    return named(settings_.adminUids, uid) || (emailVerified && named(settings_.adminEmails, email));
}

void MyEmbeddedCloud::checkDummyPassword(const std::string& password) {
    std::call_once(dummyHashMade_, [this] { dummyHash_ = hashPassword(randomToken()); });
    if (characterCount(password) <= kMaxPasswordLength) [[maybe_unused]]
        const int never = crypto_pwhash_str_verify(dummyHash_.c_str(), password.data(), password.size());
}

std::string MyEmbeddedCloud::hashPassword(const std::string& password) const {
    char hash[crypto_pwhash_STRBYTES];
    const auto ops =
        settings_.fastPasswordHashing ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const auto mem =
        settings_.fastPasswordHashing ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), ops, mem,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return hash;
}

std::optional<MyEmbeddedCloud::AccountRow> MyEmbeddedCloud::accountByEmail(const std::string& email) {
    auto row = db_->prepare(
        "SELECT uid, email, password_hash, email_verified, disabled, created_at, last_login_at, "
        "failed_sign_ins,"
        " last_failed_at FROM accounts WHERE email = ?1");
    row.bind(1, email);
    if (!row.step()) return std::nullopt;
    AccountRow account{row.text(0),         row.text(1),
                       row.text(2),         row.integer(3) != 0,
                       row.integer(4) != 0, dateFromMilliseconds(row.integer(5)),
                       std::nullopt,        static_cast<int>(row.integer(7)),
                       std::nullopt};
    if (!row.isNull(6)) account.lastLoginAt = dateFromMilliseconds(row.integer(6));
    if (!row.isNull(8)) account.lastFailedAt = dateFromMilliseconds(row.integer(8));
    return account;
}

std::optional<MyEmbeddedCloud::AccountRow> MyEmbeddedCloud::accountByUid(const std::string& uid) {
    auto row = db_->prepare("SELECT email FROM accounts WHERE uid = ?1");
    row.bind(1, uid);
    if (!row.step()) return std::nullopt;
    const std::string email = row.text(0);
    row.reset();
    return accountByEmail(email);
}

std::string MyEmbeddedCloud::issueIdToken(const AccountRow& account, const std::string& refreshHash) {
    const MyDate now = MyClock::now();
    const MyDate expiry =
        now + std::chrono::duration_cast<std::chrono::milliseconds>(settings_.idTokenLifetime);
    const auto seconds = [](MyDate d) { return ms(d) / 1000; };
    MyJson claims = {
        {"iss", "https://securetoken.google.com/" + settings_.projectId},
        {"aud", settings_.projectId},
        {"auth_time", seconds(account.lastLoginAt.value_or(now))},
        {"user_id", account.uid},
        {"sub", account.uid},
        {"iat", seconds(now)},
        {"exp", seconds(expiry)},
        {"email", account.email},
        {"email_verified", account.emailVerified},
        {"firebase", {{"identities", {{"email", {account.email}}}}, {"sign_in_provider", "password"}}},
    };
    if (isAdmin(account.uid, account.email, account.emailVerified)) claims["admin"] = true;
    // Unguessable: the token is honoured by its hash on file, not by a signature.
    claims["jti"] = randomToken();
    const std::string header = R"({"alg":"none","typ":"JWT"})";
    const std::string payload = claims.dump();
    const std::string token =
        base64Url(header.data(), header.size()) + "." + base64Url(payload.data(), payload.size()) + ".";

    db_->prepare("DELETE FROM id_tokens WHERE refresh_hash = ?1 AND expires_at < ?2")
        .bind(1, refreshHash)
        .bind(2, ms(now - kExpiredTokenRetention))
        .run();
    db_->prepare("INSERT INTO id_tokens (token_hash, refresh_hash, expires_at) VALUES (?1, ?2, ?3)")
        .bind(1, tokenHash(token))
        .bind(2, refreshHash)
        .bind(3, ms(expiry))
        .run();
    return token;
}

MyEmbeddedSession MyEmbeddedCloud::issueSession(const AccountRow& account,
                                                const std::optional<std::string>& refreshToken) {
    const MyDate now = MyClock::now();
    MyEmbeddedSession session;
    session.user = account.user();
    session.refreshToken = refreshToken.value_or(randomToken());
    const std::string refreshHash = tokenHash(session.refreshToken);
    if (refreshToken) {
        db_->prepare("UPDATE sessions SET last_used_at = ?2 WHERE refresh_hash = ?1")
            .bind(1, refreshHash)
            .bind(2, ms(now))
            .run();
    } else {
        db_->prepare(
               "INSERT INTO sessions (refresh_hash, uid, created_at, last_used_at) VALUES (?1, ?2, ?3, ?3)")
            .bind(1, refreshHash)
            .bind(2, account.uid)
            .bind(3, ms(now))
            .run();
        // Sessions that nobody uses any more do not pile up.
        db_->prepare(
               "DELETE FROM sessions WHERE uid = ?1 AND (last_used_at < ?2 OR refresh_hash NOT IN (SELECT "
               "refresh_hash FROM sessions WHERE uid = ?1 ORDER BY last_used_at DESC, rowid DESC LIMIT "
               "?3))")
            .bind(1, account.uid)
            .bind(2, ms(now - kSessionIdleLifetime))
            .bind(3, std::int64_t{kMaxSessionsPerAccount})
            .run();
    }
    session.idToken = issueIdToken(account, refreshHash);
    session.idTokenExpiry =
        now + std::chrono::duration_cast<std::chrono::milliseconds>(settings_.idTokenLifetime);
    return session;
}

MyCloudResult<MyEmbeddedSession> MyEmbeddedCloud::signUp(const std::string& rawEmail,
                                                         const std::string& password) {
    if (rawEmail.empty()) return refused<MyEmbeddedSession>(authFailure("MISSING_EMAIL"));
    if (password.empty()) return refused<MyEmbeddedSession>(authFailure("MISSING_PASSWORD"));
    if (!isValidEmail(rawEmail)) return refused<MyEmbeddedSession>(authFailure("INVALID_EMAIL"));
    const std::string email = lowerCased(rawEmail);
    try {
        {
            std::lock_guard lock(mutex_);
            if (accountByEmail(email)) return refused<MyEmbeddedSession>(authFailure("EMAIL_EXISTS"));
        }
        if (auto problem = passwordProblem(password)) return refused<MyEmbeddedSession>(*problem);
        // The slow hash is made outside the lock so other requests go on meanwhile.
        const std::string hash = hashPassword(password);
        if (hash.empty())
            return refused<MyEmbeddedSession>(storageFailure(std::runtime_error("password hashing failed")));

        std::lock_guard lock(mutex_);
        MySqliteTransaction transaction(*db_);
        if (accountByEmail(email)) return refused<MyEmbeddedSession>(authFailure("EMAIL_EXISTS"));
        AccountRow account;
        account.uid = randomUid();
        account.email = email;
        account.createdAt = MyClock::now();
        account.lastLoginAt = account.createdAt;
        db_->prepare(
               "INSERT INTO accounts (uid, email, password_hash, created_at, last_login_at) VALUES (?1, ?2, "
               "?3, ?4, ?4)")
            .bind(1, account.uid)
            .bind(2, email)
            .bind(3, hash)
            .bind(4, ms(account.createdAt))
            .run();
        auto session = issueSession(account, std::nullopt);
        transaction.commit();
        return {std::move(session), std::nullopt};
    } catch (const std::exception& error) {
        return refused<MyEmbeddedSession>(storageFailure(error));
    }
}

MyCloudResult<MyEmbeddedSession> MyEmbeddedCloud::signIn(const std::string& rawEmail,
                                                         const std::string& password) {
    if (rawEmail.empty()) return refused<MyEmbeddedSession>(authFailure("MISSING_EMAIL"));
    if (password.empty()) return refused<MyEmbeddedSession>(authFailure("MISSING_PASSWORD"));
    if (!isValidEmail(rawEmail)) return refused<MyEmbeddedSession>(authFailure("INVALID_EMAIL"));
    const std::string email = lowerCased(rawEmail);
    const bool protection = settings_.emailEnumerationProtection;
    const auto wrongPassword = [protection] {
        return refused<MyEmbeddedSession>(
            authFailure(protection ? "INVALID_LOGIN_CREDENTIALS" : "INVALID_PASSWORD"));
    };
    try {
        const MyDate now = MyClock::now();
        const auto lockout = std::chrono::duration_cast<std::chrono::milliseconds>(settings_.lockoutDuration);
        std::optional<AccountRow> account;
        bool admitted = false;
        {
            std::lock_guard lock(mutex_);
            MySqliteTransaction transaction(*db_);
            account = accountByEmail(email);
            if (account) {
                // The attempt counts as a failure before the slow check, in one statement with the limit
                // test, so parallel guesses cannot pass the limit; a success clears the count.
                db_->prepare(
                       "UPDATE accounts SET failed_sign_ins = CASE WHEN last_failed_at > ?3 THEN "
                       "failed_sign_ins + 1 ELSE 1 END, last_failed_at = ?2"
                       " WHERE uid = ?1 AND NOT (IFNULL(last_failed_at, 0) > ?3 AND failed_sign_ins >= ?4)")
                    .bind(1, account->uid)
                    .bind(2, ms(now))
                    .bind(3, ms(now - lockout))
                    .bind(4, std::int64_t{settings_.failedSignInLimit})
                    .run();
                admitted = db_->changes() == 1;
            }
            transaction.commit();
        }
        if (!account || !admitted) {
            // With enumeration protection an unknown or blocked account answers as a wrong password,
            // after as long a check.
            if (protection) {
                checkDummyPassword(password);
                return wrongPassword();
            }
            if (!account) return refused<MyEmbeddedSession>(authFailure("EMAIL_NOT_FOUND"));
            return refused<MyEmbeddedSession>(
                authFailure("TOO_MANY_ATTEMPTS_TRY_LATER : Access to this account has been temporarily "
                            "disabled due to many failed "
                            "login attempts. You can immediately restore it by resetting your password or "
                            "you can try again later."));
        }

        // No account has a password longer than the limit: such a guess is not worth a hash.
        const std::string checkedHash = account->passwordHash;
        const bool matches =
            characterCount(password) <= kMaxPasswordLength &&
            crypto_pwhash_str_verify(checkedHash.c_str(), password.data(), password.size()) == 0;
        if (!matches) return wrongPassword();
        // Hashes made with a lower cost (or by an older library) are upgraded while the password is at hand.
        const auto ops =
            settings_.fastPasswordHashing ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
        const auto mem =
            settings_.fastPasswordHashing ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
        std::string hash = checkedHash;
        if (!account->disabled && crypto_pwhash_str_needs_rehash(hash.c_str(), ops, mem) != 0) {
            const std::string upgraded = hashPassword(password);
            if (!upgraded.empty()) hash = upgraded;
        }

        std::lock_guard lock(mutex_);
        MySqliteTransaction transaction(*db_);
        // The account as it is now: a password reset that ended while the password was checked wins,
        // and the hash checked is never written back over the new one.
        account = accountByUid(account->uid);
        if (!account) return refused<MyEmbeddedSession>(authFailure("USER_NOT_FOUND"));
        if (account->passwordHash != checkedHash) return wrongPassword();
        if (account->disabled) return refused<MyEmbeddedSession>(authFailure("USER_DISABLED"));
        account->lastLoginAt = now;
        db_->prepare(
               "UPDATE accounts SET failed_sign_ins = 0, last_failed_at = NULL, last_login_at = ?2, "
               "password_hash = ?4 WHERE uid = ?1 AND password_hash = ?3")
            .bind(1, account->uid)
            .bind(2, ms(now))
            .bind(3, checkedHash)
            .bind(4, hash)
            .run();
        if (db_->changes() != 1) return wrongPassword();
        auto session = issueSession(*account, std::nullopt);
        transaction.commit();
        return {std::move(session), std::nullopt};
    } catch (const std::exception& error) {
        return refused<MyEmbeddedSession>(storageFailure(error));
    }
}

MyCloudResult<MyEmbeddedSession> MyEmbeddedCloud::refresh(const std::string& refreshToken) {
    if (refreshToken.empty()) return refused<MyEmbeddedSession>(authFailure("MISSING_REFRESH_TOKEN"));
    try {
        std::lock_guard lock(mutex_);
        // A session unused for too long is over, as if it had never been.
        db_->prepare("DELETE FROM sessions WHERE refresh_hash = ?1 AND last_used_at < ?2")
            .bind(1, tokenHash(refreshToken))
            .bind(2, ms(MyClock::now() - kSessionIdleLifetime))
            .run();
        auto row = db_->prepare("SELECT uid FROM sessions WHERE refresh_hash = ?1");
        row.bind(1, tokenHash(refreshToken));
        if (!row.step()) return refused<MyEmbeddedSession>(authFailure("INVALID_REFRESH_TOKEN"));
        const std::string uid = row.text(0);
        row.reset();
        const auto account = accountByUid(uid);
        if (!account) return refused<MyEmbeddedSession>(authFailure("USER_NOT_FOUND"));
        if (account->disabled) return refused<MyEmbeddedSession>(authFailure("USER_DISABLED"));
        MySqliteTransaction transaction(*db_);
        auto session = issueSession(*account, refreshToken);
        transaction.commit();
        return {std::move(session), std::nullopt};
    } catch (const std::exception& error) {
        return refused<MyEmbeddedSession>(storageFailure(error));
    }
}

MyCloudResult<MyEmbeddedAccount> MyEmbeddedCloud::lookup(const std::string& idToken) {
    if (idToken.empty()) return refused<MyEmbeddedAccount>(authFailure("MISSING_ID_TOKEN"));
    try {
        std::lock_guard lock(mutex_);
        auto row = db_->prepare(
            "SELECT s.uid, t.expires_at FROM id_tokens t JOIN sessions s ON s.refresh_hash = t.refresh_hash"
            " WHERE t.token_hash = ?1");
        row.bind(1, tokenHash(idToken));
        if (!row.step() || dateFromMilliseconds(row.integer(1)) <= MyClock::now())
            return refused<MyEmbeddedAccount>(authFailure("INVALID_ID_TOKEN"));
        const std::string uid = row.text(0);
        row.reset();
        const auto account = accountByUid(uid);
        if (!account) return refused<MyEmbeddedAccount>(authFailure("USER_NOT_FOUND"));
        return {
            MyEmbeddedAccount{account->user(), account->disabled, account->createdAt, account->lastLoginAt},
            std::nullopt};
    } catch (const std::exception& error) {
        return refused<MyEmbeddedAccount>(storageFailure(error));
    }
}

void MyEmbeddedCloud::writeResetCode(const std::string& email, const std::string& code, MyDate expiry) {
    const auto file = folder_ / kPasswordResetFileName;
    // The codes let whoever reads them set a new password: the file is the owner's only from its first
    // byte, and a file left wider by an older version is narrowed.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) throw std::runtime_error("cannot open " + file.string());
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    const std::string line = utcText(MyClock::now()) + " " + email + " oobCode=" + code + " (valid until " +
                             utcText(expiry) + ")\n";
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    if (!written) throw std::runtime_error("cannot write " + file.string());
}

std::optional<MyCloudFailure> MyEmbeddedCloud::sendPasswordReset(const std::string& rawEmail) {
    if (rawEmail.empty()) return authFailure("MISSING_EMAIL");
    if (!isValidEmail(rawEmail)) return authFailure("INVALID_EMAIL");
    const std::string email = lowerCased(rawEmail);
    try {
        std::lock_guard lock(mutex_);
        const auto account = accountByEmail(email);
        if (!account) {
            if (settings_.emailEnumerationProtection) return std::nullopt;
            return authFailure("EMAIL_NOT_FOUND");
        }
        const MyDate now = MyClock::now();
        const MyDate expiry =
            now + std::chrono::duration_cast<std::chrono::milliseconds>(settings_.passwordResetLifetime);
        const std::string code = randomToken();
        db_->prepare(
               "INSERT INTO password_resets (code_hash, uid, requested_at, expires_at) VALUES (?1, ?2, ?3, "
               "?4)")
            .bind(1, tokenHash(code))
            .bind(2, account->uid)
            .bind(3, ms(now))
            .bind(4, ms(expiry))
            .run();
        writeResetCode(email, code, expiry);
        MyUtils::log(
            std::string("Embedded cloud: password reset requested. No mail is sent; the reset code is in ") +
            kPasswordResetFileName + " in the cloud's data folder.");
        return std::nullopt;
    } catch (const std::exception& error) {
        return storageFailure(error);
    }
}

MyCloudResult<std::string> MyEmbeddedCloud::resetPassword(const std::string& code,
                                                          const std::string& newPassword) {
    if (code.empty()) return refused<std::string>(authFailure("MISSING_OOB_CODE"));
    if (newPassword.empty()) return refused<std::string>(authFailure("MISSING_PASSWORD"));
    try {
        std::string uid;
        {
            std::lock_guard lock(mutex_);
            auto row = db_->prepare("SELECT uid, expires_at, used FROM password_resets WHERE code_hash = ?1");
            row.bind(1, tokenHash(code));
            if (!row.step() || row.integer(2) != 0)
                return refused<std::string>(authFailure("INVALID_OOB_CODE"));
            if (dateFromMilliseconds(row.integer(1)) <= MyClock::now())
                return refused<std::string>(authFailure("EXPIRED_OOB_CODE"));
            uid = row.text(0);
        }
        if (auto problem = passwordProblem(newPassword)) return refused<std::string>(*problem);
        const std::string hash = hashPassword(newPassword);
        if (hash.empty())
            return refused<std::string>(storageFailure(std::runtime_error("password hashing failed")));

        std::lock_guard lock(mutex_);
        MySqliteTransaction transaction(*db_);
        const auto account = accountByUid(uid);
        if (!account) return refused<std::string>(authFailure("USER_NOT_FOUND"));
        if (account->disabled) return refused<std::string>(authFailure("USER_DISABLED"));
        // One use: of two uses at the same moment only the first finds the code unused.
        db_->prepare("UPDATE password_resets SET used = 1 WHERE code_hash = ?1 AND used = 0")
            .bind(1, tokenHash(code))
            .run();
        if (db_->changes() != 1) return refused<std::string>(authFailure("INVALID_OOB_CODE"));
        db_->prepare(
               "UPDATE accounts SET password_hash = ?2, failed_sign_ins = 0, last_failed_at = NULL WHERE uid "
               "= ?1")
            .bind(1, uid)
            .bind(2, hash)
            .run();
        // A new password ends every session made with the old one.
        db_->prepare("DELETE FROM sessions WHERE uid = ?1").bind(1, uid).run();
        transaction.commit();
        return {account->email, std::nullopt};
    } catch (const std::exception& error) {
        return refused<std::string>(storageFailure(error));
    }
}

void MyEmbeddedCloud::signOut(const std::string& refreshToken) {
    if (refreshToken.empty()) return;
    try {
        std::lock_guard lock(mutex_);
        db_->prepare("DELETE FROM sessions WHERE refresh_hash = ?1").bind(1, tokenHash(refreshToken)).run();
    } catch (const std::exception& error) {
        storageFailure(error);
    }
}

bool MyEmbeddedCloud::setAccountDisabled(const std::string& email, bool disabled) {
    try {
        std::lock_guard lock(mutex_);
        db_->prepare("UPDATE accounts SET disabled = ?2 WHERE email = ?1")
            .bind(1, lowerCased(email))
            .bind(2, std::int64_t{disabled ? 1 : 0})
            .run();
        return db_->changes() == 1;
    } catch (const std::exception& error) {
        storageFailure(error);
        return false;
    }
}

bool MyEmbeddedCloud::setEmailVerified(const std::string& email, bool verified) {
    try {
        std::lock_guard lock(mutex_);
        db_->prepare("UPDATE accounts SET email_verified = ?2 WHERE email = ?1")
            .bind(1, lowerCased(email))
            .bind(2, std::int64_t{verified ? 1 : 0})
            .run();
        return db_->changes() == 1;
    } catch (const std::exception& error) {
        storageFailure(error);
        return false;
    }
}

// --- Database ---

MyCloudResult<std::optional<MyEmbeddedPrincipal>> MyEmbeddedCloud::principal(
    const std::optional<std::string>& idToken) {
    using Result = MyCloudResult<std::optional<MyEmbeddedPrincipal>>;
    if (!idToken || idToken->empty()) return Result{std::optional<MyEmbeddedPrincipal>{}, std::nullopt};
    auto row = db_->prepare(
        "SELECT a.uid, a.email, a.email_verified, a.disabled, t.expires_at FROM id_tokens t"
        " JOIN sessions s ON s.refresh_hash = t.refresh_hash JOIN accounts a ON a.uid = s.uid"
        " WHERE t.token_hash = ?1");
    row.bind(1, tokenHash(*idToken));
    if (!row.step())
        return refused<std::optional<MyEmbeddedPrincipal>>(
            {MyCloudFailure::Kind::InvalidToken, "Could not parse auth token."});
    // A disabled account's tokens stop working at once rather than at their expiry.
    if (row.integer(3) != 0 || dateFromMilliseconds(row.integer(4)) <= MyClock::now())
        return refused<std::optional<MyEmbeddedPrincipal>>(
            {MyCloudFailure::Kind::ExpiredToken, "Auth token is expired"});
    MyEmbeddedPrincipal who{row.text(0), row.text(1), row.integer(2) != 0, false};
    who.admin = isAdmin(who.uid, who.email, who.emailVerified);
    return Result{std::optional<MyEmbeddedPrincipal>{std::move(who)}, std::nullopt};
}

MyCloudResult<MyJson> MyEmbeddedCloud::read(const std::optional<std::string>& idToken,
                                            const std::string& pathText) {
    std::string problem;
    const auto path = MyEmbeddedTree::parsePath(pathText, &problem);
    if (!path) return refused<MyJson>({MyCloudFailure::Kind::InvalidData, problem});
    try {
        std::lock_guard lock(mutex_);
        auto who = principal(idToken);
        if (who.failure) return refused<MyJson>(*who.failure);
        if (!MyEmbeddedRules::shipped().canRead(*who.value, *path))
            return refused<MyJson>({MyCloudFailure::Kind::PermissionDenied, "Permission denied"});
        return {MyEmbeddedTree(*db_).read(*path), std::nullopt};
    } catch (const std::exception& error) {
        return refused<MyJson>(storageFailure(error));
    }
}

MyCloudResult<MyJson> MyEmbeddedCloud::readShallow(const std::optional<std::string>& idToken,
                                                   const std::string& pathText) {
    std::string problem;
    const auto path = MyEmbeddedTree::parsePath(pathText, &problem);
    if (!path) return refused<MyJson>({MyCloudFailure::Kind::InvalidData, problem});
    try {
        std::lock_guard lock(mutex_);
        auto who = principal(idToken);
        if (who.failure) return refused<MyJson>(*who.failure);
        if (!MyEmbeddedRules::shipped().canRead(*who.value, *path))
            return refused<MyJson>({MyCloudFailure::Kind::PermissionDenied, "Permission denied"});
        return {MyEmbeddedTree(*db_).readShallow(*path), std::nullopt};
    } catch (const std::exception& error) {
        return refused<MyJson>(storageFailure(error));
    }
}

std::optional<MyCloudFailure> MyEmbeddedCloud::checkIdToken(const std::optional<std::string>& idToken) {
    try {
        std::lock_guard lock(mutex_);
        return principal(idToken).failure;
    } catch (const std::exception& error) {
        return storageFailure(error);
    }
}

std::optional<MyCloudFailure> MyEmbeddedCloud::update(const std::optional<std::string>& idToken,
                                                      const std::string& pathText, const MyJson& children) {
    std::string problem;
    const auto path = MyEmbeddedTree::parsePath(pathText, &problem);
    if (!path) return MyCloudFailure{MyCloudFailure::Kind::InvalidData, problem};
    if (!children.is_object())
        return MyCloudFailure{
            MyCloudFailure::Kind::InvalidData,
            "Invalid data; couldn't parse JSON object. Are you sending a JSON object with valid key "
            "names?"};
    if (children.size() > kMaxMergeKeys)
        return MyCloudFailure{MyCloudFailure::Kind::InvalidData,
                              "Invalid data; a merge may name at most " + std::to_string(kMaxMergeKeys) +
                                  " children, this one names " + std::to_string(children.size())};
    // Each key names a location below the path; none may hold another.
    std::vector<std::pair<MyEmbeddedTree::Path, const MyJson*>> targets;
    for (const auto& [key, value] : children.items()) {
        auto relative = MyEmbeddedTree::parsePath(key, &problem);
        if (!relative || relative->empty())
            return MyCloudFailure{
                MyCloudFailure::Kind::InvalidData,
                "Invalid data; key \"" + key + "\" is empty or contains . $ # [ ] or control characters"};
        MyEmbeddedTree::Path target = *path;
        target.insert(target.end(), relative->begin(), relative->end());
        if (auto invalid = MyEmbeddedTree::validate(value, target.size()))
            return MyCloudFailure{MyCloudFailure::Kind::InvalidData, *invalid};
        targets.emplace_back(std::move(target), &value);
    }
    // In path order a location that holds another comes right before the first location it holds.
    std::vector<const MyEmbeddedTree::Path*> ordered;
    ordered.reserve(targets.size());
    for (const auto& target : targets) ordered.push_back(&target.first);
    std::sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) { return *a < *b; });
    for (std::size_t i = 1; i < ordered.size(); ++i) {
        const auto& a = *ordered[i - 1];
        const auto& b = *ordered[i];
        if (a.size() <= b.size() && std::equal(a.begin(), a.end(), b.begin()))
            return MyCloudFailure{MyCloudFailure::Kind::InvalidData,
                                  "Invalid data; path " + MyEmbeddedTree::joinPath(a) +
                                      " is an ancestor of " + MyEmbeddedTree::joinPath(b) +
                                      " in the same update"};
    }
    try {
        std::lock_guard lock(mutex_);
        auto who = principal(idToken);
        if (who.failure) return who.failure;
        for (const auto& [target, value] : targets)
            if (!MyEmbeddedRules::shipped().canWrite(*who.value, target))
                return MyCloudFailure{MyCloudFailure::Kind::PermissionDenied, "Permission denied"};
        MySqliteTransaction transaction(*db_);
        MyEmbeddedTree tree(*db_);
        for (const auto& [target, value] : targets) tree.write(target, *value);
        transaction.commit();
        return std::nullopt;
    } catch (const std::exception& error) {
        return storageFailure(error);
    }
}

std::optional<MyCloudFailure> MyEmbeddedCloud::set(const std::optional<std::string>& idToken,
                                                   const std::string& pathText, const MyJson& value) {
    std::string problem;
    const auto path = MyEmbeddedTree::parsePath(pathText, &problem);
    if (!path) return MyCloudFailure{MyCloudFailure::Kind::InvalidData, problem};
    if (auto invalid = MyEmbeddedTree::validate(value, path->size()))
        return MyCloudFailure{MyCloudFailure::Kind::InvalidData, *invalid};
    try {
        std::lock_guard lock(mutex_);
        auto who = principal(idToken);
        if (who.failure) return who.failure;
        if (!MyEmbeddedRules::shipped().canWrite(*who.value, *path))
            return MyCloudFailure{MyCloudFailure::Kind::PermissionDenied, "Permission denied"};
        MySqliteTransaction transaction(*db_);
        MyEmbeddedTree(*db_).write(*path, value);
        transaction.commit();
        return std::nullopt;
    } catch (const std::exception& error) {
        return storageFailure(error);
    }
}

// --- Messaging ---

MyCloudResult<std::string> MyEmbeddedCloud::localInstallationToken() {
    try {
        std::lock_guard lock(mutex_);
        auto row = db_->prepare("SELECT token FROM installations WHERE local = 1 LIMIT 1");
        if (row.step()) return {row.text(0), std::nullopt};
        row.reset();
        const std::string token = randomToken();
        db_->prepare("INSERT INTO installations (token, created_at, local) VALUES (?1, ?2, 1)")
            .bind(1, token)
            .bind(2, ms(MyClock::now()))
            .run();
        return {token, std::nullopt};
    } catch (const std::exception& error) {
        return refused<std::string>(storageFailure(error));
    }
}

std::optional<MyCloudFailure> MyEmbeddedCloud::subscribe(const std::string& installationToken,
                                                         const std::string& topic) {
    if (!isValidTopic(topic))
        return MyCloudFailure{MyCloudFailure::Kind::InvalidData,
                              "Invalid topic name \"" + topic + "\": use 1 to 900 of a-z A-Z 0-9 - _ . ~ %"};
    try {
        std::lock_guard lock(mutex_);
        auto known = db_->prepare("SELECT 1 FROM installations WHERE token = ?1");
        known.bind(1, installationToken);
        if (!known.step()) return MyCloudFailure{MyCloudFailure::Kind::InvalidData, "Unknown installation"};
        known.reset();
        db_->prepare("INSERT OR IGNORE INTO subscriptions (token, topic, subscribed_at) VALUES (?1, ?2, ?3)")
            .bind(1, installationToken)
            .bind(2, topic)
            .bind(3, ms(MyClock::now()))
            .run();
        return std::nullopt;
    } catch (const std::exception& error) {
        return storageFailure(error);
    }
}

std::vector<std::string> MyEmbeddedCloud::subscribedTopics(const std::string& installationToken) {
    std::vector<std::string> topics;
    try {
        std::lock_guard lock(mutex_);
        auto rows = db_->prepare("SELECT topic FROM subscriptions WHERE token = ?1 ORDER BY topic");
        rows.bind(1, installationToken);
        while (rows.step()) topics.push_back(rows.text(0));
    } catch (const std::exception& error) {
        storageFailure(error);
    }
    return topics;
}

// --- Errors ---

MyError MyEmbeddedCloud::authError(const MyCloudFailure& failure) {
    if (failure.kind == MyCloudFailure::Kind::Storage)
        return {kAuthErrorDomain, kAuthErrorInternal, "The account store could not be read or written."};
    return authErrorFromServerMessage(failure.message);
}

MyError MyEmbeddedCloud::databaseError(const MyCloudFailure& failure) {
    switch (failure.kind) {
        case MyCloudFailure::Kind::PermissionDenied:
            return {kDatabaseErrorDomain, kDatabaseErrorPermissionDenied,
                    "Permission denied: the access rules do not allow this location."};
        case MyCloudFailure::Kind::InvalidData:
            return {kDatabaseErrorDomain, kDatabaseErrorInvalidData, failure.message};
        case MyCloudFailure::Kind::Storage:
            // Like an unreachable server: the write may succeed when tried again.
            return {kDatabaseErrorDomain, kDatabaseErrorNetwork, failure.message};
        case MyCloudFailure::Kind::Auth:
        case MyCloudFailure::Kind::InvalidToken:
        case MyCloudFailure::Kind::ExpiredToken:
            break;
    }
    return {kDatabaseErrorDomain, kDatabaseErrorExpiredToken,
            "The session is no longer valid: sign in again."};
}

}  // namespace curavia
