#include "store/MyCoreDataManager.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "core/MyPaths.h"
#include "core/MySqlite.h"
#include "core/MyUtils.h"
#include "store/MyIdentityMap.h"
#include "store/MyStatementCache.h"
#include "store/MyStoreSchema.h"

namespace curavia {

namespace {

constexpr auto kBusyTimeout = std::chrono::seconds(2);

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

// The value must outlive the statement's use (it is bound without a copy).
void bindValue(MySqliteStatement& statement, int position, const MyAttributeValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        statement.bindView(position, std::string_view(*text));
    } else if (const auto* date = std::get_if<MyDate>(&value)) {
        statement.bind(position, std::int64_t{millisecondsOf(*date)});
    } else if (const auto* number = std::get_if<MyNumber>(&value)) {
        switch (number->kind()) {
            case MyNumber::Kind::Integer:
                statement.bind(position, std::int64_t{number->intValue()});
                break;
            case MyNumber::Kind::Real:
                statement.bind(position, number->doubleValue());
                break;
            case MyNumber::Kind::Boolean:
                statement.bind(position, std::string_view(number->boolValue() ? "true" : "false"));
                break;
        }
    } else {
        statement.bindNull(position);
    }
}

MyAttributeValue readValue(const MySqliteStatement& statement, int column, MyAttributeKind kind) {
    const MySqliteType type = statement.type(column);
    if (type == MySqliteType::Null) return {};
    switch (kind) {
        case MyAttributeKind::Text:
            return statement.text(column);
        case MyAttributeKind::Date:
            if (type != MySqliteType::Integer) return {};
            return dateFromMilliseconds(statement.integer(column));
        case MyAttributeKind::Number:
            if (type == MySqliteType::Integer) return MyNumber(statement.integer(column));
            if (type == MySqliteType::Real) return MyNumber(statement.real(column));
            if (type == MySqliteType::Text) {
                const std::string_view text = statement.textView(column);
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

// The id a condition asks for when it is exactly "entityID == <text>", the fetch of one entity.
std::optional<std::string> soughtId(const MyPredicate* condition) {
    if (!condition || condition->comparisons().size() != 1) return std::nullopt;
    const auto& comparison = condition->comparisons().front();
    const auto* id = std::get_if<std::string>(&comparison.value);
    if (comparison.attribute != "entityID" || !id) return std::nullopt;
    return *id;
}

}  // namespace

struct MyCoreDataManager::Impl {
    enum class State { Unopened, Open, Failed };

    State state = State::Unopened;
    std::string setupError;
    std::unique_ptr<MySqliteDatabase> db;
    MyStatementCache statements;
    std::uint64_t commits = 0;

    MyIdentityMap rows{managedObjectModel().size()};
    // Pending work, held strongly until a save writes it.
    std::vector<std::shared_ptr<MyManagedObject>> inserted;
    std::vector<std::shared_ptr<MyManagedObject>> updated;
    std::unordered_set<const MyManagedObject*> updatedSet;
    // New entities by the ids they were given, as places in `inserted`: a batch that makes
    // thousands of entities looks each id up here instead of matching every one made before it.
    // An entry whose entity took another id since is stale; lookups check the id again.
    std::unordered_multimap<std::string, std::size_t> insertedById;

    int batchDepth = 0;
    bool saveDue = false;
    std::uint64_t stamp = 0;

    std::string unavailable() const { return "no database (" + setupError + ")"; }

    void open(const std::filesystem::path& file) {
        state = State::Failed;
        try {
            std::error_code error;
            MyPaths::createPrivateDirectories(file.parent_path(), error);
            if (error) throw std::filesystem::filesystem_error("Cannot create the store's folder", error);
            // Owner-only before the first byte: the journal files SQLite makes beside it take its mode.
            MyPaths::createPrivateFile(file);
            db = std::make_unique<MySqliteDatabase>(file, kBusyTimeout);
            db->onCommit([this] { ++commits; });
            // Reading the schema first: a file that is no database fails here, before anything is written.
            db->execute("SELECT count(*) FROM sqlite_schema");
            db->execute("PRAGMA journal_mode=WAL");
            // A removed row is overwritten, not left in a free page: a deleted user's data must not
            // be readable from the file afterwards.
            db->execute("PRAGMA secure_delete=ON");
            MyStoreSchema::migrate(*db, managedObjectModel());
            state = State::Open;
            return;
        } catch (const std::filesystem::filesystem_error& error) {
            setupError = error.code().message();
        } catch (const MySqliteError& error) {
            setupError = error.what();
        }
        // The file is left as it was found; this launch runs without persistence.
        MyUtils::log("Error setting up database: " + setupError);
        statements.clear();
        db.reset();
    }

    void bindAll(MySqliteStatement& statement, const MyManagedObject& object) {
        for (std::size_t i = 0; i < object.values_.size(); ++i)
            bindValue(statement, static_cast<int>(i) + 1, object.values_[i]);
    }

    // Writes every pending change in one transaction; on failure nothing is written and the
    // changes stay pending.
    std::optional<std::string> write() {
        std::vector<std::int64_t> newRows;
        try {
            MySqliteTransaction transaction(*db);
            // The insert statement is looked up when the type changes, not for every row (a sign-in
            // inserts each type's rows together). Only the current one is held: the cache may empty
            // itself when it takes another.
            const MyEntityDescription* insertType = nullptr;
            MySqliteStatement* insert = nullptr;
            for (const auto& object : inserted) {
                if (&object->description() != insertType) {
                    insertType = &object->description();
                    insert = &statements.statement(*db, MyStoreSchema::insertSql(*insertType));
                }
                MyStatementUse use(*insert);
                bindAll(*use, *object);
                use->run();
                newRows.push_back(db->lastInsertRowId());
            }
            for (const auto& object : updated) {
                const auto& entity = object->description();
                MyStatementUse use(statements.statement(*db, MyStoreSchema::updateSql(entity)));
                bindAll(*use, *object);
                use->bind(static_cast<int>(entity.attributes.size()) + 1, std::int64_t{object->rowId_});
                use->run();
            }
            transaction.commit();
        } catch (const MySqliteError& error) {
            return error.what();
        }

        for (std::size_t i = 0; i < inserted.size(); ++i) {
            auto& object = *inserted[i];
            object.rowId_ = newRows[i];
            object.changed_ = false;
            rows.slot(*typeIndexOf(object.entityName()), object.rowId_) = inserted[i];
        }
        for (const auto& object : updated) object->changed_ = false;
        inserted.clear();
        insertedById.clear();
        updated.clear();
        updatedSet.clear();
        return std::nullopt;
    }

    // The object of a fetched row (rowid, then the columns): the one already in the identity map,
    // or a new one made from it.
    std::shared_ptr<MyManagedObject> objectForRow(std::size_t type, const MySqliteStatement& statement,
                                                  MyCoreDataManager* context) {
        const std::int64_t rowId = statement.integer(0);
        auto& slot = rows.slot(type, rowId);
        if (auto existing = slot.lock()) return existing;
        const auto& entity = managedObjectModel()[type];
        auto object = makeEntity(entity, context);
        for (std::size_t i = 0; i < entity.attributes.size(); ++i)
            object->values_[i] = readValue(statement, static_cast<int>(i) + 1, entity.attributes[i].kind);
        object->rowId_ = rowId;
        slot = object;
        return object;
    }

    // The objects of the matching rows, in row order. The rowids come first (from the index alone);
    // then the rows not in memory are read, all in one statement. A screen's reload so reads no row
    // it holds already, and a therapy's diary is long. With no object of the type in memory, one
    // statement reads the rows with their values: a condition that no index holds (the status
    // alone) would otherwise read every row twice.
    MyEntityList matchingObjects(std::size_t type, const std::string& where,
                                 const std::vector<const MyAttributeValue*>& values,
                                 MyCoreDataManager* context) {
        const auto& entity = managedObjectModel()[type];
        const std::string table = " FROM " + MyStoreSchema::sqlName(entity.name);
        const std::string rowsSql = "SELECT rowid, " + MyStoreSchema::columnList(entity) + table;
        MyEntityList objects;
        if (!rows.holdsAny(type)) {
            MyStatementUse use(statements.statement(*db, rowsSql + where + " ORDER BY rowid"));
            for (std::size_t i = 0; i < values.size(); ++i)
                bindValue(*use, static_cast<int>(i) + 1, *values[i]);
            while (use->step()) objects.push_back(objectForRow(type, *use, context));
            return objects;
        }
        std::vector<std::int64_t> rowIds;
        // The rowids not in memory, as the JSON array the second statement reads.
        std::string unread;
        {
            MyStatementUse use(statements.statement(*db, "SELECT rowid" + table + where + " ORDER BY rowid"));
            for (std::size_t i = 0; i < values.size(); ++i)
                bindValue(*use, static_cast<int>(i) + 1, *values[i]);
            while (use->step()) {
                const std::int64_t rowId = use->integer(0);
                auto object = rows.slot(type, rowId).lock();
                if (!object) {
                    unread += unread.empty() ? '[' : ',';
                    unread += std::to_string(rowId);
                }
                rowIds.push_back(rowId);
                objects.push_back(std::move(object));
            }
        }
        if (unread.empty()) return objects;
        unread += ']';
        MyStatementUse use(statements.statement(
            *db, rowsSql + " WHERE rowid IN (SELECT value FROM json_each(?1)) ORDER BY rowid"));
        use->bindView(1, unread);
        // Both reads are in rowid order: each row read takes the next place still empty of its id.
        std::size_t at = 0;
        while (use->step()) {
            const std::int64_t rowId = use->integer(0);
            while (at < rowIds.size() && rowIds[at] != rowId) ++at;
            if (at == rowIds.size()) break;
            objects[at] = objectForRow(type, *use, context);
        }
        // A row another connection removed between the two reads is no longer there.
        std::erase(objects, nullptr);
        return objects;
    }

    // The WHERE clause that narrows the rows before the in-memory check, and its values. Numbers are
    // left to that check (1, 1.0 and true are equal there); every other comparison of an attribute
    // is exact in SQL.
    std::pair<std::string, std::vector<const MyAttributeValue*>> whereSql(
        const MyEntityDescription& entity, const MyPredicate* predicate) const {
        std::string where;
        std::vector<const MyAttributeValue*> values;
        if (predicate) {
            for (const auto& attribute : entity.attributes) {
                const auto& comparisons = predicate->comparisons();
                const auto first = std::find_if(comparisons.begin(), comparisons.end(),
                                                [&](const auto& c) { return c.attribute == attribute.name; });
                if (first == comparisons.end()) continue;
                if (attribute.kind == MyAttributeKind::Number &&
                    std::holds_alternative<MyNumber>(first->value))
                    continue;
                where +=
                    (where.empty() ? " WHERE " : " AND ") + MyStoreSchema::sqlName(attribute.name) + " IS ?";
                values.push_back(&first->value);
            }
        }
        return {std::move(where), std::move(values)};
    }
};

namespace {
std::mutex sharedStoreMutex;
std::unique_ptr<MyCoreDataManager> sharedStore;
// One sequence for every store, so that a stamp names one content of one store.
std::atomic<std::uint64_t> lastStamp{0};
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
    : documentsDirectory_(std::move(documentsDirectory)), impl_(std::make_unique<Impl>()) {
    impl_->stamp = ++lastStamp;
}

MyCoreDataManager::~MyCoreDataManager() {
    // Entities may outlive the store; they stop reporting changes to it.
    impl_->rows.forEachLiveObject([](MyManagedObject& object) { object.context_ = nullptr; });
    for (auto& object : impl_->inserted) object->context_ = nullptr;
    for (auto& object : impl_->updated) object->context_ = nullptr;
}

const std::vector<MyEntityDescription>& MyCoreDataManager::managedObjectModel() {
    static const std::vector<MyEntityDescription> model = MyStoreSchema::makeModel();
    return model;
}

bool MyCoreDataManager::hasPersistentStore() {
    return impl_->state != Impl::State::Failed;
}

std::uint64_t MyCoreDataManager::committedTransactions() const {
    return impl_->commits;
}

std::uint64_t MyCoreDataManager::contentStamp() const {
    return impl_->stamp;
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

bool MyCoreDataManager::deleteEntitiesWhere(std::string_view attribute, const std::string& value) {
    if (!ensureOpen()) {
        MyUtils::log("Delete error: " + impl_->unavailable());
        return false;
    }
    // Unsaved entities of the value would come back at the next save: they are written first.
    if (impl_->batchDepth == 0) save();
    if (!impl_->inserted.empty() || !impl_->updated.empty()) {
        MyUtils::log("Delete error: pending changes could not be saved first");
        return false;
    }
    std::vector<std::pair<std::size_t, std::int64_t>> removed;
    try {
        MySqliteTransaction transaction(*impl_->db);
        const auto& model = managedObjectModel();
        for (std::size_t type = 0; type < model.size(); ++type) {
            if (model[type].indexOf(attribute) < 0) continue;
            std::string rowsOfValue = MyStoreSchema::sqlName(model[type].name);
            rowsOfValue += " WHERE ";
            rowsOfValue += MyStoreSchema::sqlName(attribute);
            rowsOfValue += " IS ?1";
            auto rows = impl_->db->prepare("SELECT rowid FROM " + rowsOfValue);
            rows.bind(1, value);
            while (rows.step()) removed.emplace_back(type, rows.integer(0));
            rows.reset();
            impl_->db->prepare("DELETE FROM " + rowsOfValue).bind(1, value).run();
        }
        transaction.commit();
    } catch (const MySqliteError& error) {
        MyUtils::log(std::string("Delete error: ") + error.what());
        return false;
    }
    try {
        // Nothing of the removed rows (one user's data) may stay readable in the file or its journal:
        // rows rebuilt without a trace of the removed ones (an index's inner pages keep copies of
        // keys), and the write-ahead log, which still holds them as they were, emptied.
        impl_->db->execute("VACUUM");
        impl_->db->execute("PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const MySqliteError& error) {
        MyUtils::log(std::string("Delete error: the journal keeps the removed rows: ") + error.what());
    }
    // Objects still held elsewhere no longer stand for a row.
    for (const auto& [type, rowId] : removed) impl_->rows.slot(type, rowId).reset();
    impl_->stamp = ++lastStamp;
    return true;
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
    const auto [where, values] = impl_->whereSql(entity, condition);
    MyEntityList result;
    std::unordered_set<const MyManagedObject*> seen;
    try {
        for (auto& object : impl_->matchingObjects(*typeIndex, where, values, this)) {
            seen.insert(object.get());
            // The row matched as saved; the object may hold unsaved values that no longer do.
            if (!condition || condition->matches(*object)) result.push_back(std::move(object));
        }
    } catch (const MySqliteError& error) {
        MyUtils::log(std::string("Fetch error: ") + error.what());
        return std::nullopt;
    }
    impl_->rows.prune(*typeIndex);

    // Unsaved changes: changed rows that match now, then new entities in the order they were made.
    const auto addPending = [&](const std::shared_ptr<MyManagedObject>& object) {
        if (&object->description() == &entity && !seen.contains(object.get()) &&
            (!condition || condition->matches(*object)))
            result.push_back(object);
    };
    for (const auto& object : impl_->updated) addPending(object);
    if (const auto id = soughtId(condition)) {
        std::vector<std::size_t> places;
        const auto [first, last] = impl_->insertedById.equal_range(*id);
        for (auto entry = first; entry != last; ++entry) places.push_back(entry->second);
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());
        for (const auto place : places) addPending(impl_->inserted[place]);
    } else {
        for (const auto& object : impl_->inserted) addPending(object);
    }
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
    object->insertedAt_ = impl_->inserted.size();
    impl_->inserted.push_back(object);
    impl_->stamp = ++lastStamp;
    return object;
}

void MyCoreDataManager::entityDidChange(MyManagedObject& entity, std::size_t attribute) {
    if (entity.context_ != this) return;
    impl_->stamp = ++lastStamp;
    // New entities are pending already, found by their id once they have one.
    if (entity.rowId_ == 0) {
        if (static_cast<int>(attribute) == entity.description().indexOf("entityID"))
            if (const auto id = entity.entityID()) impl_->insertedById.emplace(*id, entity.insertedAt_);
        return;
    }
    // A saved one joins the pending updates on its first change.
    if (impl_->updatedSet.contains(&entity)) return;
    const auto typeIndex = typeIndexOf(entity.entityName());
    if (!typeIndex || &managedObjectModel()[*typeIndex] != &entity.description()) return;
    if (auto object = impl_->rows.object(*typeIndex, entity.rowId_); object.get() == &entity) {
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
