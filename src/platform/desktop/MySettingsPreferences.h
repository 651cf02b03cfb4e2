#pragma once

#include <QSettings>
#include <memory>
#include <mutex>

#include "platform/MyPreferences.h"

namespace curavia {

// The preferences in QSettings (the user's standard config location, or a given file). Every
// change is written to disk at once, so nothing saved is lost when the app is killed.
class MySettingsPreferences : public MyPreferences {
  public:
    // The app's standard settings.
    MySettingsPreferences();
    // An INI file of its own (tests).
    explicit MySettingsPreferences(const QString& iniFile);

    std::optional<std::string> text(const std::string& key) const override;
    void setText(const std::string& key, const std::optional<std::string>& value) override;
    std::optional<long long> integer(const std::string& key) const override;
    void setInteger(const std::string& key, const std::optional<long long>& value) override;
    void flush() override;

  private:
    void store(const std::string& key, const QVariant& value);
    mutable std::mutex mutex_;  // QSettings is reentrant, not thread-safe
    std::unique_ptr<QSettings> settings_;
};

}  // namespace curavia
