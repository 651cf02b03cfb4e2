#include "store/MyCoreDataManager.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "core/MyPaths.h"
#include "core/MyUtils.h"

namespace curavia {

namespace {

// Raised when the layout changes in a way that plain column additions cannot express.
constexpr int kSchemaVersion = 1;
// The columns that the app's queries filter by.
constexpr std::string_view kIndexedAttributes[] = {"entityID",   "userID",    "status",
                                                   "categoryID", "elementID", "elementType"};
// Predicate queries differ by the attributes they name; the cache is emptied past this size.
constexpr std::size_t kStatementCacheLimit = 64;
constexpr int kBusyTimeoutMs = 2000;

std::vector<MyEntityDescription> makeModel() {
    auto text = [](const char* name) { return MyAttributeDescription{name, MyAttributeKind::Text}; };
    auto number = [](const char* name) { return MyAttributeDescription{name, MyAttributeKind::Number}; };
    auto date = [](const char* name) { return MyAttributeDescription{name, MyAttributeKind::Date}; };
    return {
        {std::string(MyTherapies::kEntityName),
         {text("entityID"), text("therapyID"), text("userID"), text("productID"), date("startDate"),
          date("endDate"), number("durationDays"), number("timesDaily"), text("reminderDailyEnabled"),
          text("reminderDailyText"), text("reminderDailyTimings"), text("reminderEmptyEnabled"),
          text("diary"), text("status")}},
        {std::string(MyEpisodes::kEntityName),
         {text("entityID"), text("episodeID"), text("userID"), text("categoryID"), date("episodeDate"),
          text("details"), text("status")}},
        {std::string(MyFavorite::kEntityName),
         {text("entityID"), text("userID"), text("elementID"), text("elementType"), text("status")}},
        {std::string(MyUserDetails::kEntityName),
         {text("entityID"), text("userID"), text("name"), text("surname"), text("email"), text("phone")}},
    };
}

// Entities are made as their typed class so that entityAs<> may cast them.
std::shared_ptr<MyManagedObject> makeEntity(const MyEntityDescription& description,
                                            MyCoreDataManager* context) {
    if (description.name == MyTherapies::kEntityName)
        return std::make_shared<MyTherapies>(description, context);
    if (description.name == MyEpisodes::kEntityName)
        return std::make_shared<MyEpisodes>(description, context);
    if (description.name == MyFavorite::kEntityName)
        return std::make_shared<MyFavorite>(description, context);
    return std::make_shared<MyUserDetails>(description, context);
}

std::optional<std::size_t> typeIndexOf(std::string_view type) {
    const auto& model = MyCoreDataManager::managedObjectModel();
    for (std::size_t i = 0; i < model.size(); ++i)
        if (model[i].name == type) return i;
    return std::nullopt;
}

// Names come from the model only; quoting keeps them from ever reading as SQL keywords.
std::string sqlName(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// Text and dates have their affinity; numbers have none, so an integer stays INTEGER, a real stays
// REAL (even 2.0) and a boolean is kept as the text "true" or "false".
std::string columnDefinition(const MyAttributeDescription& attribute) {
    switch (attribute.kind) {
        case MyAttributeKind::Text:
            return sqlName(attribute.name) + " TEXT";
        case MyAttributeKind::Date:
            return sqlName(attribute.name) + " INTEGER";
        case MyAttributeKind::Number:
            break;
    }
    return sqlName(attribute.name);
}

int bindValue(sqlite3_stmt* statement, int position, const MyAttributeValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        // The value outlives the statement's use (reset at the end of each use): no copy.
        return sqlite3_bind_text64(statement, position, text->data(), text->size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
    if (const auto* date = std::get_if<MyDate>(&value))
        return sqlite3_bind_int64(statement, position, millisecondsOf(*date));
    if (const auto* number = std::get_if<MyNumber>(&value)) {
        switch (number->kind()) {
            case MyNumber::Kind::Integer:
                return sqlite3_bind_int64(statement, position, number->intValue());
            case MyNumber::Kind::Real:
                return sqlite3_bind_double(statement, position, number->doubleValue());
            case MyNumber::Kind::Boolean:
                return sqlite3_bind_text(statement, position, number->boolValue() ? "true" : "false", -1,
                                         SQLITE_STATIC);
        }
    }
    return sqlite3_bind_null(statement, position);
}

MyAttributeValue readValue(sqlite3_stmt* statement, int column, MyAttributeKind kind) {
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_NULL) return {};
    switch (kind) {
        case MyAttributeKind::Text: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            if (!text) return {};
            return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
        }
        case MyAttributeKind::Date:
            if (type != SQLITE_INTEGER) return {};
            return dateFromMilliseconds(sqlite3_column_int64(statement, column));
        case MyAttributeKind::Number:
            if (type == SQLITE_INTEGER) return MyNumber(sqlite3_column_int64(statement, column));
            if (type == SQLITE_FLOAT) return MyNumber(sqlite3_column_double(statement, column));
            if (type == SQLITE_TEXT) {
                const std::string_view text(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                    static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
                if (text == "true") return MyNumber(true);
                if (text == "false") return MyNumber(false);
            }
            return {};
    }
    return {};
}

// Absent values come first; values of one attribute share a kind.
int compareValues(const MyAttributeValue& a, const MyAttributeValue& b) {
    if (a.index() != b.index()) return a.index() < b.index() ? -1 : 1;
    if (const auto* x = std::get_if<std::string>(&a)) {
        const int order = x->compare(std::get<std::string>(b));
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    if (const auto* x = std::get_if<MyDate>(&a)) {
        const auto& y = std::get<MyDate>(b);
        return *x < y ? -1 : (y < *x ? 1 : 0);
    }
    if (const auto* x = std::get_if<MyNumber>(&a)) {
        const auto& y = std::get<MyNumber>(b);
        if (x->kind() != MyNumber::Kind::Real && y.kind() != MyNumber::Kind::Real)
            return x->intValue() < y.intValue() ? -1 : (y.intValue() < x->intValue() ? 1 : 0);
        return x->doubleValue() < y.doubleValue() ? -1 : (y.doubleValue() < x->doubleValue() ? 1 : 0);
    }
    return 0;
}

// Resets a cached statement when its use ends, so that no read stays open between calls.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        if (statement_) {
            sqlite3_reset(statement_);
            sqlite3_clear_bindings(statement_);
        }
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return statement_; }
    explicit operator bool() const { return statement_ != nullptr; }

  private:
    sqlite3_stmt* statement_;
};

}  // namespace

struct MyCoreDataManager::Impl {
    enum class State { Unopened, Open, Failed };

    State state = State::Unopened;
    std::string setupError;
    sqlite3* db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements;
    std::uint64_t commits = 0;

    // Identity map per entity type: row id -> the object of that row while anyone holds it.
    std::vector<std::unordered_map<std::int64_t, std::weak_ptr<MyManagedObject>>> rows;
    std::vector<std::size_t> pruneAt;
    // Pending work, held strongly until a save writes it.
    std::vector<std::shared_ptr<MyManagedObject>> inserted;
    std::vector<std::shared_ptr<MyManagedObject>> updated;
    std::unordered_set<const MyManagedObject*> updatedSet;

    int batchDepth = 0;
    bool saveDue = false;

    Impl() : rows(managedObjectModel().size()), pruneAt(managedObjectModel().size(), 64) {}

    ~Impl() {
        clearStatements();
        if (db) sqlite3_close_v2(db);
    }

    std::string errorMessage() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    void rollbackIfOpen() {
        if (db && !sqlite3_get_autocommit(db)) exec("ROLLBACK");
    }

    void clearStatements() {
        for (auto& [sql, statement] : statements) sqlite3_finalize(statement);
        statements.clear();
    }

    // A prepared statement from the cache, prepared on first use.
    sqlite3_stmt* statement(const std::string& sql) {
        if (auto found = statements.find(sql); found != statements.end()) return found->second;
        if (statements.size() >= kStatementCacheLimit) clearStatements();
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &prepared, nullptr) != SQLITE_OK) {
            sqlite3_finalize(prepared);
            return nullptr;
        }
        statements.emplace(sql, prepared);
        return prepared;
    }

    std::string unavailable() const { return "no database (" + setupError + ")"; }

    void open(const std::filesystem::path& file) {
        state = State::Failed;
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            setupError = error.message();
        } else if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr) != SQLITE_OK) {
            setupError = errorMessage();
        } else if (!prepareFile()) {
            setupError = errorMessage();
            rollbackIfOpen();
        } else {
            state = State::Open;
            return;
        }
        // The file is left as it was found; this launch runs without persistence.
        MyUtils::log("Error setting up database: " + setupError);
        clearStatements();
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    bool prepareFile() {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        sqlite3_commit_hook(
            db,
            [](void* counter) {
                ++*static_cast<std::uint64_t*>(counter);
                return 0;
            },
            &commits);
        // Reading the schema first: a file that is no database fails here, before anything is written.
        return exec("SELECT count(*) FROM sqlite_schema") && exec("PRAGMA journal_mode=WAL") && migrate();
    }

    std::optional<int> userVersion() {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &raw, nullptr) != SQLITE_OK)
            return std::nullopt;
        std::optional<int> version;
        if (sqlite3_step(raw) == SQLITE_ROW) version = sqlite3_column_int(raw, 0);
        sqlite3_finalize(raw);
        return version;
    }

    std::optional<std::vector<std::string>> columnsOf(const std::string& table) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?)", -1, &raw, nullptr) != SQLITE_OK)
            return std::nullopt;
        sqlite3_bind_text(raw, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        std::vector<std::string> columns;
        int result;
        while ((result = sqlite3_step(raw)) == SQLITE_ROW)
            columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
        sqlite3_finalize(raw);
        if (result != SQLITE_DONE) return std::nullopt;
        return columns;
    }

    // Creates missing tables, adds the columns of attributes that the file does not have yet, and
    // the indexes, all in one transaction: a failure leaves the file as it was.
    bool migrate() {
        if (!exec("BEGIN IMMEDIATE")) return false;
        for (const auto& entity : managedObjectModel()) {
            const auto columns = columnsOf(entity.name);
            if (!columns) return false;
            if (columns->empty()) {
                std::string sql = "CREATE TABLE " + sqlName(entity.name) + " (pk INTEGER PRIMARY KEY";
                for (const auto& attribute : entity.attributes) sql += ", " + columnDefinition(attribute);
                if (!exec((sql + ")").c_str())) return false;
            } else {
                for (const auto& attribute : entity.attributes) {
                    if (std::find(columns->begin(), columns->end(), attribute.name) != columns->end())
                        continue;
                    const auto sql =
                        "ALTER TABLE " + sqlName(entity.name) + " ADD COLUMN " + columnDefinition(attribute);
                    if (!exec(sql.c_str())) return false;
                }
            }
            for (std::string_view attribute : kIndexedAttributes) {
                if (entity.indexOf(attribute) < 0) continue;
                const auto sql = "CREATE INDEX IF NOT EXISTS " +
                                 sqlName(entity.name + "_" + std::string(attribute)) + " ON " +
                                 sqlName(entity.name) + " (" + sqlName(attribute) + ")";
                if (!exec(sql.c_str())) return false;
            }
        }
        const auto version = userVersion();
        if (!version) return false;
        // A file from a newer model keeps its number; its extra columns are left alone.
        if (*version < kSchemaVersion &&
            !exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str()))
            return false;
        return exec("COMMIT");
    }

    std::string columnList(const MyEntityDescription& entity) const {
        std::string list;
        for (const auto& attribute : entity.attributes)
            list += (list.empty() ? "" : ", ") + sqlName(attribute.name);
        return list;
    }

    std::string insertSql(const MyEntityDescription& entity) const {
        std::string sql = "INSERT INTO " + sqlName(entity.name) + " (" + columnList(entity) + ") VALUES (";
        for (std::size_t i = 0; i < entity.attributes.size(); ++i) sql += i ? ", ?" : "?";
        return sql + ")";
    }

    std::string updateSql(const MyEntityDescription& entity) const {
        std::string sql = "UPDATE " + sqlName(entity.name) + " SET ";
        for (std::size_t i = 0; i < entity.attributes.size(); ++i)
            sql += (i ? ", " : "") + sqlName(entity.attributes[i].name) + " = ?";
        return sql + " WHERE rowid = ?";
    }

    bool bindAll(sqlite3_stmt* statement, const MyManagedObject& object) {
        for (std::size_t i = 0; i < object.values_.size(); ++i)
            if (bindValue(statement, static_cast<int>(i) + 1, object.values_[i]) != SQLITE_OK) return false;
        return true;
    }

    // Writes every pending change in one transaction; on failure nothing is written and the
    // changes stay pending.
    std::optional<std::string> write() {
        if (!exec("BEGIN IMMEDIATE")) return errorMessage();
        auto fail = [this] {
            std::string message = errorMessage();
            rollbackIfOpen();
            return message;
        };
        std::vector<std::int64_t> newRows;
        for (const auto& object : inserted) {
            StatementUse use(statement(insertSql(object->description())));
            if (!use || !bindAll(use.get(), *object) || sqlite3_step(use.get()) != SQLITE_DONE) return fail();
            newRows.push_back(sqlite3_last_insert_rowid(db));
        }
        for (const auto& object : updated) {
            const auto& entity = object->description();
            StatementUse use(statement(updateSql(entity)));
            if (!use || !bindAll(use.get(), *object) ||
                sqlite3_bind_int64(use.get(), static_cast<int>(entity.attributes.size()) + 1,
                                   object->rowId_) != SQLITE_OK ||
                sqlite3_step(use.get()) != SQLITE_DONE)
                return fail();
        }
        if (!exec("COMMIT")) return fail();

        for (std::size_t i = 0; i < inserted.size(); ++i) {
            auto& object = *inserted[i];
            object.rowId_ = newRows[i];
            object.changed_ = false;
            rows[*typeIndexOf(object.entityName())][object.rowId_] = inserted[i];
        }
        for (const auto& object : updated) object->changed_ = false;
        inserted.clear();
        updated.clear();
        updatedSet.clear();
        return std::nullopt;
    }

    // The object of a fetched row: the one already in the identity map, or a new one made from it.
    std::shared_ptr<MyManagedObject> objectForRow(std::size_t type, sqlite3_stmt* statement,
                                                  MyCoreDataManager* context) {
        const std::int64_t rowId = sqlite3_column_int64(statement, 0);
        auto& slot = rows[type][rowId];
        if (auto existing = slot.lock()) return existing;
        const auto& entity = managedObjectModel()[type];
        auto object = makeEntity(entity, context);
        for (std::size_t i = 0; i < entity.attributes.size(); ++i)
            object->values_[i] = readValue(statement, static_cast<int>(i) + 1, entity.attributes[i].kind);
        object->rowId_ = rowId;
        slot = object;
        return object;
    }

    void pruneIdentityMap(std::size_t type) {
        auto& map = rows[type];
        if (map.size() < pruneAt[type]) return;
        std::erase_if(map, [](const auto& entry) { return entry.second.expired(); });
        pruneAt[type] = std::max<std::size_t>(64, map.size() * 2);
    }

    // The SELECT that narrows the rows before the in-memory check. Numbers are left to that check
    // (1, 1.0 and true are equal there); every other comparison of an attribute is exact in SQL.
    std::pair<std::string, std::vector<const MyAttributeValue*>> selectSql(
        const MyEntityDescription& entity, const MyPredicate* predicate) const {
        std::string sql = "SELECT rowid, " + columnList(entity) + " FROM " + sqlName(entity.name);
        std::vector<const MyAttributeValue*> values;
        if (predicate) {
            std::string where;
            for (const auto& attribute : entity.attributes) {
                const auto& comparisons = predicate->comparisons();
                const auto first = std::find_if(comparisons.begin(), comparisons.end(),
                                                [&](const auto& c) { return c.attribute == attribute.name; });
                if (first == comparisons.end()) continue;
                if (attribute.kind == MyAttributeKind::Number &&
                    std::holds_alternative<MyNumber>(first->value))
                    continue;
                where += (where.empty() ? " WHERE " : " AND ") + sqlName(attribute.name) + " IS ?";
                values.push_back(&first->value);
            }
            sql += where;
        }
        return {sql + " ORDER BY rowid", std::move(values)};
    }
};

namespace {
std::mutex sharedStoreMutex;
std::unique_ptr<MyCoreDataManager> sharedStore;
}  // namespace

MyCoreDataManager& MyCoreDataManager::instance() {
    std::lock_guard lock(sharedStoreMutex);
    if (!sharedStore) sharedStore = std::make_unique<MyCoreDataManager>(MyPaths::documentsDirectory());
    return *sharedStore;
}

void MyCoreDataManager::resetInstance() {
    std::lock_guard lock(sharedStoreMutex);
    sharedStore.reset();
}

MyCoreDataManager::MyCoreDataManager(std::filesystem::path documentsDirectory)
    : documentsDirectory_(std::move(documentsDirectory)), impl_(std::make_unique<Impl>()) {}

MyCoreDataManager::~MyCoreDataManager() {
    // Entities may outlive the store; they stop reporting changes to it.
    for (auto& map : impl_->rows)
        for (auto& [rowId, weak] : map)
            if (auto object = weak.lock()) object->context_ = nullptr;
    for (auto& object : impl_->inserted) object->context_ = nullptr;
    for (auto& object : impl_->updated) object->context_ = nullptr;
}

const std::vector<MyEntityDescription>& MyCoreDataManager::managedObjectModel() {
    static const std::vector<MyEntityDescription> model = makeModel();
    return model;
}

bool MyCoreDataManager::hasPersistentStore() {
    return impl_->state != Impl::State::Failed;
}

std::uint64_t MyCoreDataManager::committedTransactions() const {
    return impl_->commits;
}

bool MyCoreDataManager::ensureOpen() {
    if (impl_->state == Impl::State::Unopened) impl_->open(storeFile());
    return impl_->state == Impl::State::Open;
}

void MyCoreDataManager::save() {
    if (impl_->batchDepth > 0) {
        impl_->saveDue = true;
        return;
    }
    impl_->saveDue = false;
    if (impl_->inserted.empty() && impl_->updated.empty()) return;
    if (!ensureOpen()) {
        MyUtils::log("Save error: " + impl_->unavailable());
        return;
    }
    if (auto error = impl_->write()) MyUtils::log("Save error: " + *error);
}

std::optional<MyEntityList> MyCoreDataManager::fetchAllEntitiesOfType(std::string_view type) {
    return fetchEntitiesOfType(type, std::nullopt);
}

std::optional<MyEntityList> MyCoreDataManager::fetchEntitiesOfType(
    std::string_view type, const std::optional<MyPredicate>& predicate) {
    return fetchEntitiesOfType(type, predicate, {}, true);
}

std::optional<MyEntityList> MyCoreDataManager::fetchEntitiesOfType(
    std::string_view type, const std::optional<MyPredicate>& predicate, std::string_view sortKey,
    bool ascending) {
    const auto typeIndex = typeIndexOf(type);
    if (!typeIndex) return std::nullopt;
    const auto& entity = managedObjectModel()[*typeIndex];
    // A condition or order on an attribute the type does not have is a fault of the caller: said
    // in the log, and answered like any failed fetch.
    std::vector<std::string_view> named;
    if (predicate)
        for (const auto& comparison : predicate->comparisons()) named.push_back(comparison.attribute);
    if (!sortKey.empty()) named.push_back(sortKey);
    for (auto attribute : named) {
        if (entity.indexOf(attribute) < 0) {
            MyUtils::log("Fetch error: " + entity.name + " has no attribute " + std::string(attribute));
            return std::nullopt;
        }
    }
    if (!ensureOpen()) {
        MyUtils::log("Fetch error: " + impl_->unavailable());
        return std::nullopt;
    }

    const MyPredicate* condition = predicate ? &*predicate : nullptr;
    const auto [sql, values] = impl_->selectSql(entity, condition);
    MyEntityList result;
    std::unordered_set<const MyManagedObject*> seen;
    {
        StatementUse use(impl_->statement(sql));
        if (!use) {
            MyUtils::log("Fetch error: " + impl_->errorMessage());
            return std::nullopt;
        }
        for (std::size_t i = 0; i < values.size(); ++i)
            bindValue(use.get(), static_cast<int>(i) + 1, *values[i]);
        int step;
        while ((step = sqlite3_step(use.get())) == SQLITE_ROW) {
            auto object = impl_->objectForRow(*typeIndex, use.get(), this);
            seen.insert(object.get());
            // The row matched as saved; the object may hold unsaved values that no longer do.
            if (!condition || condition->matches(*object)) result.push_back(std::move(object));
        }
        if (step != SQLITE_DONE) {
            MyUtils::log("Fetch error: " + impl_->errorMessage());
            return std::nullopt;
        }
    }
    impl_->pruneIdentityMap(*typeIndex);

    // Unsaved changes: changed rows that match now, then new entities in the order they were made.
    for (const auto* pending : {&impl_->updated, &impl_->inserted})
        for (const auto& object : *pending)
            if (&object->description() == &entity && !seen.contains(object.get()) &&
                (!condition || condition->matches(*object)))
                result.push_back(object);
    std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) {
        const auto key = [](const MyManagedObject& o) {
            return o.rowId() ? o.rowId() : std::numeric_limits<std::int64_t>::max();
        };
        return key(*a) < key(*b);
    });

    if (!sortKey.empty()) {
        const auto index = static_cast<std::size_t>(entity.indexOf(sortKey));
        std::stable_sort(result.begin(), result.end(), [index, ascending](const auto& a, const auto& b) {
            const int order = compareValues(a->value(index), b->value(index));
            return ascending ? order < 0 : order > 0;
        });
    }
    return result;
}

std::shared_ptr<MyManagedObject> MyCoreDataManager::fetchEntityWithID(const std::optional<std::string>& id,
                                                                      std::string_view type) {
    // "entityID == %@" with an absent id finds an entity whose id is absent, as the condition reads.
    auto predicate =
        MyPredicate::withFormat("entityID == %@", {id ? MyAttributeValue(*id) : MyAttributeValue()});
    const auto found = fetchEntitiesOfType(type, predicate);
    if (!found || found->empty()) return nullptr;
    return found->front();
}

std::shared_ptr<MyManagedObject> MyCoreDataManager::fetchOrCreateEntityWithID(
    const std::optional<std::string>& id, std::string_view type) {
    if (auto existing = fetchEntityWithID(id, type)) return existing;
    auto created = createEntity(type);
    setEntity(created, id, type);
    return created;
}

void MyCoreDataManager::setEntity(const std::shared_ptr<MyManagedObject>& entity,
                                  const std::optional<std::string>& id, std::string_view type) {
    if (!entity || !id || !typeIndexOf(type)) return;
    entity->setEntityID(id);
}

std::shared_ptr<MyManagedObject> MyCoreDataManager::createEntity(std::string_view type) {
    const auto typeIndex = typeIndexOf(type);
    if (!typeIndex) return nullptr;
    ensureOpen();
    auto object = makeEntity(managedObjectModel()[*typeIndex], this);
    object->changed_ = true;
    impl_->inserted.push_back(object);
    return object;
}

void MyCoreDataManager::entityDidChange(MyManagedObject& entity) {
    // New entities are pending already; a saved one joins the pending updates on its first change.
    if (entity.context_ != this || entity.rowId_ == 0 || impl_->updatedSet.contains(&entity)) return;
    const auto typeIndex = typeIndexOf(entity.entityName());
    if (!typeIndex || &managedObjectModel()[*typeIndex] != &entity.description()) return;
    const auto found = impl_->rows[*typeIndex].find(entity.rowId_);
    if (found == impl_->rows[*typeIndex].end()) return;
    if (auto object = found->second.lock(); object.get() == &entity) {
        impl_->updated.push_back(std::move(object));
        impl_->updatedSet.insert(&entity);
    }
}

MyCoreDataManager::BatchScope::BatchScope(MyCoreDataManager& store) : store_(store) {
    ++store_.impl_->batchDepth;
}

MyCoreDataManager::BatchScope::~BatchScope() {
    if (--store_.impl_->batchDepth == 0 && store_.impl_->saveDue) store_.save();
}

}  // namespace curavia
