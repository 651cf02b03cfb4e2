#include <gtest/gtest.h>

#include "core/MyJson.h"

namespace curavia {
namespace {

// The linear parse answers what the library's own parser answers, key order and repeated keys included.
TEST(MyJsonTest, TheLinearParseAnswersAsTheLibraryParser) {
    const char* texts[] = {
        R"({"b":1,"a":{"y":[1,2,{"z":null}],"x":true},"c":"t"})",
        R"({"a":1,"b":2,"a":3})",                    // a repeated key: first place, last value
        R"({"k":{"a":1,"a":{"b":2},"c":3,"a":4}})",  // the same inside a map
        R"([{"a":1},{"a":2,"a":3},[],{}])",
        R"("text")",
        "-12.5e3",
        "18446744073709551615",
        R"({"a":1})",
        "",
        "{",
        R"({"a":1,})",
        R"({"a":1} x)",
        "{\"\xFF\":1}",  // not UTF-8
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const MyJson expected = MyJson::parse(text, nullptr, false);
        const MyJson parsed = parseJsonOrDiscarded(text);
        EXPECT_EQ(parsed.is_discarded(), expected.is_discarded());
        if (!expected.is_discarded()) {
            EXPECT_EQ(parsed.dump(), expected.dump());
        }
    }
}

TEST(MyJsonTest, AParseWithAKeyLimitStopsPastTheLimitOfTheOutermostMap) {
    bool tooMany = false;
    EXPECT_EQ(parseJsonOrDiscarded(R"({"a":1,"b":{"x":1,"y":2,"z":3}})", 2, tooMany),
              (MyJson{{"a", 1}, {"b", {{"x", 1}, {"y", 2}, {"z", 3}}}}));
    EXPECT_FALSE(tooMany);
    EXPECT_TRUE(parseJsonOrDiscarded(R"({"a":1,"b":2,"c":3})", 2, tooMany).is_discarded());
    EXPECT_TRUE(tooMany);
    EXPECT_TRUE(parseJsonOrDiscarded(R"({"a":1,)", 2, tooMany).is_discarded());
    EXPECT_FALSE(tooMany);
}

}  // namespace
}  // namespace curavia
