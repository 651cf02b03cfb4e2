/*
 * Implements the account side of the embedded cloud: sign-up, sign-in with a per-account lockout,
 * ID-token lookup, account deletion, password reset by typed codes, and the developer's account
 * switches. Missing or malformed input is refused before the database is touched; the accounts,
 * sessions and reset tables are then read or written under mutex_, mostly inside one SQLite
 * transaction. Argon2id hashing and checking run outside the lock, so the operations that hash
 * re-read the account afterwards and write only if what they checked still holds. Exceptions
 * become Storage failures, and refusals carry the hosted service's error texts.
 */
#include "platform/embedded/MyEmbeddedCloud.h"

#include <string_view>

#include "core/MySqlite.h"
#include "platform/embedded/MyEmbeddedCloudHelpers.h"
#include "platform/embedded/MyEmbeddedTree.h"

namespace curavia {

using namespace embedded;

// Exactly one '@', neither first nor last, at most 320 bytes, and no blank, control byte or DEL.
// "a@b" passes; "@b", "a@", "a@b@c" and "a b@c" fail. Bytes above 0x7f are let through.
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

// Admin by uid always; by address only when the account's address is verified.
bool MyEmbeddedCloud::isAdmin(const std::string& uid, const std::string& email, bool emailVerified) const {
    const auto named = [](const std::vector<std::string>& list, const std::string& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };
    // An address counts only once its owner proved it: anybody may sign up with any address.
    return named(settings_.adminUids, uid) || (emailVerified && named(settings_.adminEmails, email));
}

// The dummy hash is made once, on first use, from a random token, so no password can ever match
// it. Its check costs about what a real account's check costs; the result is thrown away.
void MyEmbeddedCloud::checkDummyPassword(const std::string& password) {
    std::call_once(dummyHashMade_, [this] { dummyHash_ = hashPassword(randomToken()); });
    if (characterCount(password) <= kMaxPasswordLength) [[maybe_unused]]
        const int never = crypto_pwhash_str_verify(dummyHash_.c_str(), password.data(), password.size());
}

// Answers an empty string when libsodium fails (e.g. it cannot get the memory); callers treat
// empty as a storage failure. The cost is the one signIn compares against when it decides to
// rehash.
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

// Expects mutex_ held and an already lower-cased address, since the comparison is exact. The row's
// fields are filled in the SELECT's column order; the two nullable times stay absent for SQL NULL.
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

// Reads the address first, then loads the full row through accountByEmail, so both lookups build
// an AccountRow the same way.
std::optional<MyEmbeddedCloud::AccountRow> MyEmbeddedCloud::accountByUid(const std::string& uid) {
    auto row = db_->prepare("SELECT email FROM accounts WHERE uid = ?1");
    row.bind(1, uid);
    if (!row.step()) return std::nullopt;
    const std::string email = row.text(0);
    // Ends the first statement before accountByEmail prepares and steps its own.
    row.reset();
    return accountByEmail(email);
}

MyCloudResult<MyEmbeddedSession> MyEmbeddedCloud::signUp(const std::string& rawEmail,
                                                         const std::string& password) {
    // Order of refusals: missing address, missing password, malformed address, taken address, then
    // password policy.
    if (rawEmail.empty()) return refused<MyEmbeddedSession>(authFailure("MISSING_EMAIL"));
    if (password.empty()) return refused<MyEmbeddedSession>(authFailure("MISSING_PASSWORD"));
    if (!isValidEmail(rawEmail)) return refused<MyEmbeddedSession>(authFailure("INVALID_EMAIL"));
    const std::string email = lowerCased(rawEmail);
    try {
        {
            std::lock_guard lock(mutex_);
            // An early answer for a taken address, before the costly hash is spent.
            if (accountByEmail(email)) return refused<MyEmbeddedSession>(authFailure("EMAIL_EXISTS"));
        }
        if (auto problem = passwordProblem(password)) return refused<MyEmbeddedSession>(*problem);
        // The slow hash is made outside the lock so other requests go on meanwhile.
        const std::string hash = hashPassword(password);
        if (hash.empty())
            return refused<MyEmbeddedSession>(storageFailure(std::runtime_error("password hashing failed")));

        std::lock_guard lock(mutex_);
        MySqliteTransaction transaction(*db_);
        // Checked again inside the transaction: another sign-up may have taken the address while
        // the hash was made.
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
        // The session is written in the same transaction, so the account and its first session are
        // committed together.
        auto session = issueSession(account);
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
    // Without protection an unknown address answers EMAIL_NOT_FOUND and a wrong password
    // INVALID_PASSWORD; with it, both answer INVALID_LOGIN_CREDENTIALS.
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
        // A locked account is refused before its password is checked, so a lockout cannot be
        // probed by guessing.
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
        // An over-long password fails without calling libsodium.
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
        // Disabled accounts are not rehashed: the later USER_DISABLED refusal would discard the
        // work.
        if (!account->disabled && crypto_pwhash_str_needs_rehash(hash.c_str(), ops, mem) != 0) {
            const std::string upgraded = hashPassword(password);
            if (!upgraded.empty()) hash = upgraded;
        }

        std::lock_guard lock(mutex_);
        MySqliteTransaction transaction(*db_);
        // The account as it is now: a password reset that ended while the password was checked wins,
        // and the hash checked is never written back over the new one.
        account = accountByUid(account->uid);
        // The account was deleted while its password was checked.
        if (!account) return refused<MyEmbeddedSession>(authFailure("USER_NOT_FOUND"));
        if (account->passwordHash != checkedHash) return wrongPassword();
        // The disabled flag is reported only after the password matched, so a wrong guess cannot
        // learn that an account is disabled.
        if (account->disabled) return refused<MyEmbeddedSession>(authFailure("USER_DISABLED"));
        account->lastLoginAt = now;
        // Clears the failure count left by the first transaction. The password_hash condition
        // makes the write miss if the hash changed after the re-read; changes() then refuses.
        db_->prepare(
               "UPDATE accounts SET failed_sign_ins = 0, last_failed_at = NULL, last_login_at = ?2, "
               "password_hash = ?4 WHERE uid = ?1 AND password_hash = ?3")
            .bind(1, account->uid)
            .bind(2, ms(now))
            .bind(3, checkedHash)
            .bind(4, hash)
            .run();
        if (db_->changes() != 1) return wrongPassword();
        auto session = issueSession(*account);
        transaction.commit();
        return {std::move(session), std::nullopt};
    } catch (const std::exception& error) {
        return refused<MyEmbeddedSession>(storageFailure(error));
    }
}

// Tokens are found by their hash; an unknown hash, an ID token whose session is gone (the join
// finds no row) and an expired one all answer INVALID_ID_TOKEN. A disabled account is still
// answered, with disabled set.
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

// The token is checked outside the lock; should the account vanish before the delete, changes() is
// 0 and USER_NOT_FOUND is answered.
std::optional<MyCloudFailure> MyEmbeddedCloud::deleteAccount(const std::string& idToken) {
    // The account of a token the service honours now.
    const auto account = lookup(idToken);
    if (account.failure) return account.failure;
    const std::string uid = account.value->user.uid;
    try {
        std::unique_lock lock(mutex_);
        MySqliteTransaction transaction(*db_);
        // Sessions, their ID tokens and reset codes go with the account (ON DELETE CASCADE).
        db_->prepare("DELETE FROM accounts WHERE uid = ?1").bind(1, uid).run();
        if (db_->changes() != 1) return authFailure("USER_NOT_FOUND");
        // The account's health data goes with it: a node nobody owns would stay readable by the
        // administrators only, for ever.
        const std::vector<std::string> node{std::string(kUsersRoot[0]), std::string(kUsersRoot[1]), uid};
        MyEmbeddedTree tree(*db_);
        // Writing null removes the node, inside the same transaction as the account row.
        tree.write(node, nullptr);
        transaction.commit();
        MyUtils::log("Embedded cloud: an account and its data were deleted.");
        // Listeners hear of the removal only after the commit; announce receives the held lock and
        // lets it go itself.
        announce(lock, tree, node, MyDatabaseEvent::Kind::Put, nullptr);
        return std::nullopt;
    } catch (const std::exception& error) {
        return storageFailure(error);
    }
}

namespace {

// Crockford's base-32 digits: no I, L, O or U, which read as other signs.
constexpr std::string_view kResetCodeDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::size_t kResetCodeLength = 8;

// The code as issued: upper case, without blanks or dashes, the look-alike letters read as digits.
std::string normalizedResetCode(const std::string& typed) {
    std::string code;
    for (const char c : typed) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == '-') continue;
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        code.push_back(upper == 'O' ? '0' : upper == 'I' || upper == 'L' ? '1' : upper);
    }
    return code;
}

}  // namespace

// Eight digits drawn uniformly from the 32 signs, with a dash before the fifth: "XXXX-XXXX". Only
// the normalized form's hash is stored, so the dash does not count.
std::string MyEmbeddedCloud::newResetCode() {
    std::string code;
    for (std::size_t i = 0; i < kResetCodeLength; ++i) {
        if (i == kResetCodeLength / 2) code.push_back('-');
        code.push_back(kResetCodeDigits[randombytes_uniform(kResetCodeDigits.size())]);
    }
    return code;
}

// The failures are not tied to an account or a code: with limit 10 and 15 minutes, ten wrong codes
// from anyone in the last 15 minutes refuse every code, a correct one too. Expects mutex_ held.
bool MyEmbeddedCloud::resetCodesLocked(MyDate now) {
    const auto window = std::chrono::duration_cast<std::chrono::milliseconds>(settings_.lockoutDuration);
    auto row = db_->prepare("SELECT COUNT(*) FROM password_reset_failures WHERE failed_at > ?1");
    row.bind(1, ms(now - window));
    return row.step() && row.integer(0) >= settings_.failedResetLimit;
}

// Rows older than the window are pruned first, so the table holds only the failures
// resetCodesLocked can count.
void MyEmbeddedCloud::countWrongResetCode(MyDate now) {
    const auto window = std::chrono::duration_cast<std::chrono::milliseconds>(settings_.lockoutDuration);
    db_->prepare("DELETE FROM password_reset_failures WHERE failed_at <= ?1").bind(1, ms(now - window)).run();
    db_->prepare("INSERT INTO password_reset_failures (failed_at) VALUES (?1)").bind(1, ms(now)).run();
}

// Without a delivery channel every request is refused, before the address is even examined.
std::optional<MyCloudFailure> MyEmbeddedCloud::sendPasswordReset(const std::string& rawEmail) {
    if (!settings_.deliverPasswordReset)
        return authFailure("OPERATION_NOT_ALLOWED : no channel reaches the account's owner");
    if (rawEmail.empty()) return authFailure("MISSING_EMAIL");
    if (!isValidEmail(rawEmail)) return authFailure("INVALID_EMAIL");
    const std::string email = lowerCased(rawEmail);
    try {
        // The code is drawn before the lock is taken; the expiry is filled in under it.
        MyPasswordResetCode reset{email, newResetCode(), {}};
        {
            std::lock_guard lock(mutex_);
            const auto account = accountByEmail(email);
            if (!account) {
                // With protection an unknown address answers success, like a real request, but
                // nothing is delivered.
                if (settings_.emailEnumerationProtection) return std::nullopt;
                return authFailure("EMAIL_NOT_FOUND");
            }
            const MyDate now = MyClock::now();
            reset.expiry =
                now + std::chrono::duration_cast<std::chrono::milliseconds>(settings_.passwordResetLifetime);
            MySqliteTransaction transaction(*db_);
            // Only the newest code counts: a code seen by someone else earlier stops working.
            db_->prepare("UPDATE password_resets SET used = 1 WHERE uid = ?1").bind(1, account->uid).run();
            db_->prepare(
                   "INSERT INTO password_resets (code_hash, uid, requested_at, expires_at) VALUES (?1, ?2, "
                   "?3, ?4)")
                .bind(1, tokenHash(normalizedResetCode(reset.code)))
                .bind(2, account->uid)
                .bind(3, ms(now))
                .bind(4, ms(reset.expiry))
                .run();
            transaction.commit();
        }
        // The code itself is never logged.
        MyUtils::log("Embedded cloud: password reset requested; the code goes to the account's owner.");
        // Delivered after the commit and outside the lock, so the channel may take its time; the
        // code is already valid when it arrives.
        settings_.deliverPasswordReset(reset);
        return std::nullopt;
    } catch (const std::exception& error) {
        return storageFailure(error);
    }
}

MyCloudResult<std::string> MyEmbeddedCloud::resetPassword(const std::string& typedCode,
                                                          const std::string& newPassword) {
    const std::string code = normalizedResetCode(typedCode);
    // "--" or blanks alone normalize to an empty code.
    if (code.empty()) return refused<std::string>(authFailure("MISSING_OOB_CODE"));
    if (newPassword.empty()) return refused<std::string>(authFailure("MISSING_PASSWORD"));
    try {
        std::string uid;
        {
            std::lock_guard lock(mutex_);
            const MyDate now = MyClock::now();
            // Checked before the code is looked up, so during a lockout even a correct code is
            // refused.
            if (resetCodesLocked(now))
                return refused<std::string>(
                    authFailure("TOO_MANY_ATTEMPTS_TRY_LATER : Too many wrong codes. Try again later."));
            auto row = db_->prepare("SELECT uid, expires_at, used FROM password_resets WHERE code_hash = ?1");
            row.bind(1, tokenHash(code));
            // Unknown and used codes count as wrong codes; an expired one does not, since it was
            // once issued.
            if (!row.step() || row.integer(2) != 0) {
                row.reset();
                countWrongResetCode(now);
                return refused<std::string>(authFailure("INVALID_OOB_CODE"));
            }
            if (dateFromMilliseconds(row.integer(1)) <= now)
                return refused<std::string>(authFailure("EXPIRED_OOB_CODE"));
            uid = row.text(0);
        }
        // The new password is judged only after the code is accepted, so a weak password does not
        // use up the code.
        if (auto problem = passwordProblem(newPassword)) return refused<std::string>(*problem);
        const std::string hash = hashPassword(newPassword);
        if (hash.empty())
            return refused<std::string>(storageFailure(std::runtime_error("password hashing failed")));

        std::lock_guard lock(mutex_);
        MySqliteTransaction transaction(*db_);
        const auto account = accountByUid(uid);
        if (!account) return refused<std::string>(authFailure("USER_NOT_FOUND"));
        // A disabled account's code is refused before it is marked used, so it stays usable until
        // it expires.
        if (account->disabled) return refused<std::string>(authFailure("USER_DISABLED"));
        // One use: of two uses at the same moment only the first finds the code unused.
        db_->prepare("UPDATE password_resets SET used = 1 WHERE code_hash = ?1 AND used = 0")
            .bind(1, tokenHash(code))
            .run();
        if (db_->changes() != 1) return refused<std::string>(authFailure("INVALID_OOB_CODE"));
        // Clearing the failure count also lifts a sign-in lockout, as the TOO_MANY_ATTEMPTS text
        // in signIn promises.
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

// The address is lower-cased as it was stored. SQLite counts a matched row as changed even when
// the flag already had that value, so true means the account exists. Sessions are left alone;
// lookup reports the flag, and signIn refuses afterwards.
bool MyEmbeddedCloud::setAccountDisabled(const std::string& email, bool disabled) {
    try {
        std::lock_guard lock(mutex_);
        db_->prepare("UPDATE accounts SET disabled = ?2 WHERE email = ?1")
            .bind(1, lowerCased(email))
            .bind(2, std::int64_t{disabled ? 1 : 0})
            .run();
        return db_->changes() == 1;
    } catch (const std::exception& error) {
        // The failure is built from the exception, but the caller gets only false.
        storageFailure(error);
        return false;
    }
}

// Verification is what lets an address in adminEmails grant the admin claim; see isAdmin.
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

}  // namespace curavia
