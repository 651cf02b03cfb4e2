/*
 * Holds an optional fixed instant behind a mutex. now() answers that instant when it is set and
 * otherwise the system clock truncated to milliseconds; advance moves only a fixed instant and
 * does nothing otherwise.
 */
#include "core/MyClock.h"

#include <atomic>
#include <mutex>

namespace curavia {

namespace {
std::mutex clockMutex;
std::optional<MyDate> fixedNow;
}  // namespace

MyDate MyClock::now() {
    {
        std::lock_guard lock(clockMutex);
        if (fixedNow) return *fixedNow;
    }
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

void MyClock::setFixed(std::optional<MyDate> fixed) {
    std::lock_guard lock(clockMutex);
    fixedNow = fixed;
}

void MyClock::advance(std::chrono::milliseconds by) {
    std::lock_guard lock(clockMutex);
    if (fixedNow) *fixedNow += by;
}

}  // namespace curavia
