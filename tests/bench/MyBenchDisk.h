#pragma once

#include <filesystem>
#include <string>

namespace curavia {

// A fresh folder on disk (not a memory file system) beside the benchmark's executable, so the
// figures include the real file system and nothing is written into the source checkout.
inline std::filesystem::path freshBenchDiskFolder(const std::string& name) {
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bench-data" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace curavia
