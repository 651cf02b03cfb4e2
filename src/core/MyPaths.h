#pragma once

#include <filesystem>
#include <optional>

namespace curavia {

// The app's folders in the standard user locations. The documents folder holds the entity store;
// the data folder holds the log, the embedded cloud, the outbox and the scheduled reminders.
// Tests and the tour point both at a temporary folder with setRoot.
class MyPaths {
  public:
    static std::filesystem::path appDataDirectory();
    static std::filesystem::path documentsDirectory();

    // Puts both folders below `root` (data: root/data, documents: root/Documents); absent restores
    // the standard locations.
    static void setRoot(std::optional<std::filesystem::path> root);
};

}  // namespace curavia
