#include "account/MyRecordBases.h"

#include <fstream>
#include <iterator>

#include "core/MyPaths.h"
#include "core/MyUtils.h"

namespace curavia {

MyRecordBases::MyRecordBases(const std::filesystem::path& folder) : folder_(folder / kFolderName) {}

// The path's keys never hold "%" unescaped here, nor "/": both are escaped, so every path has its
// own file name.
std::filesystem::path MyRecordBases::fileOf(const std::string& path) const {
    std::string name;
    for (const char c : path) {
        if (c == '%')
            name += "%25";
        else if (c == '/')
            name += "%2F";
        else
            name += c;
    }
    return folder_ / (name + ".json");
}

MyJson MyRecordBases::get(const std::string& path) const {
    std::lock_guard lock(mutex_);
    if (const auto found = known_.find(path); found != known_.end()) return found->second;
    std::ifstream in(fileOf(path), std::ios::binary);
    if (!in) return nullptr;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    MyJson value = MyJson::parse(text, nullptr, false);
    // A damaged file is no base: the change then stands over the cloud's values it differs from.
    if (value.is_discarded()) value = nullptr;
    return known_[path] = std::move(value);
}

void MyRecordBases::set(const std::string& path, const MyJson& value) {
    std::lock_guard lock(mutex_);
    const auto failure = MyPaths::writeFileAtomically(fileOf(path), value.dump());
    // This session still merges from it; only a restart would find the older file.
    if (failure)
        MyUtils::log("Error: the last synced version of a record could not be saved (" + *failure + ")");
    known_[path] = value;
}

void MyRecordBases::setAll(const std::vector<std::pair<std::string, const MyJson*>>& records) {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    files.reserve(records.size());
    for (const auto& [path, value] : records) files.emplace_back(fileOf(path), value->dump());
    if (const auto failure = MyPaths::writeFilesAtomically(files))
        MyUtils::log("Error: the last synced version of a record could not be saved (" + *failure + ")");
    for (const auto& [path, value] : records) known_[path] = *value;
}

void MyRecordBases::removeUnder(const std::string& path) {
    std::lock_guard lock(mutex_);
    const std::string below = path + "/";
    std::erase_if(known_,
                  [&](const auto& entry) { return entry.first == path || entry.first.starts_with(below); });
    // The names of the files of the path and of the records below it, as fileOf() writes them.
    const std::string own = fileOf(path).filename().string();
    const std::string ownStem = own.substr(0, own.size() - std::string_view(".json").size());
    const std::string belowPrefix = ownStem + "%2F";
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = file.path().filename().string();
        if (name == own || name.starts_with(belowPrefix)) std::filesystem::remove(file.path(), error);
    }
}

}  // namespace curavia
