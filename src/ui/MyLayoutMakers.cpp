/*
 * Keeps one process-wide table from layout name to maker, guarded by a mutex. Adding under a known
 * name replaces the maker, and all returns a copy taken under the lock.
 */
#include "ui/MyLayoutMakers.h"

#include <mutex>

namespace curavia {

namespace {
std::mutex makersMutex;
std::map<QString, MyLayoutMakers::Maker>& makers() {
    // The table is built on first use.
    static std::map<QString, MyLayoutMakers::Maker> table;
    return table;
}
}  // namespace

void MyLayoutMakers::add(const QString& layoutName, Maker maker) {
    std::lock_guard lock(makersMutex);
    makers()[layoutName] = std::move(maker);
}

std::map<QString, MyLayoutMakers::Maker> MyLayoutMakers::all() {
    std::lock_guard lock(makersMutex);
    return makers();
}

}  // namespace curavia
