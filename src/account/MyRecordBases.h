#pragma once

#include <filesystem>
#include <map>
#include <mutex>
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
    // Many records at once (a sign-in's read of the user's node), written to disk in one batch.
    void setAll(const std::vector<std::pair<std::string, const MyJson*>>& records);

    // Forgets the records at and under the path (a user's node, when the account goes), files too.
    void removeUnder(const std::string& path);

  private:
    std::filesystem::path fileOf(const std::string& path) const;

    const std::filesystem::path folder_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, MyJson> known_;
};

}  // namespace curavia
