#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/MyEntities.h"
#include "store/MyPredicate.h"

namespace curavia {

using MyEntityList = std::vector<std::shared_ptr<MyManagedObject>>;

// The entity store: one SQLite file "MSDatabase.sqlite" in the documents folder, one table per
// entity type. The context keeps an identity map, inserted and changed entities, and writes them in
// one transaction per save(). Used from the main queue only.
class MyCoreDataManager {
  public:
    // The shared store in MyPaths::documentsDirectory(); made on first call, opened on first use.
    static MyCoreDataManager& instance();
    // Closes the shared store; the next instance() opens the file of the current documents folder
    // (tests and the tour, which move the app's folders).
    static void resetInstance();

    // A store in another folder (tests, tools). Opens nothing until first use.
    explicit MyCoreDataManager(std::filesystem::path documentsDirectory);
    ~MyCoreDataManager();
    MyCoreDataManager(const MyCoreDataManager&) = delete;
    MyCoreDataManager& operator=(const MyCoreDataManager&) = delete;

    // Writes every pending change in one transaction; logs "Save error: ..." on failure and keeps
    // the changes pending. Inside a batch scope the write waits for the scope's end.
    void save();

    // Absent for an unknown type (nothing logged) and on a failed fetch ("Fetch error: ...").
    std::optional<MyEntityList> fetchAllEntitiesOfType(std::string_view type);
    // Includes changes not yet saved. An absent predicate matches every entity. A condition on an
    // attribute the type does not have fails the fetch ("Fetch error: ...", absent).
    std::optional<MyEntityList> fetchEntitiesOfType(std::string_view type,
                                                    const std::optional<MyPredicate>& predicate);
    // Sorted by an attribute, ascending or not; absent values count as the smallest. Equal values
    // keep store order. An empty key leaves store order.
    std::optional<MyEntityList> fetchEntitiesOfType(std::string_view type,
                                                    const std::optional<MyPredicate>& predicate,
                                                    std::string_view sortKey, bool ascending);

    std::shared_ptr<MyManagedObject> fetchEntityWithID(const std::optional<std::string>& id,
                                                       std::string_view type);
    std::shared_ptr<MyManagedObject> fetchOrCreateEntityWithID(const std::optional<std::string>& id,
                                                               std::string_view type);
    void setEntity(const std::shared_ptr<MyManagedObject>& entity, const std::optional<std::string>& id,
                   std::string_view type);
    std::shared_ptr<MyManagedObject> createEntity(std::string_view type);

    // Typed conveniences over the operations above.
    template <typename Entity>
    std::shared_ptr<Entity> fetchOrCreate(const std::optional<std::string>& id) {
        return entityAs<Entity>(fetchOrCreateEntityWithID(id, Entity::kEntityName));
    }
    template <typename Entity>
    std::shared_ptr<Entity> fetch(const std::optional<std::string>& id) {
        return entityAs<Entity>(fetchEntityWithID(id, Entity::kEntityName));
    }

    // Removes every entity, of every type that has the attribute, whose attribute holds `value` (one
    // user's data: "userID"), saving pending changes first; all in one transaction. False, with a
    // log line, when the store cannot be written: nothing is removed then.
    bool deleteEntitiesWhere(std::string_view attribute, const std::string& value);

    // While a batch scope lives, save() only records that a save is due; the scope's end saves once.
    class BatchScope {
      public:
        explicit BatchScope(MyCoreDataManager& store);
        ~BatchScope();
        BatchScope(const BatchScope&) = delete;
        BatchScope& operator=(const BatchScope&) = delete;

      private:
        MyCoreDataManager& store_;
    };

    std::filesystem::path applicationDocumentsDirectory() const { return documentsDirectory_; }
    std::filesystem::path storeFile() const { return documentsDirectory_ / "MSDatabase.sqlite"; }
    // True once the file opened (or will open on first use); false after a failed open.
    bool hasPersistentStore();
    // Transactions committed to the file since it opened (schema set-up included); for diagnostics.
    std::uint64_t committedTransactions() const;
    // Names the store's content: it changes with every new entity and every changed value, and no
    // two stores of the process share one, so an equal stamp means the same content. Lets a reader
    // keep what it derived from the store until the store changes.
    std::uint64_t contentStamp() const;

    // The model: every entity type and its attributes.
    static const std::vector<MyEntityDescription>& managedObjectModel();

    // Called by entities when the value of an attribute (its index in the entity's model) changes.
    void entityDidChange(MyManagedObject& entity, std::size_t attribute);

  private:
    struct Impl;
    // Opens the file on first use; false when this launch runs without one.
    bool ensureOpen();

    std::filesystem::path documentsDirectory_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace curavia
