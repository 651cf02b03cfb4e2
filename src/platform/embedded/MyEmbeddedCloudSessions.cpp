/*
 * Issues and checks sign-in sessions. A session is a refresh token kept only as its hash;
 * issueSession creates one, links a replaced session to it through successor_hash, prunes the
 * account's old sessions and mints an ID token tied to the new session with issueIdToken. refresh
 * turns a refresh token into a new session and ends a whole chain when a replaced token comes back
 * after its grace; signOut deletes a session and the ones it replaced. principal resolves an ID
 * token through id_tokens, sessions and accounts, so deleting a session also ends its ID tokens.
 * issueIdToken, issueSession and principal take no lock; refresh, checkIdToken and the tree
 * methods call them with mutex_ held.
 */
#include "platform/embedded/MyEmbeddedCloud.h"

#include "core/MySqlite.h"
#include "platform/embedded/MyEmbeddedCloudHelpers.h"

namespace curavia {

using namespace embedded;

std::string MyEmbeddedCloud::issueIdToken(const AccountRow& account, const std::string& refreshHash) {
    const MyDate now = MyClock::now();
    // The expiry is now plus settings_.idTokenLifetime, the same sum issueSession reports as
    // idTokenExpiry.
    const MyDate expiry =
        now + std::chrono::duration_cast<std::chrono::milliseconds>(settings_.idTokenLifetime);
    // Time claims are whole seconds, truncated by integer division: 5999 ms becomes 5.
    const auto seconds = [](MyDate d) { return ms(d) / 1000; };
    // auth_time falls back to now for an account with no recorded login.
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
    // The admin claim is informational; principal recomputes admin from the account instead of
    // reading it from the token.
    if (isAdmin(account.uid, account.email, account.emailVerified)) claims["admin"] = true;
    // Unguessable: the token is honoured by its hash on file, not by a signature.
    claims["jti"] = randomToken();
    // The token has no signature: a fixed header, the payload, and an empty third segment after
    // the last dot.
    const std::string header = R"({"alg":"none","typ":"JWT"})";
    const std::string payload = claims.dump();
    std::string token =
        base64Url(header.data(), header.size()) + "." + base64Url(payload.data(), payload.size()) + ".";

    // Before the new token is recorded, this session's ID tokens that expired more than
    // kExpiredTokenRetention ago are dropped, so one session's list holds only tokens from about
    // the last lifetime plus a day.
    db_->prepare("DELETE FROM id_tokens WHERE refresh_hash = ?1 AND expires_at < ?2")
        .bind(1, refreshHash)
        .bind(2, ms(now - kExpiredTokenRetention))
        .run();
    // Only the hash is stored; principal finds a token by hashing what it is handed.
    db_->prepare("INSERT INTO id_tokens (token_hash, refresh_hash, expires_at) VALUES (?1, ?2, ?3)")
        .bind(1, tokenHash(token))
        .bind(2, refreshHash)
        .bind(3, ms(expiry))
        .run();
    return token;
}

MyEmbeddedSession MyEmbeddedCloud::issueSession(const AccountRow& account,
                                                const std::optional<std::string>& replacedHash) {
    // now is read once so the new row, the replacement stamp, the pruning cutoffs and the ID token
    // expiry all agree.
    const MyDate now = MyClock::now();
    MyEmbeddedSession session;
    session.user = account.user();
    session.refreshToken = randomToken();
    const std::string refreshHash = tokenHash(session.refreshToken);
    // created_at and last_used_at both start at now.
    db_->prepare("INSERT INTO sessions (refresh_hash, uid, created_at, last_used_at) VALUES (?1, ?2, ?3, ?3)")
        .bind(1, refreshHash)
        .bind(2, account.uid)
        .bind(3, ms(now))
        .run();
    // The CASE stamps last_used_at only on the first replacement, and for a replaced row refresh
    // reads that column as the replacement time: replaced at t and again at t+1 min, its grace
    // still ends at t+2 min, not t+3.
    if (replacedHash) {
        // The used token gives way to the new one; the moment it was first replaced starts its grace.
        db_->prepare(
               "UPDATE sessions SET successor_hash = ?2,"
               " last_used_at = CASE WHEN successor_hash IS NULL THEN ?3 ELSE last_used_at END"
               " WHERE refresh_hash = ?1")
            .bind(1, *replacedHash)
            .bind(2, refreshHash)
            .bind(3, ms(now))
            .run();
    }
    // Sessions do not pile up: unused ones end, an account keeps its most recent ones, and a replaced
    // session stays only while its ID tokens may still be presented.
    db_->prepare(
           "DELETE FROM sessions WHERE uid = ?1 AND (last_used_at < ?2"
           " OR (successor_hash IS NOT NULL AND last_used_at < ?4)"
           " OR (successor_hash IS NULL AND refresh_hash NOT IN (SELECT refresh_hash FROM sessions"
           " WHERE uid = ?1 AND successor_hash IS NULL ORDER BY last_used_at DESC, rowid DESC LIMIT ?3)))")
        .bind(1, account.uid)
        .bind(2, ms(now - kSessionIdleLifetime))
        .bind(3, std::int64_t{kMaxSessionsPerAccount})
        .bind(4, ms(now - std::chrono::duration_cast<std::chrono::milliseconds>(settings_.idTokenLifetime) -
                    kExpiredTokenRetention))
        .run();
    // The ID token is tied to the new refresh hash and is issued after pruning, so the session row
    // it joins to already exists.
    session.idToken = issueIdToken(account, refreshHash);
    session.idTokenExpiry =
        now + std::chrono::duration_cast<std::chrono::milliseconds>(settings_.idTokenLifetime);
    return session;
}

// Within the grace, only this token's own row is kept and repointed; the rest of the flow writes
// through issueSession.
MyCloudResult<MyEmbeddedSession> MyEmbeddedCloud::refresh(const std::string& refreshToken) {
    // An empty token is refused before any hashing or locking.
    if (refreshToken.empty()) return refused<MyEmbeddedSession>(authFailure("MISSING_REFRESH_TOKEN"));
    try {
        std::lock_guard lock(mutex_);
        const MyDate now = MyClock::now();
        const std::string refreshHash = tokenHash(refreshToken);
        // A session unused for too long is over, as if it had never been.
        db_->prepare("DELETE FROM sessions WHERE refresh_hash = ?1 AND last_used_at < ?2")
            .bind(1, refreshHash)
            .bind(2, ms(now - kSessionIdleLifetime))
            .run();
        // The second column tells whether this token has already been replaced; the third is its
        // last use, or for a replaced row the moment of first replacement.
        auto row = db_->prepare(
            "SELECT uid, successor_hash IS NOT NULL, last_used_at FROM sessions"
            " WHERE refresh_hash = ?1");
        row.bind(1, refreshHash);
        if (!row.step()) return refused<MyEmbeddedSession>(authFailure("INVALID_REFRESH_TOKEN"));
        const std::string uid = row.text(0);
        const bool replaced = row.integer(1) != 0;
        const MyDate replacedAt = dateFromMilliseconds(row.integer(2));
        row.reset();
        // Grace is measured from the first replacement: replaced at t and presented at t+3 min is
        // past the 2 minute grace. up walks back to the tokens this one replaced, down walks
        // forward through every successor, and both sets are deleted.
        if (replaced && replacedAt < now - kReplacedSessionGrace) {
            // A token used again after its grace was copied: every session of its line ends, the
            // one the copy may have made included.
            db_->prepare(
                   "WITH RECURSIVE up(hash) AS (SELECT ?1 UNION SELECT s.refresh_hash FROM sessions s"
                   " JOIN up ON s.successor_hash = up.hash),"
                   " down(hash) AS (SELECT ?1 UNION SELECT s.successor_hash FROM sessions s"
                   " JOIN down ON s.refresh_hash = down.hash WHERE s.successor_hash IS NOT NULL)"
                   " DELETE FROM sessions WHERE refresh_hash IN up OR refresh_hash IN down")
                .bind(1, refreshHash)
                .run();
            MyUtils::log("Embedded cloud: a replaced refresh token was used again; its sessions ended.");
            return refused<MyEmbeddedSession>(authFailure("INVALID_REFRESH_TOKEN"));
        }
        const auto account = accountByUid(uid);
        if (!account) return refused<MyEmbeddedSession>(authFailure("USER_NOT_FOUND"));
        if (account->disabled) return refused<MyEmbeddedSession>(authFailure("USER_DISABLED"));
        // The branch deletion below and every write of issueSession belong to one transaction,
        // committed only after the new session is complete.
        MySqliteTransaction transaction(*db_);
        // down starts at this token's direct successor, so this token's own row stays and
        // issueSession then points it at the new session, starting a single live line again.
        if (replaced) {
            // Within the grace a client may ask again for an answer it lost; the session it was
            // given then ends, so one token never grows more than one live line.
            db_->prepare(
                   "WITH RECURSIVE down(hash) AS (SELECT successor_hash FROM sessions WHERE refresh_hash = ?1"
                   " UNION SELECT s.successor_hash FROM sessions s JOIN down ON s.refresh_hash = down.hash"
                   " WHERE s.successor_hash IS NOT NULL) DELETE FROM sessions WHERE refresh_hash IN down")
                .bind(1, refreshHash)
                .run();
        }
        // Passing this hash marks it replaced; for a token used for the first time that stamp
        // starts its grace.
        auto session = issueSession(*account, refreshHash);
        transaction.commit();
        return {std::move(session), std::nullopt};
    } catch (const std::exception& error) {
        return refused<MyEmbeddedSession>(storageFailure(error));
    }
}

// The chain walks only backwards through predecessors. An empty or unknown token ends nothing and
// reports nothing; storage errors are only logged.
void MyEmbeddedCloud::signOut(const std::string& refreshToken) {
    if (refreshToken.empty()) return;
    try {
        std::lock_guard lock(mutex_);
        // The tokens this one replaced end with it, grace or not.
        db_->prepare(
               "WITH RECURSIVE chain(hash) AS (SELECT ?1 UNION SELECT s.refresh_hash FROM sessions s"
               " JOIN chain ON s.successor_hash = chain.hash) DELETE FROM sessions WHERE refresh_hash IN "
               "chain")
            .bind(1, tokenHash(refreshToken))
            .run();
    } catch (const std::exception& error) {
        storageFailure(error);
    }
}

// A missing or empty token is a success holding no principal, so the rules see an anonymous caller
// rather than a failure.
MyCloudResult<std::optional<MyEmbeddedPrincipal>> MyEmbeddedCloud::principal(
    const std::optional<std::string>& idToken) {
    using Result = MyCloudResult<std::optional<MyEmbeddedPrincipal>>;
    if (!idToken || idToken->empty()) return Result{std::optional<MyEmbeddedPrincipal>{}, std::nullopt};
    // The joins mean an ID token whose session was deleted by signOut, pruning or reuse detection
    // is simply not found and reported as unparsable.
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
    // admin starts false and is then computed from the account as it stands now.
    MyEmbeddedPrincipal who{row.text(0), row.text(1), row.integer(2) != 0, false};
    who.admin = isAdmin(who.uid, who.email, who.emailVerified);
    return Result{std::optional<MyEmbeddedPrincipal>{std::move(who)}, std::nullopt};
}

// Only the failure is kept; a missing token therefore passes as anonymous.
std::optional<MyCloudFailure> MyEmbeddedCloud::checkIdToken(const std::optional<std::string>& idToken) {
    try {
        std::lock_guard lock(mutex_);
        return principal(idToken).failure;
    } catch (const std::exception& error) {
        return storageFailure(error);
    }
}

}  // namespace curavia
