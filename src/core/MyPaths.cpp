#include "core/MyPaths.h"

#include <cstdlib>
#include <mutex>

namespace curavia {

namespace {
std::mutex pathsMutex;
std::optional<std::filesystem::path> rootOverride;

std::filesystem::path xdgFolder(const char* variable, const char* fallbackBelowHome) {
    if (const char* value = std::getenv(variable); value && *value) return value;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / fallbackBelowHome;
}
}  // namespace

std::filesystem::path MyPaths::appDataDirectory() {
    std::lock_guard lock(pathsMutex);
    if (rootOverride) return *rootOverride / "data";
    return xdgFolder("XDG_DATA_HOME", ".local/share") / "Curavia";
}

std::filesystem::path MyPaths::documentsDirectory() {
    std::lock_guard lock(pathsMutex);
    if (rootOverride) return *rootOverride / "Documents";
    return xdgFolder("XDG_DATA_HOME", ".local/share") / "Curavia" / "Documents";
}

void MyPaths::setRoot(std::optional<std::filesystem::path> root) {
    std::lock_guard lock(pathsMutex);
    rootOverride = std::move(root);
}

}  // namespace curavia
