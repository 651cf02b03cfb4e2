/*
 * Reads and tidies the per-type identity map, whose weak slots keep objects alive only through
 * outside holders.
 */
#include "store/MyIdentityMap.h"

#include <algorithm>

#include "store/MyManagedObject.h"

namespace curavia {

std::shared_ptr<MyManagedObject> MyIdentityMap::object(std::size_t type, std::int64_t rowId) const {
    const auto found = rows_[type].find(rowId);
    return found == rows_[type].end() ? nullptr : found->second.lock();
}

bool MyIdentityMap::holdsAny(std::size_t type) const {
    return std::any_of(rows_[type].begin(), rows_[type].end(),
                       [](const auto& entry) { return !entry.second.expired(); });
}

void MyIdentityMap::prune(std::size_t type) {
    auto& map = rows_[type];
    if (map.size() < pruneAt_[type]) return;
    // With pruneAt_ 64: 64 entries, 20 alive after erasing, so the next prune waits for max(64,
    // 40) = 64 entries; 50 alive waits for 100.
    std::erase_if(map, [](const auto& entry) { return entry.second.expired(); });
    pruneAt_[type] = std::max<std::size_t>(64, map.size() * 2);
}

}  // namespace curavia
