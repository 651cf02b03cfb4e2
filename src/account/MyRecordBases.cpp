/*
 * Keeps each record's base version in memory and in one JSON file per record path, inside a State
 * shared with background tasks. `files` orders every disk write and removal, and `mutex` guards
 * the in-memory map and the set of paths still to write. A read fills the map from disk on first
 * use. set writes its file at once, while setAll only fills the map and leaves the files to a
 * background task. Every method that takes both locks takes `files` first, so the two cannot
 * deadlock.
 */
#include "account/MyRecordBases.h"

#include <fstream>
#include <iterator>

#include "core/MyDispatch.h"
#include "core/MyPaths.h"
#include "core/MyUtils.h"

namespace curavia {

namespace {

void logFailure(const std::string& failure) {
    MyUtils::log("Error: the last synced version of a record could not be saved (" + failure + ")");
}

}  // namespace

MyRecordBases::MyRecordBases(const std::filesystem::path& folder) : state_(std::make_shared<State>()) {
    state_->folder = folder / kFolderName;
}

// The path's keys never hold "%" unescaped here, nor "/": both are escaped, so every path has its
// own file name.
std::filesystem::path MyRecordBases::State::fileOf(const std::string& path) const {
    // Example: "prod/users/u1" becomes "prod%2Fusers%2Fu1.json". A literal "%2F" inside a key
    // becomes "%252F", so it cannot collide with a slash.
    std::string name;
    for (const char c : path) {
        if (c == '%')
            name += "%25";
        else if (c == '/')
            name += "%2F";
        else
            name += c;
    }
    return folder / (name + ".json");
}

MyJson MyRecordBases::get(const std::string& path) const {
    std::lock_guard lock(state_->mutex);
    if (const auto found = state_->known.find(path); found != state_->known.end()) return *found->second;
    std::ifstream in(state_->fileOf(path), std::ios::binary);
    // A missing file is not cached, so a later get reads the disk again.
    if (!in) return nullptr;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    MyJson value = MyJson::parse(text, nullptr, false);
    // A damaged file is no base: the change then stands over the cloud's values it differs from.
    if (value.is_discarded()) value = nullptr;
    // From here on the cached value answers for this path, even a null from a damaged file.
    state_->known[path] = std::make_shared<const MyJson>(value);
    return value;
}

void MyRecordBases::set(const std::string& path, const MyJson& value) {
    std::lock_guard files(state_->files);
    // This session still merges from it; only a restart would find the older file.
    if (const auto failure = MyPaths::writeFileAtomically(state_->fileOf(path), value.dump()))
        logFailure(*failure);
    std::lock_guard lock(state_->mutex);
    state_->known[path] = std::make_shared<const MyJson>(value);
    // The file already holds this value, so a pending background write need not write it again.
    state_->unwritten.erase(path);
}

void MyRecordBases::setAll(std::vector<std::pair<std::string, MyJson>> records) {
    {
        std::lock_guard lock(state_->mutex);
        for (auto& [path, value] : records) {
            state_->known[path] = std::make_shared<const MyJson>(std::move(value));
            state_->unwritten.insert(path);
        }
    }
    // There is one task per call. A task that finds the set already emptied by an earlier task
    // returns at once.
    MyDispatch::background().async([state = state_] { state->writeUnwritten(); });
}

void MyRecordBases::State::writeUnwritten() {
    std::lock_guard lock(files);
    std::vector<std::pair<std::string, std::shared_ptr<const MyJson>>> due;
    {
        std::lock_guard known_lock(mutex);
        due.reserve(unwritten.size());
        // at() finds every path: setAll inserts into both containers, and removeUnder erases from
        // both.
        for (const auto& path : unwritten) due.emplace_back(path, known.at(path));
        unwritten.clear();
    }
    if (due.empty()) return;
    std::vector<std::pair<std::filesystem::path, std::string>> texts;
    texts.reserve(due.size());
    for (const auto& [path, value] : due) texts.emplace_back(fileOf(path), value->dump());
    if (const auto failure = MyPaths::writeFilesAtomically(texts)) logFailure(*failure);
}

void MyRecordBases::removeUnder(const std::string& path) {
    std::lock_guard files(state_->files);
    const std::string below = path + "/";
    const auto isUnder = [&](const std::string& p) { return p == path || p.starts_with(below); };
    {
        std::lock_guard lock(state_->mutex);
        std::erase_if(state_->known, [&](const auto& entry) { return isUnder(entry.first); });
        std::erase_if(state_->unwritten, isUnder);
    }
    // The names of the files of the path and of the records below it, as fileOf() writes them.
    const std::string own = state_->fileOf(path).filename().string();
    // Example: for "prod/users/u1", own is "prod%2Fusers%2Fu1.json" and belowPrefix is
    // "prod%2Fusers%2Fu1%2F". This matches the file of "prod/users/u1/profile" but not that of
    // "prod/users/u10".
    const std::string ownStem = own.substr(0, own.size() - std::string_view(".json").size());
    const std::string belowPrefix = ownStem + "%2F";
    std::error_code error;
    // Errors go into `error` and are not checked. A missing folder ends the loop at once, and a
    // file that cannot be removed stays.
    for (const auto& file : std::filesystem::directory_iterator(state_->folder, error)) {
        const std::string name = file.path().filename().string();
        if (name == own || name.starts_with(belowPrefix)) std::filesystem::remove(file.path(), error);
    }
}

}  // namespace curavia
