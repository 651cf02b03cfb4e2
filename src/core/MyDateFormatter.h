#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/MyDate.h"

namespace curavia {

// Formatting and parsing of instants with Unicode date patterns ("dd-MM-yyyy HH:mm:ss",
// "EEEE dd MMMM", "YYYY" week-year ...) through ICU, in the Gregorian calendar.
// Without explicit zone and locale the device's are used. Formatters are cached per
// (pattern, locale, time zone, thread), so repeated use costs no formatter creation.
class MyDateFormatter {
  public:
    static std::string format(MyDate date, std::string_view pattern);
    static std::string format(MyDate date, std::string_view pattern, const std::string& timeZoneId,
                              const std::string& localeId);

    // The instant the whole text gives in the pattern; absent when it does not match.
    static std::optional<MyDate> parse(std::string_view text, std::string_view pattern);
    static std::optional<MyDate> parse(std::string_view text, std::string_view pattern,
                                       const std::string& timeZoneId, const std::string& localeId);

    // Calendar fields of the instant in the zone (the device's when none is given).
    static MyDateComponents components(MyDate date);
    static MyDateComponents components(MyDate date, const std::string& timeZoneId);

    // The instant of the given fields in the zone; out-of-range fields roll over as in a lenient
    // calendar (month 13 is January of the next year). The weekday field is ignored.
    static MyDate date(const MyDateComponents& components);
    static MyDate date(const MyDateComponents& components, const std::string& timeZoneId);

    // How many formatters this process has created (for benchmarks checking the cache).
    static long formattersCreated();
};

// The calendar day of the instant in the zone (the device's when none is given): the day a patient
// would name for it.
std::chrono::sys_days localDay(MyDate date);
std::chrono::sys_days localDay(MyDate date, const std::string& timeZoneId);

}  // namespace curavia
