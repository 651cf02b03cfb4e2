/*
 * Wraps the SQLite C interface in three owning types: a connection opened on a file, prepared
 * statements made on that connection's handle, and a transaction that begins when made and rolls
 * back when destroyed unless committed. Every failing call throws MySqliteError with SQLite's
 * message. A statement tracks whether it has been stepped, so binding after a step first resets
 * it.
 */
#include "core/MySqlite.h"

#include <sqlite3.h>

namespace curavia {

namespace {
[[noreturn]] void fail(sqlite3* db) {
    // Without a handle there is no connection to ask for a message, hence the fixed text.
    throw MySqliteError(db ? sqlite3_errmsg(db) : "out of memory");
}
}  // namespace

MySqliteStatement::MySqliteStatement(sqlite3* db, std::string_view sql, bool persistent) : db_(db) {
    // A failed prepare throws, so a constructed statement always holds a prepared statement.
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                           persistent ? SQLITE_PREPARE_PERSISTENT : 0, &statement_, nullptr) != SQLITE_OK)
        fail(db_);
}

MySqliteStatement::~MySqliteStatement() {
    sqlite3_finalize(statement_);
}

void MySqliteStatement::prepareForBinding() {
    // SQLite refuses new bindings on a statement that has run until it is reset. Reset also clears
    // every other binding, so after a step all parameters must be bound again, not just the
    // changed ones.
    if (stepped_) reset();
}

MySqliteStatement& MySqliteStatement::bind(int index, std::string_view text) {
    prepareForBinding();
    if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        fail(db_);
    return *this;
}

MySqliteStatement& MySqliteStatement::bindView(int index, std::string_view text) {
    prepareForBinding();
    // SQLITE_STATIC makes SQLite read the caller's bytes in place until the binding is replaced,
    // the statement is reset or it is finalized.
    if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) !=
        SQLITE_OK)
        fail(db_);
    return *this;
}

MySqliteStatement& MySqliteStatement::bind(int index, std::int64_t number) {
    prepareForBinding();
    if (sqlite3_bind_int64(statement_, index, number) != SQLITE_OK) fail(db_);
    return *this;
}

MySqliteStatement& MySqliteStatement::bind(int index, double number) {
    prepareForBinding();
    if (sqlite3_bind_double(statement_, index, number) != SQLITE_OK) fail(db_);
    return *this;
}

MySqliteStatement& MySqliteStatement::bindNull(int index) {
    prepareForBinding();
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) fail(db_);
    return *this;
}

bool MySqliteStatement::step() {
    // Set before stepping, so that even a failed step makes the next bind reset the statement.
    stepped_ = true;
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_);
}

void MySqliteStatement::run() {
    while (step()) {
    }
    // Resetting clears the bindings too, so a text bound with bindView need only outlive this
    // call.
    reset();
}

void MySqliteStatement::reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    stepped_ = false;
}

bool MySqliteStatement::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}
MySqliteType MySqliteStatement::type(int column) const {
    return static_cast<MySqliteType>(sqlite3_column_type(statement_, column));
}

std::string MySqliteStatement::text(int column) const {
    return std::string(textView(column));
}

std::string_view MySqliteStatement::textView(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // A NULL column has no text pointer and reads as an empty view; any other view points into
    // SQLite's memory and lasts until the next step, reset or finalize.
    if (!bytes) return {};
    return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

std::int64_t MySqliteStatement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}
double MySqliteStatement::real(int column) const {
    return sqlite3_column_double(statement_, column);
}

MySqliteDatabase::MySqliteDatabase(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout) {
    // FULLMUTEX lets threads share the connection, with SQLite serializing the calls.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    // SQLite may hand back a handle even when opening fails; it carries the message and must still
    // be closed.
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw MySqliteError(message);
    }
    // With the default of 5 seconds, a call that meets another process's lock retries for up to
    // 5000 ms before failing as busy.
    sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout.count()));
    sqlite3_extended_result_codes(db_, 1);
}

MySqliteDatabase::~MySqliteDatabase() {
    sqlite3_close_v2(db_);
}

void MySqliteDatabase::execute(std::string_view sql) {
    const std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw MySqliteError(reason);
    }
}

int MySqliteDatabase::changes() const {
    return sqlite3_changes(db_);
}

std::int64_t MySqliteDatabase::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

bool MySqliteDatabase::inTransaction() const {
    // SQLite leaves autocommit mode only while a BEGIN is open, so zero means a transaction is
    // running.
    return sqlite3_get_autocommit(db_) == 0;
}

void MySqliteDatabase::onCommit(std::function<void()> observer) {
    commitObserver_ = std::move(observer);
    sqlite3_commit_hook(
        db_,
        [](void* self) {
            // The hook gets this object back through the pointer passed below. Returning 0 lets
            // the commit go ahead, where nonzero would turn it into a rollback. A later onCommit
            // replaces the observer.
            if (const auto& notify = static_cast<MySqliteDatabase*>(self)->commitObserver_) notify();
            return 0;
        },
        this);
}

MySqliteTransaction::MySqliteTransaction(MySqliteDatabase& db) : db_(db) {
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here under the
    // busy timeout rather than midway through the work.
    db_.execute("BEGIN IMMEDIATE");
}

MySqliteTransaction::~MySqliteTransaction() {
    if (done_) return;
    try {
        db_.execute("ROLLBACK");
    } catch (const MySqliteError&) {
        // Nothing more can be done: SQLite rolls back by itself when the statement failed.
    }
}

void MySqliteTransaction::commit() {
    db_.execute("COMMIT");
    // Set only after COMMIT succeeded, so a failed COMMIT leaves the destructor to roll back.
    done_ = true;
}

}  // namespace curavia
