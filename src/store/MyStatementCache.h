#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/MySqlite.h"

namespace curavia {

// The store's prepared statements, kept by their SQL text and reused. Predicate queries differ by
// the attributes they name, so the cache is emptied past a limit rather than growing without end.
class MyStatementCache {
  public:
    // A prepared statement from the cache, prepared on first use (MySqliteError when it cannot be).
    MySqliteStatement& statement(MySqliteDatabase& db, const std::string& sql);
    void clear() { statements_.clear(); }

  private:
    std::unordered_map<std::string, std::unique_ptr<MySqliteStatement>> statements_;
};

// Resets a cached statement when its use ends, so that no read stays open between calls.
class MyStatementUse {
  public:
    explicit MyStatementUse(MySqliteStatement& statement) : statement_(statement) {}
    ~MyStatementUse() { statement_.reset(); }
    MyStatementUse(const MyStatementUse&) = delete;
    MyStatementUse& operator=(const MyStatementUse&) = delete;
    MySqliteStatement& operator*() const { return statement_; }
    MySqliteStatement* operator->() const { return &statement_; }

  private:
    MySqliteStatement& statement_;
};

}  // namespace curavia
