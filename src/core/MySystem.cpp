#include "core/MySystem.h"

#include <atomic>

namespace curavia {

namespace {
// -1: the build's switch; 0 or 1: a test's answer.
std::atomic<int> testAnswer{-1};
}  // namespace

bool MySystem::isAdminMode() {
    const int answer = testAnswer.load();
    if (answer >= 0) return answer == 1;
    return CURAVIA_ADMIN_MODE != 0;
}

void MySystem::setAdminModeForTesting(std::optional<bool> adminMode) {
    testAnswer = adminMode ? (*adminMode ? 1 : 0) : -1;
}

}  // namespace curavia
