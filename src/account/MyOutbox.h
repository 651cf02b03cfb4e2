#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/MyJson.h"

namespace curavia {

// Cloud writes that could not reach the cloud yet, kept in a file of the app data folder so they
// survive a quit, and replayed in order. Every entry is a merge of children at a path, so replaying
// one twice does no harm.
class MyOutbox {
  public:
    struct Entry {
        std::uint64_t id = 0;
        std::string path;
        MyJson children;
    };

    explicit MyOutbox(std::filesystem::path file);

    std::uint64_t add(const std::string& path, const MyJson& children);
    void remove(std::uint64_t id);
    // The pending entries whose path lies under the prefix, oldest first.
    std::vector<Entry> pending(const std::string& pathPrefix = "") const;
    bool empty() const;

  private:
    void load();
    void persist() const;

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
};

}  // namespace curavia
