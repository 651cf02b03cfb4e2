#pragma once

#include <optional>
#include <string>

namespace curavia {

// The per-application key-value store. Safe to use from several threads. Setting an absent value
// removes the key.
class MyPreferences {
  public:
    virtual ~MyPreferences() = default;

    virtual std::optional<std::string> text(const std::string& key) const = 0;
    virtual void setText(const std::string& key, const std::optional<std::string>& value) = 0;
    virtual std::optional<long long> integer(const std::string& key) const = 0;
    virtual void setInteger(const std::string& key, const std::optional<long long>& value) = 0;
    virtual void flush() = 0;
};

}  // namespace curavia
