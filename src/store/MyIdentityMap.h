#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace curavia {

class MyManagedObject;

// The store's identity map, per entity type: row id -> the object of that row while anyone holds
// it, so that a row is always answered by the same object.
class MyIdentityMap {
  public:
    explicit MyIdentityMap(std::size_t types) : rows_(types), pruneAt_(types, 64) {}

    std::weak_ptr<MyManagedObject>& slot(std::size_t type, std::int64_t rowId) { return rows_[type][rowId]; }
    // The object of the row while it lives; empty otherwise.
    std::shared_ptr<MyManagedObject> object(std::size_t type, std::int64_t rowId) const;
    // Whether any object of the type is alive.
    bool holdsAny(std::size_t type) const;
    // Drops the rows whose objects are gone, once the map has grown enough to be worth it.
    void prune(std::size_t type);

    template <typename Visit>
    void forEachLiveObject(Visit visit) const {
        for (const auto& map : rows_)
            for (const auto& [rowId, weak] : map)
                if (auto object = weak.lock()) visit(*object);
    }

  private:
    std::vector<std::unordered_map<std::int64_t, std::weak_ptr<MyManagedObject>>> rows_;
    std::vector<std::size_t> pruneAt_;
};

}  // namespace curavia
