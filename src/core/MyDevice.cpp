/*
 * Answers the device's time zone and locale ids. An override set through the setters wins;
 * otherwise the id is read from the environment on each call. The overrides are file-level
 * optionals behind one mutex, so getters and setters may run on any thread.
 */
#include "core/MyDevice.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace curavia {

namespace {
std::mutex deviceMutex;
std::optional<std::string> zoneOverride;
std::optional<std::string> localeOverride;

std::string zoneFromEnvironment() {
    // TZ is read on every call, so a changed environment is seen; a leading colon, as in
    // ":Europe/Rome", is dropped.
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        std::string zone = tz;
        if (zone.front() == ':') zone.erase(0, 1);
        return zone;
    }
    // The host zone does not change while the process runs; ask the system once.
    static const std::string hostZone = [] {
        std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
        icu::UnicodeString id;
        zone->getID(id);
        std::string result;
        id.toUTF8String(result);
        return result.empty() ? std::string("UTC") : result;
    }();
    return hostZone;
}

// "it_IT.UTF-8@euro" -> "it_IT"; "C" and "POSIX" name no language.
std::string localeFromEnvironment() {
    // The first variable that names a language wins, in this order; "C.UTF-8" trims to "C" and is
    // skipped like an unset one.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string locale = value;
        locale = locale.substr(0, locale.find_first_of(".@"));
        if (locale == "C" || locale == "POSIX" || locale.empty()) continue;
        return locale;
    }
    return "en_US";
}
}  // namespace

std::string MyDevice::timeZoneId() {
    std::lock_guard lock(deviceMutex);
    return zoneOverride ? *zoneOverride : zoneFromEnvironment();
}

std::string MyDevice::localeId() {
    std::lock_guard lock(deviceMutex);
    return localeOverride ? *localeOverride : localeFromEnvironment();
}

std::string MyDevice::language() {
    const std::string locale = localeId();
    // This is the part before the first underscore: "it_IT" gives "it", and a locale without an
    // underscore comes back whole.
    return locale.substr(0, locale.find('_'));
}

void MyDevice::setTimeZoneId(std::optional<std::string> zone) {
    std::lock_guard lock(deviceMutex);
    zoneOverride = std::move(zone);
}

void MyDevice::setLocaleId(std::optional<std::string> locale) {
    std::lock_guard lock(deviceMutex);
    localeOverride = std::move(locale);
}

}  // namespace curavia
