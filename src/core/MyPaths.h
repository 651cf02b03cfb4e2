#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace curavia {

// The app's folders in the standard user locations. The documents folder holds the entity store;
// the data folder holds the log, the embedded cloud, the outbox and the scheduled reminders.
// Tests and the tour point both at a temporary folder with setRoot.
// Everything in them is the patient's health data: folders are owner-only (0700), files too (0600).
class MyPaths {
  public:
    static std::filesystem::path appDataDirectory();
    static std::filesystem::path documentsDirectory();
    // The user's own Documents folder (XDG_DOCUMENTS_DIR, else Documents in the home folder), where
    // the patient is first offered to save files; root/UserDocuments when a root is set. Not the
    // app's: nothing of the app is kept there unless the patient saves it.
    static std::filesystem::path userDocumentsDirectory();

    // Puts both folders below `root` (data: root/data, documents: root/Documents); absent restores
    // the standard locations.
    static void setRoot(std::optional<std::filesystem::path> root);

    // Creates the folder and its missing parents owner-only; parents that exist are left as they are.
    static void createPrivateDirectories(const std::filesystem::path& folder, std::error_code& error);
    // Creates the file empty and owner-only when it is missing, and narrows it when it exists, so that
    // whatever is written next is never readable by others. False when neither could be done.
    static bool createPrivateFile(const std::filesystem::path& file);
    // Takes group and other access away from every file and folder below `folder` (symbolic links
    // are not followed). For an install made before the app's files were owner-only.
    static void narrowToOwner(const std::filesystem::path& folder);
    // Writes the bytes beside the file (its folder made owner-only when missing), syncs them and
    // renames the copy over the file, so a crash or a full disk never leaves half a file and an old
    // file stays whole. The file is owner-only. Answers the failure's reason, absent on success.
    static std::optional<std::string> writeFileAtomically(const std::filesystem::path& file,
                                                          std::string_view bytes);
    // The same for many files at once, with one sync of their data and one of each folder instead of
    // two syncs a file. A file whose copy could not be written keeps its old content; the others are
    // still written. Answers the first failure's reason, absent when every file was written.
    static std::optional<std::string> writeFilesAtomically(
        const std::vector<std::pair<std::filesystem::path, std::string>>& files);
};

}  // namespace curavia
