#pragma once

#include <optional>
#include <string>

namespace curavia {

// Secrets (session tokens) kept by the system's keyring. When none is available the store keeps
// nothing: write answers false and read answers absent.
class MySecretStore {
  public:
    virtual ~MySecretStore() = default;

    virtual bool available() const = 0;
    virtual std::optional<std::string> read(const std::string& key) const = 0;
    virtual bool write(const std::string& key, const std::string& secret) = 0;
    virtual void remove(const std::string& key) = 0;
};

}  // namespace curavia
