/*
 * Checks MyDateFormatter's text for several patterns, its local calendar components across Rome's
 * spring clock change, and that formatters are cached per pattern.
 */
#include <gtest/gtest.h>

#include "CuraviaTestEnvironment.h"
#include "core/MyDateFormatter.h"

namespace curavia {
namespace {

using test::romeTime;

class MyDateFormatterTest : public test::CuraviaTest {};

TEST_F(MyDateFormatterTest, PatternsAsWritten) {
    const MyDate date = romeTime(2021, 3, 12, 9, 0, 0);
    // Without zone and locale arguments, the output uses Italian names.
    EXPECT_EQ(MyDateFormatter::format(date, "EEEE dd MMMM"), "venerdì 12 marzo");
    EXPECT_EQ(MyDateFormatter::format(date, "yyyy_MM_dd"), "2021_03_12");
    EXPECT_EQ(MyDateFormatter::format(date, "HH:mm"), "09:00");
    // Week-year: 1 January 2021 belongs to the last week of 2020.
    EXPECT_EQ(MyDateFormatter::format(romeTime(2021, 1, 1, 12), "YYYY"), "2020");
    EXPECT_EQ(MyDateFormatter::format(romeTime(2021, 1, 1, 12), "yyyy"), "2021");
    // Explicit zone and locale arguments override the defaults.
    EXPECT_EQ(MyDateFormatter::format(date, "d MMMM", "UTC", "en_US"), "12 March");
}

TEST_F(MyDateFormatterTest, ComponentsFollowDaylightSaving) {
    // 28 March 2021: clocks go from 02:00 to 03:00 in Rome.
    const auto before = MyDateFormatter::components(test::utcTime(2021, 3, 28, 0, 30));
    // 00:30 UTC is 01:30 in Rome at +1, while 01:30 UTC is 03:30 at +2, so local hour 2 never
    // appears. Weekday 1 is that Sunday.
    const auto after = MyDateFormatter::components(test::utcTime(2021, 3, 28, 1, 30));
    EXPECT_EQ(before.hour, 1);
    EXPECT_EQ(after.hour, 3);
    EXPECT_EQ(after.weekday, 1);
    // The reverse direction: local 03:30 on that day maps back to 01:30 UTC.
    EXPECT_EQ(MyDateFormatter::date({2021, 3, 28, 3, 30, 0, 0}), test::utcTime(2021, 3, 28, 1, 30));
}

TEST_F(MyDateFormatterTest, FormattersAreCachedPerPattern) {
    MyDateFormatter::format(MyDate{}, "dd/MM/yyyy HH");
    // The first call may create the formatter; the next hundred calls with the same pattern must
    // create none.
    const long created = MyDateFormatter::formattersCreated();
    for (int i = 0; i < 100; ++i) MyDateFormatter::format(MyDate{} + std::chrono::hours(i), "dd/MM/yyyy HH");
    EXPECT_EQ(MyDateFormatter::formattersCreated(), created);
}

}  // namespace
}  // namespace curavia
