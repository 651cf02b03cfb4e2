#include "store/MyStatementCache.h"

namespace curavia {

namespace {
// Predicate queries differ by the attributes they name; the cache is emptied past this size.
constexpr std::size_t kStatementCacheLimit = 64;
}  // namespace

MySqliteStatement& MyStatementCache::statement(MySqliteDatabase& db, const std::string& sql) {
    if (auto found = statements_.find(sql); found != statements_.end()) return *found->second;
    if (statements_.size() >= kStatementCacheLimit) statements_.clear();
    return *statements_.emplace(sql, db.preparePersistent(sql)).first->second;
}

}  // namespace curavia
