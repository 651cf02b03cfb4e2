#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/MyJson.h"

namespace curavia {

class MySqliteDatabase;

// The JSON tree of the database, kept in SQLite as one row per leaf (its slash-joined path and its
// value), so that a read of any location is one range scan, a merge replaces only the named
// children, and nodes come and go with their leaves: a location without leaves reads as null, and
// empty maps are never stored. Semantics follow the hosted service: arrays are stored as maps keyed
// "0", "1", ... and read back as arrays when most of their keys are used; maps are answered in the
// service's key order (32-bit integer keys first, numerically, then the others).
//
// Not thread-safe: the embedded cloud calls it under its lock, inside its transactions.
class MyEmbeddedTree {
  public:
    using Path = std::vector<std::string>;

    explicit MyEmbeddedTree(MySqliteDatabase& db) : db_(db) {}

    static void createSchema(MySqliteDatabase& db);

    // Splits "prod/users/abc" (leading, trailing and doubled slashes ignored) into keys; absent with
    // `error` set when a key is not allowed.
    static std::optional<Path> parsePath(std::string_view text, std::string* error = nullptr);
    // Whether a key may be stored: UTF-8 text, not empty, at most 768 bytes, none of . $ # [ ] / or
    // control characters.
    static bool isValidKey(std::string_view key);
    static std::string joinPath(const Path& path);

    // Checks a value before it is written under a location at `depth`: keys allowed, depth at most
    // 32 levels. Answers the problem, absent when the value may be written.
    static std::optional<std::string> validate(const MyJson& value, std::size_t depth);

    MyJson read(const Path& path);
    // The children's keys, a child that is a map reading as true and a value as itself; the location's
    // own value when it holds one. Reads one leaf per child.
    MyJson readShallow(const Path& path);
    // Replaces the value at the location; null (or an empty map) removes it.
    void write(const Path& path, const MyJson& value);

  private:
    void removeSubtree(const std::string& joined);
    MySqliteDatabase& db_;
};

}  // namespace curavia
