/*
 * Checks that MyTherapyDiary's own text writer and readers agree with the generic map route
 * through MyRecord. getJson and toJsonText must give exactly what MyRecord::toJsonText makes of
 * getDictionary, and fromJsonText and setFromJson must give the same elements as setFromDictionary
 * over MyRecord::parse. The element helper builds entries member by member, and expectSameElements
 * compares two diaries position by position, including the kind of each index number. Further
 * tests walk raw text through the readElements callback and write bytes that are not UTF-8.
 */
#include <gtest/gtest.h>

#include "CuraviaTestEnvironment.h"
#include "core/MyDevice.h"
#include "records/MyRecord.h"
#include "records/MyTherapyDiary.h"

namespace curavia {
namespace {

using test::utcTime;

class MyTherapyDiaryTest : public test::CuraviaTest {};

// Builds one element with every member set as given, so a case leaves a member absent by passing
// std::nullopt.
MyTherapyDiaryElement element(std::optional<std::string> id, std::optional<std::string> timing,
                              std::optional<MyDate> date, std::optional<MyNumber> index,
                              std::optional<std::string> status) {
    MyTherapyDiaryElement e;
    e.elementID = std::move(id);
    e.timing = std::move(timing);
    e.timingDate = date;
    e.index = index;
    e.status = std::move(status);
    return e;
}

// A size mismatch stops the comparison at once through ASSERT_EQ, so the loop never indexes past
// the shorter list.
void expectSameElements(const MyTherapyDiary& actual, const MyTherapyDiary& expected) {
    ASSERT_EQ(actual.elements.size(), expected.elements.size());
    for (std::size_t i = 0; i < expected.elements.size(); ++i) {
        const auto& a = actual.elements[i];
        const auto& e = expected.elements[i];
        // Labels a failure with its position and id, shown as <absent> for an element without one.
        SCOPED_TRACE("element " + std::to_string(i) + " " + e.elementID.value_or("<absent>"));
        EXPECT_EQ(a.elementID, e.elementID);
        EXPECT_EQ(a.timing, e.timing);
        EXPECT_EQ(a.timingDate, e.timingDate);
        EXPECT_EQ(a.status, e.status);
        // Presence is asserted first so the dereferences below run only when both sides hold a
        // number.
        ASSERT_EQ(a.index.has_value(), e.index.has_value());
        if (e.index) {
            // The kind is checked as well as the value, so a reader that turns an integer index
            // into a floating or boolean one is caught even if the two compare equal.
            EXPECT_EQ(a.index->kind(), e.index->kind());
            EXPECT_EQ(*a.index, *e.index);
        }
    }
}

// The diary's text is the text of its map form, for the plain values the engine makes and for
// everything odd a diary may carry.
TEST_F(MyTherapyDiaryTest, WritesTheSameTextAsTheRecord) {
    const MyDate day = utcTime(2021, 3, 10);
    MyTherapyDiary diary;
    // The list mixes the plain shape the engine writes with a timing holding quotes, a backslash,
    // an accented letter and a newline, floating and boolean indexes, absent members, empty
    // strings, odd bytes in an id and a date before 2000.
    diary.elements = {
        element("th_1_2021_03_10_0", "11:00", day, MyNumber(0), "DISABLED"),
        element("th_1_2021_03_10_1", "12:00", day, MyNumber(1), "ENABLED"),
        element("th_1_2021_03_11_0", "ore \"8\" \\ caffè\n", day + std::chrono::hours(24), MyNumber(2.5),
                std::nullopt),
        element("th_1_2021_03_11_1", std::nullopt, std::nullopt, MyNumber(true), "ENABLED"),
        element(std::nullopt, "09:00", day, MyNumber(3), "ENABLED"),  // no id: left out
        element("th_1_2021_03_10_0", "10:00", day, MyNumber(0),
                "ENABLED"),  // same id: first place, last content
        element("\x01\x7f", "", utcTime(1999, 12, 31, 23, 59, 59), MyNumber(-7), ""),
    };
    // The map route is the reference that both direct writers must match byte for byte.
    const std::string expected = MyRecord::toJsonText(diary.getDictionary());
    // Shows that the accented timing reached the reference, so the comparisons below are not
    // between two truncated outputs.
    ASSERT_NE(expected.find("caff"), std::string::npos);
    EXPECT_EQ(diary.getJson(), expected);
    EXPECT_EQ(diary.toJsonText(), expected);
    EXPECT_EQ(MyTherapyDiary{}.getJson(), MyRecord::toJsonText(MyTherapyDiary{}.getDictionary()));
}

// What the text reader reads is what the map form reads, member by member, however odd the text.
TEST_F(MyTherapyDiaryTest, ReadsTheSameDiaryAsTheRecord) {
    // The first text mixes good elements with null, string, array and number members, wrong member
    // kinds, an impossible 31 February, a very large index, a one-digit hour, a nested extra
    // object and a repeated key; the others are empty, null, empty-object, array, truncated,
    // non-JSON and bare-string inputs.
    const std::string texts[] = {
        R"({"a":{"elementID":"th_1_2021_03_10_0","timing":"11:00","timingDate":"10-03-2021 01:00:00","index":0,"status":"DISABLED"},)"
        R"("outer":{"elementID":"inner","timing":"12:00","timingDate":"10-03-2021 01:00:00","index":1.0,"status":"ENABLED"},)"
        R"("n":null,"t":"text","l":[1,2],"x":7,)"
        R"("odd":{"elementID":5,"timing":null,"timingDate":"31-02-2021 01:00:00","index":"1","status":true},)"
        R"("more":{"index":true,"timingDate":"28-03-2021 03:00:00","extra":{"elementID":"no"}},)"
        R"("big":{"elementID":"b","index":18446744073709551615,"timingDate":"10-03-2021 1:00:00"},)"
        R"("a":{"elementID":"again","status":"ENABLED"}})",
        "",
        "null",
        "{}",
        "[1,2,3]",
        "{\"a\":",
        "not json",
        "\"text\"",
    };
    // Date texts read once are kept for later diaries: a change of zone must not reuse them.
    const std::pair<const char*, MyDate> zones[] = {{"Europe/Rome", utcTime(2021, 3, 10, 0)},
                                                    {"America/New_York", utcTime(2021, 3, 10, 6)},
                                                    {"Europe/Rome", utcTime(2021, 3, 10, 0)}};
    // Rome, New York, then Rome again: the third pass shows that a zone read again gives its own
    // instants after another zone came in between.
    for (const auto& [zone, firstDate] : zones) {
        MyDevice::setTimeZoneId(zone);
        // 01:00 device time on 10 March must read as 00:00 UTC in Rome and 06:00 UTC in New York,
        // so a reading kept from the previous zone would fail here.
        EXPECT_EQ(MyTherapyDiary::fromJsonText(texts[0]).elements[1].timingDate, firstDate) << zone;
        for (const auto& text : texts) {
            SCOPED_TRACE(std::string(zone) + " " + text);
            MyTherapyDiary expected;
            // MyRecord::parse gives the reference even for invalid text, so both readers must also
            // agree on what bad input yields.
            expected.setFromDictionary(MyRecord::parse(text));
            expectSameElements(MyTherapyDiary::fromJsonText(text), expected);
            MyTherapyDiary read;
            read.setFromJson(text);
            expectSameElements(read, expected);
        }
    }
}

TEST_F(MyTherapyDiaryTest, ElementsComeInDiaryOrder) {
    const std::string text =
        R"({"x1":{"elementID":"A","index":0,"status":"ENABLED","timingDate":"10-03-2021 01:00:00"},)"
        R"("x2":{"elementID":"A","index":5,"status":"DISABLED"},)"
        R"("x3":{"elementID":"B","status":"ENABLED","timingDate":"31-02-2021 01:00:00"},)"
        R"("x4":{"index":2,"status":"ENABLED"},"x5":[]})";
    std::vector<std::string> seen;
    std::vector<std::optional<MyDate>> dates;
    // The view gives the date text as written and timingDate() as its parsed value, so the 31
    // February text comes through verbatim yet parses to nothing.
    MyTherapyDiary::readElements(text, [&](const MyTherapyDiary::ElementView& element) {
        seen.push_back(std::string(element.elementID.value_or("-")) + " " +
                       (element.index ? std::to_string(element.index->intValue()) : std::string("-")) + " " +
                       std::string(element.status.value_or("-")) + " " +
                       std::string(element.timingDateText.value_or("-")));
        dates.push_back(element.timingDate());
    });
    // Both objects with id A are reported, each as it stands in the text, and the array member x5
    // gives no call.
    EXPECT_EQ(seen, (std::vector<std::string>{"A 0 ENABLED 10-03-2021 01:00:00", "A 5 DISABLED -",
                                              "B - ENABLED 31-02-2021 01:00:00", "- 2 ENABLED -"}));
    EXPECT_EQ(dates, (std::vector<std::optional<MyDate>>{utcTime(2021, 3, 10), std::nullopt, std::nullopt,
                                                         std::nullopt}));
    // Text that is not JSON must lead to no callback at all.
    MyTherapyDiary::readElements("not json", [&](const MyTherapyDiary::ElementView&) { ADD_FAILURE(); });
}

// Text that is not UTF-8 is written as valid JSON with replacement characters, so the diary
// survives; the marks around it are kept.
TEST_F(MyTherapyDiaryTest, TextThatIsNotUtf8DoesNotLoseTheDiary) {
    MyTherapyDiary diary;
    diary.elements = {element("th_1_a", "\xff\xfe", utcTime(2021, 3, 10), MyNumber(0), "ENABLED"),
                      element("th_1_b", "12:00", utcTime(2021, 3, 10), MyNumber(1), "ENABLED")};
    // The diary goes out and back through its own text paths; the size check shows the bad bytes
    // did not make the whole text unreadable.
    const auto read = MyTherapyDiary::fromJsonText(diary.getJson());
    ASSERT_EQ(read.elements.size(), 2u);
    EXPECT_EQ(read.elements[0].timing, "\xEF\xBF\xBD\xEF\xBF\xBD");
    // The element after the bad text must come back intact as well.
    EXPECT_EQ(read.elements[1].status, "ENABLED");
}

}  // namespace
}  // namespace curavia
