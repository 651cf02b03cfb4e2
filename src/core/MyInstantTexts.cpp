/*
 * Converts instants to and from UTC texts of the form yyyy-MM-ddTHH:mm:ss, with an optional .SSS
 * and a final Z, and reads dd-MM-yyyy HH:mm:ss texts as UTC calendar fields. The readers check
 * length and separators first, then read each digit group with digitsAt, and leave range checks to
 * utcInstant.
 */
#include "core/MyInstantTexts.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace curavia {

namespace {

// The unsigned decimal number of exactly `count` ASCII digits at `at`; absent otherwise.
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    // Signs, spaces and short groups are refused, so every value read is non-negative.
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The instant of calendar fields taken as UTC; absent when a field is out of its range.
std::optional<MyDate> utcInstant(int year, int month, int day, int hour, int minute, int second, int ms) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // ok() rejects impossible days such as 30 February or month 13; a second of 60 is refused too.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return MyDate{sys_days(date)} + hours(hour) + minutes(minute) + seconds(second) + milliseconds(ms);
}

}  // namespace

std::string instantText(MyDate date) {
    using namespace std::chrono;
    // floor is used rather than a cast, so instants before 1970 fall on their own day and the time
    // of day stays non-negative.
    const auto day = floor<days>(date);
    const year_month_day ymd{day};
    const hh_mm_ss clock{date - day};
    char text[40];
    const auto ms = static_cast<int>(clock.subseconds().count());
    const int written =
        std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                      static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                      static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                      static_cast<int>(clock.seconds().count()));
    // snprintf answers a negative count on error, which is clamped here to an empty text.
    std::string out(text, static_cast<std::size_t>(std::max(written, 0)));
    // The fraction is written only when it is not zero, as three digits: 45 gives ".045", so a
    // whole second gets no fraction.
    if (ms != 0) {
        std::snprintf(text, sizeof text, ".%03d", ms);
        out += text;
    }
    out += 'Z';
    return out;
}

std::optional<MyDate> instantOfText(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss, then an optional .SSS, then Z.
    if (text.size() != 20 && text.size() != 24) return std::nullopt;
    // 20 characters is the form without a fraction and 24 the form with ".SSS"; separators are
    // checked before any digits are read.
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
        text.back() != 'Z')
        return std::nullopt;
    int ms = 0;
    if (text.size() == 24) {
        const auto fraction = digitsAt(text, 20, 3);
        if (text[19] != '.' || !fraction) return std::nullopt;
        ms = *fraction;
    }
    const auto year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2),
               hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2), second = digitsAt(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    return utcInstant(*year, *month, *day, *hour, *minute, *second, ms);
}

std::optional<MyDate> wallTimeOfDateText(std::string_view text) {
    // dd-MM-yyyy HH:mm:ss
    if (text.size() != 19 || text[2] != '-' || text[5] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    const auto day = digitsAt(text, 0, 2), month = digitsAt(text, 3, 2), year = digitsAt(text, 6, 4),
               hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2), second = digitsAt(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // No zone is applied: the wall-clock fields become an instant as if they were UTC.
    return utcInstant(*year, *month, *day, *hour, *minute, *second, 0);
}

}  // namespace curavia
