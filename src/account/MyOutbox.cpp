#include "account/MyOutbox.h"

#include <fstream>
#include <sstream>

#include "core/MyUtils.h"

namespace curavia {

MyOutbox::MyOutbox(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

std::uint64_t MyOutbox::add(const std::string& path, const MyJson& children) {
    std::lock_guard lock(mutex_);
    const std::uint64_t id = nextId_++;
    entries_.push_back({id, path, children});
    persist();
    return id;
}

void MyOutbox::remove(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
    persist();
}

std::vector<MyOutbox::Entry> MyOutbox::pending(const std::string& pathPrefix) const {
    std::lock_guard lock(mutex_);
    std::vector<Entry> result;
    for (const Entry& entry : entries_)
        if (entry.path.compare(0, pathPrefix.size(), pathPrefix) == 0) result.push_back(entry);
    return result;
}

bool MyOutbox::empty() const {
    std::lock_guard lock(mutex_);
    return entries_.empty();
}

void MyOutbox::load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    const MyJson saved = parseJsonOrDiscarded(text.str());
    if (!saved.is_array()) {
        // Keep the unreadable file aside rather than overwrite it with the next write.
        MyUtils::log("Outbox file is not readable, kept aside: " + file_.string());
        std::error_code error;
        std::filesystem::path aside = file_;
        aside += ".unreadable";
        std::filesystem::rename(file_, aside, error);
        return;
    }
    for (const MyJson& item : saved) {
        if (!item.is_object() || !item.contains("path") || !item["path"].is_string() ||
            !item.contains("children"))
            continue;
        entries_.push_back({nextId_++, item["path"].get<std::string>(), item["children"]});
    }
}

void MyOutbox::persist() const {
    MyJson saved = MyJson::array();
    for (const Entry& entry : entries_) saved.push_back({{"path", entry.path}, {"children", entry.children}});
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    // Write beside and rename, so a crash mid-write never leaves half a file.
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << saved.dump();
        if (!out) {
            MyUtils::log("Outbox could not be written: " + file_.string());
            return;
        }
    }
    std::filesystem::rename(temporary, file_, error);
    if (error) MyUtils::log("Outbox could not be written: " + error.message());
}

}  // namespace curavia
