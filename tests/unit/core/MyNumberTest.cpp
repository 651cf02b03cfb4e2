#include <gtest/gtest.h>

#include "core/MyNumber.h"

namespace curavia {
namespace {

TEST(MyNumberTest, KeepsTheJsonKindOnTheWayBack) {
    for (const char* text : {"true", "false", "12", "-3", "2.5", "18446744073709551615"}) {
        const MyJson value = MyJson::parse(text);
        const auto number = MyNumber::fromJson(value);
        ASSERT_TRUE(number.has_value()) << text;
        EXPECT_EQ(number->toJson().type(), value.type() == MyJson::value_t::number_unsigned
                                               ? MyJson::value_t::number_integer
                                               : value.type())
            << text;
    }
    for (const char* text : {"null", "\"12\"", "[1]", "{}"}) EXPECT_FALSE(MyNumber::fromJson(MyJson::parse(text))) << text;
    EXPECT_EQ(MyNumber(true).toJson().dump(), "true");
    EXPECT_EQ(MyNumber(1), MyNumber(true));
    EXPECT_EQ(MyNumber(2.0), MyNumber(2));
}

}  // namespace
}  // namespace curavia
