#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace curavia {

// Files of the device: the patient's health data, so everything is owner-only.
class MyFiles {
  public:
    // Writes the bytes beside the target, syncs them and renames the copy over the target, so a
    // crash or a full disk never leaves half a file and an old file stays whole. The file is 0600.
    // Answers the reason of a failure, absent on success.
    static std::optional<std::string> writeAtomically(const std::filesystem::path& path,
                                                      std::string_view bytes);

    // Makes the folder and its missing parents, owner-only (0700). Answers the reason of a failure.
    static std::optional<std::string> makePrivateDirectory(const std::filesystem::path& folder);
};

}  // namespace curavia
