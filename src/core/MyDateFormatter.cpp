/*
 * Formats and parses instants through ICU SimpleDateFormat, and reads or builds calendar fields
 * through a GregorianCalendar. Both kinds of object are kept in thread_local maps: formatters
 * keyed by pattern, locale and zone, calendars keyed by zone. Each thread thus reuses and changes
 * only its own objects. The overloads without zone and locale take the device's from MyDevice, and
 * localDay is built on components.
 */
#include "core/MyDateFormatter.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <atomic>
#include <memory>
#include <unordered_map>

#include "core/MyDevice.h"

namespace curavia {

namespace {

// Counts formatters across all threads; it is atomic because each thread's cache adds to it.
std::atomic<long> createdFormatters{0};

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// Answers this thread's formatter for the pattern, zone and locale, creating it on first use. The
// reference stays valid because the map owns the formatter through a unique_ptr, which a rehash
// does not move.
icu::SimpleDateFormat& formatterFor(std::string_view pattern, const std::string& zone,
                                    const std::string& locale) {
    thread_local std::unordered_map<std::string, std::unique_ptr<icu::SimpleDateFormat>> cache;
    std::string key;
    key.reserve(pattern.size() + zone.size() + locale.size() + 2);
    // The three parts are joined with a separator byte into a single map key.
    key.append(pattern).append(1, '\x1f').append(locale).append(1, '\x1f').append(zone);
    auto found = cache.find(key);
    if (found != cache.end()) return *found->second;

    UErrorCode status = U_ZERO_ERROR;
    auto formatter =
        std::make_unique<icu::SimpleDateFormat>(unicode(pattern), icu::Locale(locale.c_str()), status);
    if (U_FAILURE(status)) {
        // An unusable pattern still gets a formatter, one that formats nothing and parses nothing.
        status = U_ZERO_ERROR;
        formatter = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(), icu::Locale(locale.c_str()),
                                                            status);
    }
    // A Gregorian calendar in the requested zone replaces the formatter's own, so the zone applies
    // to both formatting and parsing; adoptCalendar takes ownership of it.
    formatter->adoptCalendar(new icu::GregorianCalendar(icu::TimeZone::createTimeZone(unicode(zone)),
                                                        icu::Locale(locale.c_str()), status));
    // Strict parsing, so a field out of range, such as day 32, fails instead of rolling over.
    formatter->setLenient(false);
    ++createdFormatters;
    return *cache.emplace(std::move(key), std::move(formatter)).first->second;
}

// These calendars are lenient, unlike the formatters, so date() rolls over out-of-range fields.
// setTime and clear change the cached calendar in place, which is why each thread keeps its own.
icu::GregorianCalendar& calendarFor(const std::string& zone) {
    thread_local std::unordered_map<std::string, std::unique_ptr<icu::GregorianCalendar>> cache;
    auto found = cache.find(zone);
    if (found != cache.end()) return *found->second;
    UErrorCode status = U_ZERO_ERROR;
    auto calendar =
        std::make_unique<icu::GregorianCalendar>(icu::TimeZone::createTimeZone(unicode(zone)), status);
    calendar->setLenient(true);
    return *cache.emplace(zone, std::move(calendar)).first->second;
}

}  // namespace

std::string MyDateFormatter::format(MyDate date, std::string_view pattern) {
    return format(date, pattern, MyDevice::timeZoneId(), MyDevice::localeId());
}

std::string MyDateFormatter::format(MyDate date, std::string_view pattern, const std::string& timeZoneId,
                                    const std::string& localeId) {
    icu::UnicodeString text;
    formatterFor(pattern, timeZoneId, localeId).format(static_cast<UDate>(millisecondsOf(date)), text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

std::optional<MyDate> MyDateFormatter::parse(std::string_view text, std::string_view pattern) {
    return parse(text, pattern, MyDevice::timeZoneId(), MyDevice::localeId());
}

std::optional<MyDate> MyDateFormatter::parse(std::string_view text, std::string_view pattern,
                                             const std::string& timeZoneId, const std::string& localeId) {
    const icu::UnicodeString input = unicode(text);
    icu::ParsePosition position(0);
    const UDate parsed = formatterFor(pattern, timeZoneId, localeId).parse(input, position);
    // Three cases give no date: an error position, text left over after the match, or empty input.
    // For "08-03-2021" in "dd-MM-yyyy" the index stops at 10, the full length; "08-03-2021x" stops
    // at 10 of 11 and is rejected.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length() || input.isEmpty())
        return std::nullopt;
    return dateFromMilliseconds(static_cast<std::int64_t>(parsed));
}

std::chrono::sys_days localDay(MyDate date) {
    return localDay(date, MyDevice::timeZoneId());
}

std::chrono::sys_days localDay(MyDate date, const std::string& timeZoneId) {
    const MyDateComponents local = MyDateFormatter::components(date, timeZoneId);
    // The local year, month and day taken as a day count, not as the instant of local midnight:
    // 23:30 UTC in a zone one hour ahead gives the next day.
    return std::chrono::sys_days{std::chrono::year{local.year} / local.month / local.day};
}

MyDateComponents MyDateFormatter::components(MyDate date) {
    return components(date, MyDevice::timeZoneId());
}

MyDateComponents MyDateFormatter::components(MyDate date, const std::string& timeZoneId) {
    icu::GregorianCalendar& calendar = calendarFor(timeZoneId);
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(static_cast<UDate>(millisecondsOf(date)), status);
    MyDateComponents result;
    result.year = calendar.get(UCAL_YEAR, status);
    // ICU counts years before the common era upward from 1 with a BC era. 1 - year turns 1 BC into
    // 0 and 2 BC into -1, the numbering that UCAL_EXTENDED_YEAR takes in date().
    if (calendar.get(UCAL_ERA, status) == icu::GregorianCalendar::BC) result.year = 1 - result.year;
    // ICU months start at 0.
    result.month = calendar.get(UCAL_MONTH, status) + 1;
    result.day = calendar.get(UCAL_DATE, status);
    result.hour = calendar.get(UCAL_HOUR_OF_DAY, status);
    result.minute = calendar.get(UCAL_MINUTE, status);
    result.second = calendar.get(UCAL_SECOND, status);
    result.weekday = calendar.get(UCAL_DAY_OF_WEEK, status);
    return result;
}

MyDate MyDateFormatter::date(const MyDateComponents& components) {
    return date(components, MyDevice::timeZoneId());
}

MyDate MyDateFormatter::date(const MyDateComponents& components, const std::string& timeZoneId) {
    icu::GregorianCalendar& calendar = calendarFor(timeZoneId);
    // clear drops the fields left by the last use, so fields not set here, such as milliseconds,
    // are zero.
    calendar.clear();
    // The extended year takes 0 and negative years directly, matching the numbering of
    // components().
    calendar.set(UCAL_EXTENDED_YEAR, components.year);
    calendar.set(UCAL_MONTH, components.month - 1);
    calendar.set(UCAL_DATE, components.day);
    calendar.set(UCAL_HOUR_OF_DAY, components.hour);
    calendar.set(UCAL_MINUTE, components.minute);
    calendar.set(UCAL_SECOND, components.second);
    UErrorCode status = U_ZERO_ERROR;
    const UDate millis = calendar.getTime(status);
    return dateFromMilliseconds(static_cast<std::int64_t>(millis));
}

long MyDateFormatter::formattersCreated() {
    return createdFormatters.load();
}

}  // namespace curavia
