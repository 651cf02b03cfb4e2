/*
 * Tests MyUserTherapy and MyUserTherapies, with the MyTherapyDiary they carry as text: defaults of
 * a fresh therapy, absent members, how dates are written and read, keying of collections and
 * saving to MyTherapies entities. therapyMap gives a full therapy map with dates as device-time
 * text, and tests remove members from it to see what absence does. Dates are written both as
 * device time to the second and as a UTC instant, and reading prefers the instant when its form is
 * the one written.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "RecordsTest.h"
#include "core/MyUtils.h"
#include "records/MyUserTherapy.h"
#include "store/MyCoreDataManager.h"
#include "store/MyEntities.h"

namespace curavia {
namespace {

using test::romeTime;
using test::utcTime;

class MyUserTherapyTest : public test::RecordsTest {
  protected:
    // A full therapy map for the given id, with the diary as the text {} and no UTC date members.
    MyJson therapyMap(const std::string& id) const {
        return {{"therapyID", id},
                {"productID", "PROD_01"},
                {"diary", "{}"},
                {"durationDays", 7},
                {"reminderDailyEnabled", "ENABLED"},
                {"reminderDailyText", "Prendi Artivis"},
                {"reminderDailyTimings", "11:00,12:00"},
                {"reminderEmptyEnabled", "DISABLED"},
                {"startDate", "22-03-2021 01:00:00"},
                {"status", "ENABLED"},
                {"timesDaily", 2},
                {"endDate", "29-03-2021 02:00:00"}};
    }
};

TEST_F(MyUserTherapyTest, ResetDefaults) {
    // A default therapy writes empty ids, an empty diary and zero counts instead of leaving them
    // out.
    const MyJson written = MyUserTherapy().getDictionary();
    EXPECT_EQ(written.at("therapyID"), "");
    EXPECT_EQ(written.at("diary"), "");
    EXPECT_EQ(written.at("durationDays"), 0);
    EXPECT_EQ(written.at("timesDaily"), 0);
    // Both dates are "now": 12 March 2021 09:00 in Rome.
    EXPECT_EQ(written.at("startDate"), "12-03-2021 09:00:00");
    // Both defaults take the same now, so start and end match.
    EXPECT_EQ(written.at("endDate"), "12-03-2021 09:00:00");
}

TEST_F(MyUserTherapyTest, MapWithoutEndDateAndStatusIsWrittenWithoutThem) {
    MyJson map = therapyMap("th_1");
    map.erase("endDate");
    map.erase("status");
    MyUserTherapy therapy;
    therapy.setFromDictionary(map);
    // Missing endDate and status read as empty, not as the defaults shown above.
    EXPECT_EQ(therapy.endDate, std::nullopt);
    EXPECT_EQ(therapy.status, std::nullopt);
    const MyJson written = therapy.getDictionary();
    EXPECT_FALSE(written.contains("endDate"));
    EXPECT_FALSE(written.contains("status"));
    // The start also carries its instant.
    map["startDateUTC"] = "2021-03-22T00:00:00Z";
    // Apart from the added instant, the written map is the map that was read.
    EXPECT_EQ(unordered(written.dump()), unordered(map.dump()));
}

// A date travels as device time to the second, for readers that know only that, and as its exact
// instant in UTC, which is what is read back.
TEST_F(MyUserTherapyTest, DatesTravelAsDeviceTimeToTheSecondAndAsTheirInstant) {
    struct Case {
        MyDate date;
        const char* text;
        const char* instant;
    };
    // Rome is one hour ahead of UTC on 22 March and two on 1 July, so midnight UTC reads 01:00 and
    // 02:00; the third case's 789 ms are dropped by the text but kept by the instant.
    const Case cases[] = {
        // a start at 00:00 UTC reads 01:00 in Rome
        {utcTime(2021, 3, 22), "22-03-2021 01:00:00", "2021-03-22T00:00:00Z"},
        {utcTime(2021, 7, 1), "01-07-2021 02:00:00", "2021-07-01T00:00:00Z"},
        {romeTime(2021, 3, 12, 9, 5, 7) + std::chrono::milliseconds(789), "12-03-2021 09:05:07",
         "2021-03-12T08:05:07.789Z"},
    };
    for (const auto& c : cases) {
        MyUserTherapy therapy;
        therapy.startDate = c.date;
        const std::string json = therapy.getJson();
        EXPECT_EQ(MyJson::parse(json).at("startDate"), c.text);
        EXPECT_EQ(MyJson::parse(json).at("startDateUTC"), c.instant);

        MyUserTherapy read;
        read.setFromJson(json);
        ASSERT_TRUE(read.startDate);
        // Reading back through the instant gives the date exactly, milliseconds included.
        EXPECT_EQ(*read.startDate, c.date) << c.text;

        // Without its instant (a writer of earlier versions), the text to the second.
        MyJson textOnly = MyJson::parse(json);
        textOnly.erase("startDateUTC");
        MyUserTherapy old;
        old.setFromDictionary(textOnly);
        ASSERT_TRUE(old.startDate);
        // Floored to seconds: 09:05:07.789 comes back as 09:05:07.
        EXPECT_EQ(*old.startDate, std::chrono::floor<std::chrono::seconds>(c.date)) << c.text;
    }
    // An instant in another form than the one written is not read; the text is.
    MyUserTherapy otherForm;
    otherForm.setFromDictionary(
        {{"startDate", "22-03-2021 01:00:00"}, {"startDateUTC", "2021-03-22 00:00:00"}});
    // The instant with a space and no Z is ignored, so the text's 01:00 Rome gives 00:00 UTC.
    EXPECT_EQ(otherForm.startDate, utcTime(2021, 3, 22));
    MyUserTherapy unreadable;
    // Year-first text and a date without a time are unreadable, so both dates stay empty rather
    // than taking a default.
    unreadable.setFromDictionary({{"startDate", "2021-03-22 01:00:00"}, {"endDate", "22-03-2021"}});
    EXPECT_EQ(unreadable.startDate, std::nullopt);
    EXPECT_EQ(unreadable.endDate, std::nullopt);
}

TEST_F(MyUserTherapyTest, CollectionKeyedByTherapyId) {
    // The keys x and y are not used; the null member z gives no therapy.
    MyJson map = {{"x", therapyMap("th_1")}, {"y", therapyMap("th_2")}, {"z", nullptr}};
    MyUserTherapies therapies;
    therapies.setFromDictionary(map);
    ASSERT_EQ(therapies.elements.size(), 2u);
    EXPECT_EQ(therapies.elements[0].therapyID, "th_1");
    EXPECT_EQ(therapies.elements[1].therapyID, "th_2");

    // Added after reading with an absent id; since writing keys by therapyID, it is skipped.
    therapies.elements.emplace_back().therapyID.reset();  // cannot be keyed: left out
    const MyJson written = therapies.getDictionary();
    EXPECT_EQ(written.size(), 2u);
    EXPECT_EQ(written.at("th_1").at("therapyID"), "th_1");
    EXPECT_EQ(written.at("th_2").at("diary"), "{}");  // the diary stays text
}

TEST_F(MyUserTherapyTest, DiaryIsWrittenUnderEachElementsOwnId) {
    MyTherapyDiary diary;
    // The element under outer is written under its own elementID; the one without an id is read
    // into the list but not written.
    diary.setFromDictionary(MyJson::parse(R"({
      "outer": {"elementID": "th_1_2021_03_22_1", "timing": "12:00", "index": 1, "status": "DISABLED"},
      "noId": {"timing": "11:00"}
    })"));
    ASSERT_EQ(diary.elements.size(), 2u);
    const MyJson written = diary.getDictionary();
    EXPECT_EQ(written.size(), 1u);
    EXPECT_FALSE(written.contains("outer"));
    EXPECT_EQ(written.at("th_1_2021_03_22_1").at("timing"), "12:00");

    // An empty diary writes an empty object, not an empty string.
    EXPECT_EQ(MyTherapyDiary().getJson(), "{}");
}

TEST_F(MyUserTherapyTest, DiaryRoundTrip) {
    MyTherapyDiary diary;
    // Four elements, two days by two timings, each 250 ms past midnight UTC.
    for (int day = 22; day <= 23; ++day)
        for (int index = 0; index < 2; ++index) {
            MyTherapyDiaryElement element;
            element.elementID = "th_1_2021_03_" + std::to_string(day) + "_" + std::to_string(index);
            element.timing = index == 0 ? "11:00" : "12:00";
            element.timingDate = utcTime(2021, 3, day) + std::chrono::milliseconds(250);
            element.index = MyNumber(index);
            element.status = (day == 22 && index == 1) ? "ENABLED" : "DISABLED";
            diary.elements.push_back(element);
        }
    using Entry = std::tuple<std::string, std::string, std::int64_t, std::int64_t, std::string>;
    // Compared as sets so the order of read elements is not checked, and dates are floored to
    // seconds on both sides so the check holds whether or not the 250 ms survive the text.
    auto entries = [](const MyTherapyDiary& d) {
        std::set<Entry> set;
        for (const auto& e : d.elements)
            set.emplace(*e.elementID, *e.timing,
                        millisecondsOf(std::chrono::floor<std::chrono::seconds>(*e.timingDate)),
                        e.index->intValue(), *e.status);
        return set;
    };
    MyTherapyDiary read;
    read.setFromJson(diary.getJson());
    ASSERT_EQ(read.elements.size(), 4u);
    EXPECT_EQ(entries(read), entries(diary));
}

TEST_F(MyUserTherapyTest, SaveOnDbCopiesEveryFieldAndMakesNoDuplicates) {
    const std::string id = uniqueId("th");
    const std::string user = uniqueId("user");
    MyUserTherapy therapy;
    therapy.setFromDictionary(therapyMap(id));
    // Saved twice: the second save must update the same entity, in memory and on file.
    therapy.saveOnDB(user);
    therapy.saveOnDB(user);
    EXPECT_EQ(countEntities("MyTherapies", "entityID", id), 1u);
    EXPECT_EQ(countEntities("MyTherapies", "entityID", id, /*fromFile=*/true), 1u);

    const auto entity = MyCoreDataManager::instance().fetch<MyTherapies>(id);
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->userID(), user);
    EXPECT_EQ(entity->therapyID(), id);
    MyUserTherapy copy;
    copy.setFromTherapy(*entity);
    // A therapy read back from the entity must write the same map as the one saved.
    EXPECT_EQ(copy.getDictionary(), therapy.getDictionary());

    // Absent values overwrite what the entity held.
    MyJson partial = therapyMap(id);
    partial.erase("endDate");
    partial.erase("timesDaily");
    // endDate and timesDaily are removed and saved again, so they must be cleared on the entity
    // while productID, still present, stays.
    therapy.setFromDictionary(partial);
    therapy.saveOnDB(user);
    EXPECT_EQ(entity->endDate(), std::nullopt);
    EXPECT_EQ(entity->timesDaily(), std::nullopt);
    EXPECT_EQ(entity->productID(), "PROD_01");
}

TEST_F(MyUserTherapyTest, TherapyWithoutIdIsNotSaved) {
    const std::string user = uniqueId("user");
    MyUserTherapies therapies;
    // One therapy has no therapyID and one an empty one; both are still read as elements.
    therapies.setFromDictionary({{"a", {{"productID", "PROD_01"}}}, {"b", {{"therapyID", ""}}}});
    ASSERT_EQ(therapies.elements.size(), 2u);
    therapies.saveOnDB(user);
    therapies.saveOnDB(user);
    // Neither is stored, even after two saves.
    EXPECT_EQ(countEntities("MyTherapies", "userID", user), 0u);
}

}  // namespace
}  // namespace curavia
