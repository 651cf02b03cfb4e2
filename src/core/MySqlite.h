#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace curavia {

// A failed SQLite call. The store and the embedded cloud catch it at their public operations.
class MySqliteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One prepared statement. Values are always bound, never spliced into the SQL text.
class MySqliteStatement {
  public:
    MySqliteStatement(sqlite3* db, std::string_view sql);
    ~MySqliteStatement();
    MySqliteStatement(const MySqliteStatement&) = delete;
    MySqliteStatement& operator=(const MySqliteStatement&) = delete;

    // Binds by position, starting at 1.
    MySqliteStatement& bind(int index, std::string_view text);
    MySqliteStatement& bind(int index, std::int64_t number);
    MySqliteStatement& bind(int index, double number);
    MySqliteStatement& bindNull(int index);

    // Runs to the next row; false when done. The statement resets itself when it is bound again.
    bool step();
    // Runs a statement that answers no rows.
    void run();
    void reset();

    bool isNull(int column) const;
    int type(int column) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, ...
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

// One connection to a database file, in WAL mode with a busy timeout, so that a second process (the
// dev server's account commands) may use the same file.
class MySqliteDatabase {
  public:
    explicit MySqliteDatabase(const std::filesystem::path& file);
    ~MySqliteDatabase();
    MySqliteDatabase(const MySqliteDatabase&) = delete;
    MySqliteDatabase& operator=(const MySqliteDatabase&) = delete;

    void execute(std::string_view sql);
    MySqliteStatement prepare(std::string_view sql) { return MySqliteStatement(db_, sql); }
    int changes() const;

  private:
    sqlite3* db_ = nullptr;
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
