/*
 * Finds package resource files by searching an ordered list of root folders and returning the
 * first regular file at subfolder/name below one of them. A root set through setRoot replaces the
 * whole list. Otherwise the list is rebuilt on every lookup from the environment variable, the
 * executable's folder and a build-time source folder, so a later change of the variable is seen by
 * the next call. text reads a found file whole.
 */
#include "core/MyResources.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

namespace curavia {

namespace {
std::mutex resourcesMutex;
std::optional<std::filesystem::path> rootOverride;

std::vector<std::filesystem::path> roots() {
    std::vector<std::filesystem::path> result;
    {
        std::lock_guard lock(resourcesMutex);
        // An override is the only root, so tests never see installed or source files; the mutex
        // guards the override alone.
        if (rootOverride) return {*rootOverride};
    }
    if (const char* env = std::getenv("CURAVIA_RESOURCES"); env && *env) result.emplace_back(env);
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // For an executable at /usr/bin/curavia this gives /usr/share/curavia/resources.
    if (!error) result.push_back(executable.parent_path().parent_path() / "share" / "curavia" / "resources");
#ifdef CURAVIA_SOURCE_RESOURCES
    result.emplace_back(CURAVIA_SOURCE_RESOURCES);
#endif
    return result;
}
}  // namespace

std::optional<std::filesystem::path> MyResources::path(const std::string& subfolder,
                                                       const std::string& name) {
    // Names come from data files: never let one leave the resources folder.
    const std::filesystem::path relative = std::filesystem::path(subfolder) / name;
    // An absolute name replaces the subfolder in operator/, so a name such as /etc/x makes
    // relative absolute and is refused like any ".." part.
    for (const auto& part : relative)
        if (part == ".." || relative.is_absolute()) return std::nullopt;
    for (const auto& root : roots()) {
        std::error_code error;
        const auto candidate = root / relative;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> MyResources::text(const std::string& subfolder, const std::string& name) {
    const auto file = path(subfolder, name);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

void MyResources::setRoot(std::optional<std::filesystem::path> root) {
    std::lock_guard lock(resourcesMutex);
    rootOverride = std::move(root);
}

}  // namespace curavia
