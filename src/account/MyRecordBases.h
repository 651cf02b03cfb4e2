#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/MyJson.h"

namespace curavia {

// The version of each cloud record (a therapy, the profile, a favourite) that this device last read
// from the cloud or wrote to it: the base of the three-way merge that sends its next change. Kept
// in record-bases/ of the data folder, one owner-only file a record, so they outlive the app and a
// change made offline after a restart still merges. Safe from any thread.
class MyRecordBases {
  public:
    static constexpr const char* kFolderName = "record-bases";

    explicit MyRecordBases(const std::filesystem::path& folder);

    // Null when the device knows no version of the record.
    MyJson get(const std::string& path) const;
    void set(const std::string& path, const MyJson& value);
    // Many records at once (a sign-in's read of the user's node): known at once, their files written
    // in one batch on the background queue, so the sign-in does not wait for the disk. A restart
    // before that finds the version before or none, from which a change still merges: the device's
    // values then stand where they differ from the cloud's.
    void setAll(std::vector<std::pair<std::string, MyJson>> records);

    // Forgets the records at and under the path (a user's node, when the account goes), files too.
    void removeUnder(const std::string& path);

  private:
    // Shared with the background writes, which may run after this object is gone.
    struct State {
        std::filesystem::path folder;
        std::filesystem::path fileOf(const std::string& path) const;
        // Held across every write and removal of files, so an older version never lands over a
        // newer one nor brings back a removed record.
        std::mutex files;
        std::mutex mutex;  // of the two below
        std::map<std::string, std::shared_ptr<const MyJson>> known;
        // Known records whose file the background queue still has to write.
        std::set<std::string> unwritten;

        void writeUnwritten();
    };
    std::shared_ptr<State> state_;
};

}  // namespace curavia
