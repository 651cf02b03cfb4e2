/*
 * Keeps preferences in a QSettings object guarded by a mutex. Reads look the key up directly, and
 * every write goes through store, which sets or removes the key and then flushes to disk at once.
 * An absent optional passed to setText or setInteger removes the key rather than storing an empty
 * value.
 */
#include "platform/desktop/MySettingsPreferences.h"

#include "core/MyUtils.h"

namespace curavia {

namespace {
QString keyOf(const std::string& key) {
    return QString::fromStdString(key);
}
}  // namespace

MySettingsPreferences::MySettingsPreferences() : settings_(std::make_unique<QSettings>()) {}

MySettingsPreferences::MySettingsPreferences(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

std::optional<std::string> MySettingsPreferences::text(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const QVariant value = settings_->value(keyOf(key));
    if (!value.isValid()) return std::nullopt;
    return value.toString().toStdString();
}

void MySettingsPreferences::setText(const std::string& key, const std::optional<std::string>& value) {
    store(key, value ? QVariant(QString::fromStdString(*value)) : QVariant());
}

// A stored value that cannot convert, such as the text "abc", reads as absent rather than zero.
std::optional<long long> MySettingsPreferences::integer(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const QVariant value = settings_->value(keyOf(key));
    bool ok = false;
    const long long number = value.toLongLong(&ok);
    if (!value.isValid() || !ok) return std::nullopt;
    return number;
}

void MySettingsPreferences::setInteger(const std::string& key, const std::optional<long long>& value) {
    store(key, value ? QVariant(qlonglong(*value)) : QVariant());
}

void MySettingsPreferences::flush() {
    std::lock_guard lock(mutex_);
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        MyUtils::log("Save error: preferences could not be written to " +
                     settings_->fileName().toStdString());
}

// The lock is released before flush because flush takes the same non-recursive mutex.
void MySettingsPreferences::store(const std::string& key, const QVariant& value) {
    {
        std::lock_guard lock(mutex_);
        if (value.isValid())
            settings_->setValue(keyOf(key), value);
        else
            settings_->remove(keyOf(key));
    }
    flush();
}

}  // namespace curavia
