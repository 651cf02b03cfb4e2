/*
 * Checks that MyDayTexts, which builds day texts from calendar fields and keeps its answers, gives
 * exactly the formatter's text. It is compared across zones with odd offsets, several locales and
 * patterns, instants around daylight-saving changes and extreme years. A second test walks 1200
 * fixed 24-hour steps in zones with frequent clock changes, checking the texts and the calendar
 * day.
 */
#include <gtest/gtest.h>

#include "CuraviaTestEnvironment.h"
#include "core/MyDateFormatter.h"
#include "core/MyDayTexts.h"
#include "core/MyDevice.h"

namespace curavia {
namespace {

using test::utcTime;

class MyDayTextsTest : public test::CuraviaTest {};

// The day texts put together from calendar fields must equal the formatter's, in every zone and
// locale, including locales whose digits are not ASCII and instants around daylight-saving changes.
TEST_F(MyDayTextsTest, DayTextsEqualTheFormatter) {
    struct Case {
        const char* zone;
        const char* locale;
    };
    // Kolkata and Tehran have half-hour offsets, and Lord Howe shifts by half an hour. The hi_IN,
    // ar_EG and fa_IR locales supply the non-ASCII digits.
    const Case devices[] = {{"Europe/Rome", "it_IT"},  {"America/New_York", "en_US"},
                            {"Asia/Kolkata", "hi_IN"}, {"Africa/Cairo", "ar_EG"},
                            {"Asia/Tehran", "fa_IR"},  {"Australia/Lord_Howe", "en_AU"}};
    const char* patterns[] = {"yyyy_MM_dd", "dd-MM-yyyy HH:mm:ss", "dd-MM-yyyy", "EEEE dd MMMM"};
    // European changes in 2021 fall at 01:00 UTC on 28 March and 31 October. Year end, year 999
    // and year 10000 test digit counts.
    const MyDate instants[] = {utcTime(2021, 3, 27, 23, 30), utcTime(2021, 3, 28, 0, 30),
                               utcTime(2021, 3, 28, 1, 30),  utcTime(2021, 10, 31, 0, 30),
                               utcTime(2021, 10, 31, 1, 30), utcTime(2021, 12, 31, 23),
                               utcTime(999, 5, 5),           utcTime(10000, 1, 1)};
    for (const auto& device : devices) {
        MyDevice::setTimeZoneId(device.zone);
        MyDevice::setLocaleId(device.locale);
        for (const char* pattern : patterns) {
            // A fresh MyDayTexts per pattern, built after the zone and locale are set.
            MyDayTexts texts{pattern};
            for (const MyDate instant : instants) {
                const std::string expected = MyDateFormatter::format(instant, pattern);
                EXPECT_EQ(texts.text(instant), expected)
                    << device.zone << " " << device.locale << " " << pattern;
                // The second call must return the same text from what was kept.
                EXPECT_EQ(texts.text(instant), expected);  // the kept answer
            }
        }
    }
}

// A run of therapy days, steps of 86,400 s, across several years of clock changes: texts and
// calendar days.
TEST_F(MyDayTextsTest, DayTextsOfARunOfDaysEqualTheFormatter) {
    for (const char* zone : {"Europe/Rome", "America/Santiago", "Australia/Lord_Howe", "Africa/Casablanca"}) {
        MyDevice::setTimeZoneId(zone);
        MyDayTexts ids{"yyyy_MM_dd"};
        MyDayTexts dates{"dd-MM-yyyy HH:mm:ss"};
        // 23:30 UTC is just before or after local midnight in several zones, so clock changes move
        // some steps onto another date.
        const MyDate start = utcTime(2019, 1, 1, 23, 30);
        for (int day = 0; day < 1200; ++day) {
            // Steps are fixed 24-hour spans, not calendar days, so the local hour drifts across
            // clock changes.
            const MyDate instant = start + std::chrono::hours(24) * day;
            ASSERT_EQ(ids.text(instant), MyDateFormatter::format(instant, "yyyy_MM_dd"))
                << zone << " day " << day;
            ASSERT_EQ(dates.text(instant), MyDateFormatter::format(instant, "dd-MM-yyyy HH:mm:ss")) << zone;
            const MyDateComponents local = MyDateFormatter::components(instant);
            // day() must equal the local calendar date built from the formatter's components.
            ASSERT_EQ(dates.day(instant),
                      std::chrono::sys_days{std::chrono::year{local.year} / local.month / local.day})
                << zone << " day " << day;
        }
    }
}

}  // namespace
}  // namespace curavia
