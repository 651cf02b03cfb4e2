#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace curavia {

// A failed SQLite call, with SQLite's message. The store and the embedded cloud catch it at their
// public operations.
class MySqliteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The kind of a column's value, numbered as SQLite numbers them.
enum class MySqliteType { Integer = 1, Real = 2, Text = 3, Blob = 4, Null = 5 };

// One prepared statement. Values are always bound, never spliced into the SQL text.
class MySqliteStatement {
  public:
    // A persistent statement is one kept for reuse (SQLite then plans it for a long life).
    MySqliteStatement(sqlite3* db, std::string_view sql, bool persistent = false);
    ~MySqliteStatement();
    MySqliteStatement(const MySqliteStatement&) = delete;
    MySqliteStatement& operator=(const MySqliteStatement&) = delete;

    // Binds by position, starting at 1.
    MySqliteStatement& bind(int index, std::string_view text);
    // The same without a copy of the text, which must stay as it is until the statement is reset
    // (a store row's large diary is then not copied once more on its way to the file).
    MySqliteStatement& bindView(int index, std::string_view text);
    MySqliteStatement& bind(int index, std::int64_t number);
    MySqliteStatement& bind(int index, double number);
    MySqliteStatement& bindNull(int index);

    // Runs to the next row; false when done. The statement resets itself when it is bound again.
    bool step();
    // Runs a statement that answers no rows.
    void run();
    void reset();

    bool isNull(int column) const;
    MySqliteType type(int column) const;
    std::string text(int column) const;
    std::string_view textView(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;

  private:
    void prepareForBinding();
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    bool stepped_ = false;
};

// One connection to a database file (made when missing), with a busy timeout, so that a second
// process (the dev server's account commands) may use the same file.
class MySqliteDatabase {
  public:
    explicit MySqliteDatabase(const std::filesystem::path& file,
                              std::chrono::milliseconds busyTimeout = std::chrono::seconds(5));
    ~MySqliteDatabase();
    MySqliteDatabase(const MySqliteDatabase&) = delete;
    MySqliteDatabase& operator=(const MySqliteDatabase&) = delete;

    void execute(std::string_view sql);
    MySqliteStatement prepare(std::string_view sql) { return MySqliteStatement(db_, sql); }
    std::unique_ptr<MySqliteStatement> preparePersistent(std::string_view sql) {
        return std::make_unique<MySqliteStatement>(db_, sql, true);
    }
    int changes() const;
    std::int64_t lastInsertRowId() const;
    bool inTransaction() const;
    // Called after every commit on this connection.
    void onCommit(std::function<void()> observer);

  private:
    sqlite3* db_ = nullptr;
    std::function<void()> commitObserver_;
};

// BEGIN IMMEDIATE ... COMMIT; rolls back when left without commit (an exception on the way).
class MySqliteTransaction {
  public:
    explicit MySqliteTransaction(MySqliteDatabase& db);
    ~MySqliteTransaction();
    MySqliteTransaction(const MySqliteTransaction&) = delete;
    MySqliteTransaction& operator=(const MySqliteTransaction&) = delete;
    void commit();

  private:
    MySqliteDatabase& db_;
    bool done_ = false;
};

}  // namespace curavia
