/*
 * Covers the general helpers: hex colour parsing, month names in the device language, the
 * millisecond timestamp, and log line formatting with masking of e-mail addresses and user ids. It
 * also covers null-like text checks, typed JSON readers and the correction rules that choose
 * between a new and an old value. Last come date texts in day-month-year form, read and written in
 * the device's time zone. The expected month names show that the tests start with an Italian
 * device language.
 */
#include <gtest/gtest.h>

#include "CuraviaTestEnvironment.h"
#include "core/MyClock.h"
#include "core/MyDevice.h"
#include "core/MyUtils.h"

namespace curavia {
namespace {

using test::romeTime;

class MyUtilsTest : public test::CuraviaTest {};

TEST_F(MyUtilsTest, ColourFromHexText) {
    struct Case {
        std::optional<std::string> text;
        MyColor expected;
    };
    // The digits form one integer whose low three bytes are red, green and blue: #FFF is 0xFFF,
    // giving green 0x0F and blue 0xFF, and for #12zz reading stops after 12, giving blue 0x12.
    // Alpha is 1 in every row, and text that cannot be read gives opaque black.
    const Case cases[] = {
        {"#009fe3", {0, 159 / 255.0, 227 / 255.0, 1}},
        {"009fe3", {0, 159 / 255.0, 227 / 255.0, 1}},
        {"0x009FE3", {0, 159 / 255.0, 227 / 255.0, 1}},
        {"#FFF", {0, 15 / 255.0, 1, 1}},                  // three digits are not expanded
        {"#80009fe3", {0, 159 / 255.0, 227 / 255.0, 1}},  // eight digits: the last six count
        {"#12zz", {0, 0, 0x12 / 255.0, 1}},               // reading stops at the first non-digit
        {"hello", {0, 0, 0, 1}},
        {"", {0, 0, 0, 1}},
        {std::nullopt, {0, 0, 0, 1}},
    };
    // An absent text is shown as <absent> in failure messages.
    for (const auto& c : cases)
        EXPECT_EQ(MyUtils::colorFromHexString(c.text), c.expected) << c.text.value_or("<absent>");
}

TEST_F(MyUtilsTest, MonthNamesInTheDeviceLanguageWrapAround) {
    EXPECT_EQ(MyUtils::getMonthString(3), "marzo");
    // Month 1 wraps back to December and month 12 forward to January.
    EXPECT_EQ(MyUtils::getPrevMonthString(1), "dicembre");
    EXPECT_EQ(MyUtils::getPrevMonthString(3), "febbraio");
    EXPECT_EQ(MyUtils::getNextMonthString(12), "gennaio");
    EXPECT_EQ(MyUtils::getNextMonthString(3), "aprile");
    EXPECT_EQ(MyUtils::getMonthString(13), "gennaio");  // passed on to the calendar as it is
    // Changing the locale changes the language of the names at once, with nothing reloaded.
    MyDevice::setLocaleId("en_GB");
    EXPECT_EQ(MyUtils::getMonthString(3), "March");
}

TEST_F(MyUtilsTest, TimestampIsMillisecondsSince1970) {
    MyClock::setFixed(dateFromMilliseconds(1615536000123));
    // The clock is fixed at a known millisecond, so the text shows every digit, the trailing 123
    // milliseconds included; two reads agree because a fixed clock does not move.
    EXPECT_EQ(MyUtils::getCurrentTimestampString(), "1615536000123");
    EXPECT_EQ(MyUtils::getCurrentTimestampString(), MyUtils::getCurrentTimestampString());
}

TEST_F(MyUtilsTest, LogLineHasTimeThreadAndTag) {
    MyClock::setFixed(romeTime(2021, 3, 12, 9, 5, 7));
    MyUtils::logCurrentMethod("MyDataManager:initializeAllOtherStuff");
    ASSERT_EQ(logLines().size(), 1u);
    // The line is a leading newline, the local time in brackets, the thread name and the method
    // tag.
    EXPECT_EQ(logLines()[0], "\n[09:05:07] thread:<main> - method:MyDataManager:initializeAllOtherStuff");
}

TEST_F(MyUtilsTest, LogLinesNeverHoldAnAddressOrAUserId) {
    const struct {
        const char* written;
        const char* kept;
    } cases[] = {
        {"Firebase Auth error for email anna.rossi+x@example.org: INVALID",
         "Firebase Auth error for email <e-mail>: INVALID"},
        {"to anna@example.org.", "to <e-mail>."},
        {"a@b.it and c_d@e-f.co.uk", "<e-mail> and <e-mail>"},
        {"PATCH prod/users/Xy9_a-1/therapies/t1.json failed",
         "PATCH prod/users/<user>/therapies/t1.json failed"},
        {"prod%2Fusers%2FXy9%2Fprofile.json", "prod%2Fusers%2F<user>%2Fprofile.json"},
        {"prod/users/<user>/x", "prod/users/<user>/x"},
        // Not an address, not a path: as written.
        {"@ 12:00, a@b, 3@ and users/", "@ 12:00, a@b, 3@ and users/"},
    };
    // Each case logs a text and compares the last captured line. Addresses become <e-mail>, and
    // the segment after users/, plain or %2F-encoded, becomes <user>; an id already masked stays
    // as it is. Text with no local part, no domain dot or no following segment is kept.
    for (const auto& c : cases) {
        MyUtils::log(c.written);
        EXPECT_EQ(logLines().back(), c.kept);
    }
}

TEST_F(MyUtilsTest, EmptyOrNullText) {
    EXPECT_TRUE(MyUtils::isStringEmptyOrNull(std::nullopt));
    EXPECT_TRUE(MyUtils::isStringEmptyOrNull(""));
    // The literal text null counts as empty in any letter case; whitespace and longer words do
    // not.
    EXPECT_TRUE(MyUtils::isStringEmptyOrNull("null"));
    EXPECT_TRUE(MyUtils::isStringEmptyOrNull("NuLL"));
    EXPECT_FALSE(MyUtils::isStringEmptyOrNull(" "));
    EXPECT_FALSE(MyUtils::isStringEmptyOrNull("nullo"));
}

TEST_F(MyUtilsTest, JsonReadersTreatNullMissingAndWrongKindsAsAbsent) {
    const MyJson map = MyJson::parse(R"({"s":"x","n":3,"b":true,"z":null,"l":[1],"m":{"a":1}})");
    EXPECT_EQ(MyUtils::getJsonString(map, "s"), "x");
    // A JSON null yields absent even when a third argument is given.
    EXPECT_EQ(MyUtils::getJsonString(map, "z", "old"), std::nullopt);
    EXPECT_EQ(MyUtils::getJsonString(map, "missing"), std::nullopt);
    EXPECT_EQ(MyUtils::getJsonString(map, "n"), std::nullopt);
    EXPECT_EQ(MyUtils::getJsonString(map, "l"), std::nullopt);
    // An array or a plain string in place of an object yields absent rather than failing.
    EXPECT_EQ(MyUtils::getJsonString(MyJson::array({1, 2}), "s"), std::nullopt);
    EXPECT_EQ(MyUtils::getJsonString(MyJson("text"), "s"), std::nullopt);
    EXPECT_EQ(MyUtils::getJsonNumber(map, "n"), MyNumber(3));
    // A JSON boolean is read as a number flagged as boolean.
    EXPECT_TRUE(MyUtils::getJsonNumber(map, "b")->isBoolean());
    EXPECT_EQ(MyUtils::getJsonNumber(map, "s"), std::nullopt);
    EXPECT_EQ(MyUtils::getJsonNumber(map, "m"), std::nullopt);
}

TEST_F(MyUtilsTest, CorrectionRules) {
    // A new value replaces the old one unless it is absent; the _NotEmpty form also keeps the old
    // value for empty or null text, and the _Not0 form keeps it for zero.
    EXPECT_EQ(MyUtils::setCorrectValue_String(std::nullopt, "old"), "old");
    EXPECT_EQ(MyUtils::setCorrectValue_String("", "old"), "");
    EXPECT_EQ(MyUtils::setCorrectValue_String_NotEmpty("", "old"), "old");
    EXPECT_EQ(MyUtils::setCorrectValue_String_NotEmpty("NULL", "old"), "old");
    EXPECT_EQ(MyUtils::setCorrectValue_String_NotEmpty("new", "old"), "new");
    EXPECT_EQ(MyUtils::setCorrectValue_Number(std::nullopt, MyNumber(4)), MyNumber(4));
    EXPECT_EQ(MyUtils::setCorrectValue_Number(MyNumber(0), MyNumber(4)), MyNumber(0));
    EXPECT_EQ(MyUtils::setCorrectValue_Number_Not0(MyNumber(0), MyNumber(4)), MyNumber(4));
    EXPECT_EQ(MyUtils::setCorrectValue_Number_Not0(MyNumber(7), MyNumber(4)), MyNumber(7));
}

TEST_F(MyUtilsTest, JsonDatesRoundTripToTheSecondInTheDeviceZone) {
    // The text form drops the 789 milliseconds, so reading it back gives the whole second.
    const MyDate date = romeTime(2021, 3, 22, 10, 15, 0) + std::chrono::milliseconds(789);
    EXPECT_EQ(MyUtils::getDateToJson(date), "22-03-2021 10:15:00");
    EXPECT_EQ(MyUtils::getDateFromJson("22-03-2021 10:15:00"), romeTime(2021, 3, 22, 10, 15, 0));
    // 00:00 UTC reads as 01:00 in Rome in winter and 02:00 in summer.
    EXPECT_EQ(MyUtils::getDateToJson(test::utcTime(2021, 3, 22)), "22-03-2021 01:00:00");
    EXPECT_EQ(MyUtils::getDateToJson(test::utcTime(2021, 7, 22)), "22-07-2021 02:00:00");
    // Wrong field order, a missing time, trailing text and an impossible day are each rejected.
    for (const char* bad :
         {"", "2021-03-22 10:15:00", "22-03-2021", "22-03-2021 10:15:00x", "32-01-2021 10:00:00"})
        EXPECT_EQ(MyUtils::getDateFromJson(std::string(bad)), std::nullopt) << bad;
    EXPECT_EQ(MyUtils::getDateFromJson(std::nullopt), std::nullopt);
}

// Texts read once are kept per zone: the same text read again after a change of zone is that zone's
// instant, and the first zone's instants are right again when it comes back.
TEST_F(MyUtilsTest, JsonDatesReadAgainInAnotherZoneAreThatZones) {
    // The same wall time of 10:15 is 09:15 UTC in Rome, which is UTC+1 on 22 March. In New York it
    // is 14:15 UTC, since that zone is already on daylight time at UTC-4.
    const std::pair<const char*, MyDate> zones[] = {{"Europe/Rome", test::utcTime(2021, 3, 22, 9, 15)},
                                                    {"America/New_York", test::utcTime(2021, 3, 22, 14, 15)},
                                                    {"Europe/Rome", test::utcTime(2021, 3, 22, 9, 15)}};
    for (const auto& [zone, instant] : zones) {
        MyDevice::setTimeZoneId(zone);
        // Each text is read twice per zone so that the second reading comes from what was kept,
        // which must still match that zone; the bad text must stay rejected when read again.
        for (int reading = 0; reading < 2; ++reading) {
            EXPECT_EQ(MyUtils::getDateFromJson("22-03-2021 10:15:00"), instant) << zone;
            EXPECT_EQ(MyUtils::getDateFromJson("22-03-2021 10:15:00x"), std::nullopt) << zone;
        }
    }
}

}  // namespace
}  // namespace curavia
