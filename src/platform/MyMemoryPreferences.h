/*
 * In-memory MyPreferences for tests. Texts and integers live in two separate maps under one mutex,
 * and flush only counts its calls, so a test can check that a save was asked for.
 */
#pragma once

#include <map>
#include <mutex>

#include "platform/MyPreferences.h"

namespace curavia {

// The test adapter of the preferences store: a map in memory that counts flushes.
class MyMemoryPreferences : public MyPreferences {
  public:
    // Answers a copy of the stored text; a missing key gives nullopt.
    std::optional<std::string> text(const std::string& key) const override {
        std::lock_guard lock(mutex_);
        const auto found = texts_.find(key);
        if (found == texts_.end()) return std::nullopt;
        return found->second;
    }
    // An absent value erases the key, as the port's rule says; erasing a key that is not there
    // does nothing.
    void setText(const std::string& key, const std::optional<std::string>& value) override {
        std::lock_guard lock(mutex_);
        if (value)
            texts_[key] = *value;
        else
            texts_.erase(key);
    }
    // Integers have their own map, so one key can hold a text and an integer at once.
    std::optional<long long> integer(const std::string& key) const override {
        std::lock_guard lock(mutex_);
        const auto found = integers_.find(key);
        if (found == integers_.end()) return std::nullopt;
        return found->second;
    }
    void setInteger(const std::string& key, const std::optional<long long>& value) override {
        std::lock_guard lock(mutex_);
        if (value)
            integers_[key] = *value;
        else
            integers_.erase(key);
    }
    void flush() override {
        std::lock_guard lock(mutex_);
        ++flushes;
    }

    // A copy taken under the lock for tests to inspect; integers are not part of it.
    std::map<std::string, std::string> allTexts() const {
        std::lock_guard lock(mutex_);
        return texts_;
    }
    // The number of flush calls since construction.
    int flushes = 0;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, long long> integers_;
};

}  // namespace curavia
