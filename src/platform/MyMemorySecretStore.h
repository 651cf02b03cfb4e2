/*
 * In-memory MySecretStore for tests: a map guarded by a mutex. Built with false, it refuses every
 * write, like a machine without a keyring.
 */
#pragma once

#include <map>
#include <mutex>

#include "platform/MySecretStore.h"

namespace curavia {

// The test adapter of the secret store; `isAvailable` false behaves like a machine without keyring.
class MyMemorySecretStore : public MySecretStore {
  public:
    // Set only here; nothing changes it later.
    explicit MyMemorySecretStore(bool isAvailable = true) : available_(isAvailable) {}

    bool available() const override { return available_; }
    std::optional<std::string> read(const std::string& key) const override {
        std::lock_guard lock(mutex_);
        const auto found = secrets_.find(key);
        if (found == secrets_.end()) return std::nullopt;
        return found->second;
    }
    // A refused write stores nothing and answers false. Since availability never changes, an
    // unavailable store's map stays empty, and its reads answer nullopt.
    bool write(const std::string& key, const std::string& secret) override {
        if (!available_) return false;
        std::lock_guard lock(mutex_);
        secrets_[key] = secret;
        return true;
    }
    void remove(const std::string& key) override {
        std::lock_guard lock(mutex_);
        secrets_.erase(key);
    }

  private:
    bool available_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> secrets_;
};

}  // namespace curavia
