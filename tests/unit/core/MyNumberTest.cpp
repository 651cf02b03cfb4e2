/*
 * Checks that MyNumber, read from parsed JSON, remembers whether it came from a boolean, an
 * integer or a real, so toJson gives back the same JSON kind. It also checks that turning a real
 * into an integer truncates toward zero and clamps at the 64-bit limits. Equality between numbers
 * compares values, so true equals 1 and 2.0 equals 2.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/MyNumber.h"

namespace curavia {
namespace {

TEST(MyNumberTest, KeepsTheJsonKindOnTheWayBack) {
    // Each text is parsed, wrapped and turned back into JSON; the JSON comparison and the
    // is_boolean check together show that true does not come back as 1.
    for (const char* text : {"true", "false", "12", "-3", "2.5"}) {
        const MyJson value = MyJson::parse(text);
        const auto number = MyNumber::fromJson(value);
        ASSERT_TRUE(number.has_value()) << text;
        EXPECT_EQ(number->toJson(), value) << text;  // a boolean never equals a number here
        EXPECT_EQ(number->toJson().is_boolean(), value.is_boolean()) << text;
    }
    // Null, a string holding digits, an array and an object are not numbers, so fromJson gives an
    // empty optional for each.
    for (const char* text : {"null", "\"12\"", "[1]", "{}"})
        EXPECT_FALSE(MyNumber::fromJson(MyJson::parse(text))) << text;
    // Past the signed range a number is kept as a real, never wrapped negative.
    EXPECT_EQ(MyNumber::fromJson(MyJson::parse("18446744073709551615"))->doubleValue(),
              18446744073709551615.0);
    EXPECT_EQ(MyNumber::fromJson(MyJson::parse("12"))->kind(), MyNumber::Kind::Integer);
    EXPECT_EQ(MyNumber(true).toJson().dump(), "true");
    EXPECT_EQ(MyNumber(1), MyNumber(true));
    EXPECT_EQ(MyNumber(2.0), MyNumber(2));
}

TEST(MyNumberTest, RealsOutsideTheIntegerRangeAreClamped) {
    EXPECT_EQ(MyNumber(2.9).intValue(), 2);
    EXPECT_EQ(MyNumber(-2.9).intValue(), -2);
    // 1e300 is far beyond INT64_MAX, so the conversion saturates instead of overflowing; NaN maps
    // to 0.
    EXPECT_EQ(MyNumber(1e300).intValue(), INT64_MAX);
    EXPECT_EQ(MyNumber(-1e300).intValue(), INT64_MIN);
    EXPECT_EQ(MyNumber(std::numeric_limits<double>::quiet_NaN()).intValue(), 0);
}

}  // namespace
}  // namespace curavia
