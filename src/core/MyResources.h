#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace curavia {

// The one resolver of the app's package resources (catalogue files, pictures, translations, cloud
// rules). It looks in $CURAVIA_RESOURCES, then the installed data folder beside the executable
// (../share/curavia/resources), then the source tree the build came from. A root set with setRoot
// (tests) is the only place it looks.
class MyResources {
  public:
    // The file "<subfolder>/<name>" of the resources, when it exists.
    static std::optional<std::filesystem::path> path(const std::string& subfolder, const std::string& name);
    // The whole file as text; absent when missing or unreadable.
    static std::optional<std::string> text(const std::string& subfolder, const std::string& name);

    static void setRoot(std::optional<std::filesystem::path> root);
};

}  // namespace curavia
