#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/MyNotificationCenter.h"
#include "store/MyEntities.h"

namespace curavia {

// The administrator's export: four semicolon-separated files over every user of the entity store
// (profiles with totals, therapies, episodes, favourites), in UTF-16 with a byte-order mark for a
// spreadsheet. Column titles and fixed texts are Italian. The files are patients' data: they live
// in a private folder of the app and are removed a day after they were made.
class MyAdminManager {
  public:
    static MyAdminManager& instance();

    // Each builds its whole file (the header, then every user's block and a line break, users by
    // surname), writes it under "Export_<Kind>_<ms>" and answers its full path.
    std::filesystem::path writeOnFileCsvAllPatientProfiles();
    std::filesystem::path writeOnFileCsvAllPatientTherapies();
    std::filesystem::path writeOnFileCsvAllPatientEpisodes();
    std::filesystem::path writeOnFileCsvAllPatientFavorites();

    // One user's block of each file: one line, or one line per live item joined by line breaks
    // (a user with none gets the five user fields and a fixed text).
    std::string getStringCsvForUserProfile(const MyUserDetails& user);
    std::string getStringCsvForUserTherapy(const MyUserDetails& user);
    std::string getStringCsvForUserEpisode(const MyUserDetails& user);
    std::string getStringCsvForUserFavorites(const MyUserDetails& user);

    // Appends a text cell and its ";". A text holding the separator, a quote or a line break is
    // quoted (quotes doubled), so it stays one cell; a text a spreadsheet would run as a formula is
    // led by an apostrophe; an absent text is "(null)".
    static void appendCsvCell(std::string& line, const std::optional<std::string>& text);

    // Writes the text atomically as UTF-16 (little-endian, with a byte-order mark) under the name in
    // the export folder, after removing old exports. A failure is logged; the path is answered in
    // both cases, so the caller finds no file there.
    std::filesystem::path writeToFile(const std::string& text, const std::string& fileName);

    // The private (0700) folder of the exports.
    static std::filesystem::path exportDirectory();
    // Removes the exports made more than a day ago (at every export, and at launch).
    static void removeOldExports();

  private:
    MyAdminManager();
    ~MyAdminManager();

    // The store's part of the files beyond the users, read once for all four files.
    struct Reading;
    Reading& reading();

    std::unique_ptr<Reading> reading_;
    // The reading is every patient's data of the administrator's session: a logout lets go of it.
    MyNotificationCenter::Observation loggedOut_;
};

}  // namespace curavia
