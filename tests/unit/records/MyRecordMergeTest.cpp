/*
 * Checks how a record or therapy edited on this device ("mine") is merged with the copy already in
 * the cloud ("theirs"), with both derived from a common base. Plain maps merge three-way, key by
 * key, and the device's value wins where both sides changed the same key. Therapies also merge
 * their diaries intake by intake, following whichever schedule wins. Once copies carry stamps from
 * stampChanges, each field and intake mark takes the value with the newest stamp, whichever side
 * wrote last. The therapy helper builds test therapies, and intakesOf reads back which intakes
 * exist and which are marked.
 */
#include <gtest/gtest.h>

#include <set>

#include "CuraviaTestEnvironment.h"
#include "records/MyRecordMerge.h"
#include "records/MyTherapyDiary.h"

namespace curavia {
namespace {

class MyRecordMergeTest : public test::CuraviaTest {};

// A therapy of `days` days from 1 March 2021 with one intake a day per time of `timings`; the
// intakes named in `taken` ("<day>_<index>") are marked.
MyJson therapy(const std::string& timings, int days, const std::set<std::string>& taken,
               const std::string& status = "ENABLED") {
    std::vector<std::string> times;
    // The loop runs once more after the last comma, so "08:00,20:00" gives two times and "08:00"
    // gives one; for the last piece npos as the length takes the rest of the string.
    for (std::size_t start = 0, comma = 0; comma != std::string::npos; start = comma + 1) {
        comma = timings.find(',', start);
        times.push_back(timings.substr(start, comma == std::string::npos ? comma : comma - start));
    }
    MyTherapyDiary diary;
    for (int day = 1; day <= days; ++day)
        for (std::size_t index = 0; index < times.size(); ++index) {
            const std::string intake = std::to_string(day) + "_" + std::to_string(index);
            MyTherapyDiaryElement element;
            element.elementID = "th_1_2021_03_0" + intake;
            element.timing = times[index];
            element.index = MyNumber(static_cast<long long>(index));
            element.status = taken.count(intake) ? "ENABLED" : "DISABLED";
            diary.elements.push_back(element);
        }
    // timesDaily is the number of times parsed, so it stays in step with reminderDailyTimings.
    return {{"therapyID", "th_1"},
            {"productID", "p1"},
            {"diary", diary.toJsonText()},
            {"durationDays", days},
            {"reminderDailyTimings", timings},
            {"reminderDailyText", "Take it"},
            {"startDate", "01-03-2021 00:00:00"},
            {"status", status},
            {"timesDaily", times.size()}};
}

// The diary's intakes ("<day>_<index>") and which of them are marked.
struct Intakes {
    std::set<std::string> all;
    std::set<std::string> taken;
};
// Strips the fixed id prefix from each element, so "th_1_2021_03_02_1" yields intake "2_1".
Intakes intakesOf(const MyJson& therapy) {
    Intakes intakes;
    const auto diary = MyTherapyDiary::fromJsonText(therapy.at("diary").get<std::string>());
    for (const auto& element : diary.elements) {
        const std::string intake = element.elementID->substr(std::string("th_1_2021_03_0").size());
        intakes.all.insert(intake);
        if (element.status == "ENABLED") intakes.taken.insert(intake);
    }
    return intakes;
}

// A key changed on one side only takes that side's value, a key changed on both sides takes the
// device's value, and nested maps merge the same way. Removing a key counts as a change, so a key
// the device dropped stays dropped while a key the cloud added is kept.
TEST_F(MyRecordMergeTest, MapsMergePerKeyAndTheDevicesChangeWinsWhereBothChangedTheSameValue) {
    const MyJson base = {{"name", "Anna"}, {"city", "Roma"}, {"phone", "1"}, {"prefs", {{"a", 1}, {"b", 1}}}};
    const struct {
        const char* name;
        MyJson mine;
        MyJson theirs;
        MyJson expected;
    } cases[] = {
        {"different keys both kept",
         {{"name", "Anna Maria"}, {"city", "Roma"}, {"phone", "1"}, {"prefs", {{"a", 1}, {"b", 1}}}},
         {{"name", "Anna"}, {"city", "Milano"}, {"phone", "1"}, {"prefs", {{"a", 1}, {"b", 1}}}},
         {{"name", "Anna Maria"}, {"city", "Milano"}, {"phone", "1"}, {"prefs", {{"a", 1}, {"b", 1}}}}},
        {"same key: the device's, written later, wins",
         {{"name", "Anna"}, {"city", "Napoli"}, {"phone", "1"}, {"prefs", {{"a", 1}, {"b", 1}}}},
         {{"name", "Anna"}, {"city", "Milano"}, {"phone", "1"}, {"prefs", {{"a", 1}, {"b", 1}}}},
         {{"name", "Anna"}, {"city", "Napoli"}, {"phone", "1"}, {"prefs", {{"a", 1}, {"b", 1}}}}},
        {"nested maps merge per key",
         {{"name", "Anna"}, {"city", "Roma"}, {"phone", "1"}, {"prefs", {{"a", 2}, {"b", 1}}}},
         {{"name", "Anna"}, {"city", "Roma"}, {"phone", "1"}, {"prefs", {{"a", 1}, {"b", 3}}}},
         {{"name", "Anna"}, {"city", "Roma"}, {"phone", "1"}, {"prefs", {{"a", 2}, {"b", 3}}}}},
        {"a key removed on the device stays removed, one added elsewhere stays",
         {{"name", "Anna"}, {"city", "Roma"}, {"prefs", {{"a", 1}, {"b", 1}}}},
         {{"name", "Anna"},
          {"city", "Roma"},
          {"phone", "1"},
          {"mail", "a@b.it"},
          {"prefs", {{"a", 1}, {"b", 1}}}},
         {{"name", "Anna"}, {"city", "Roma"}, {"mail", "a@b.it"}, {"prefs", {{"a", 1}, {"b", 1}}}}},
        {"keys in another order are the same value",
         {{"prefs", {{"b", 1}, {"a", 1}}}, {"phone", "1"}, {"city", "Roma"}, {"name", "Anna"}},
         {{"name", "Anna"}, {"city", "Torino"}, {"phone", "1"}, {"prefs", {{"a", 1}, {"b", 1}}}},
         {{"name", "Anna"}, {"city", "Torino"}, {"phone", "1"}, {"prefs", {{"a", 1}, {"b", 1}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the last case the device's keys are only reordered, which is no change, so the
        // cloud's city wins.
        EXPECT_TRUE(MyRecordMerge::sameValue(MyRecordMerge::mergeValues(base, c.mine, c.theirs), c.expected))
            << MyRecordMerge::mergeValues(base, c.mine, c.theirs).dump();
    }
}

// With a null base, each key the device has keeps its value and only the keys missing on the
// device come from the cloud.
TEST_F(MyRecordMergeTest, WithoutABaseOrACloudCopyTheDevicesValuesStand) {
    const MyJson mine = {{"name", "Anna"}, {"city", "Roma"}};
    const MyJson theirs = {{"name", "Bea"}, {"mail", "b@c.it"}};
    EXPECT_TRUE(MyRecordMerge::sameValue(MyRecordMerge::mergeValues(nullptr, mine, theirs),
                                         {{"name", "Anna"}, {"city", "Roma"}, {"mail", "b@c.it"}}));
    // With no cloud copy, the device's therapy comes back unchanged.
    EXPECT_EQ(MyRecordMerge::mergeTherapy(therapy("08:00", 2, {}), therapy("08:00", 2, {"1_0"}), nullptr),
              therapy("08:00", 2, {"1_0"}));
}

// The base has three days of 08:00 and 20:00 intakes, with only the first morning intake marked.
TEST_F(MyRecordMergeTest, TherapyMarksAndEditsOfTwoDevicesCombine) {
    const MyJson base = therapy("08:00,20:00", 3, {"1_0"});
    const struct {
        const char* name;
        MyJson mine;
        MyJson theirs;
        std::string timings;  // of the merged therapy
        std::set<std::string> intakes;
        std::set<std::string> taken;
    } cases[] = {
        {"marks of different intakes both survive",
         therapy("08:00,20:00", 3, {"1_0", "2_0"}),
         therapy("08:00,20:00", 3, {"1_0", "3_1"}),
         "08:00,20:00",
         {"1_0", "1_1", "2_0", "2_1", "3_0", "3_1"},
         {"1_0", "2_0", "3_1"}},
        {"an unmark on one device and a mark on the other",
         therapy("08:00,20:00", 3, {}),
         therapy("08:00,20:00", 3, {"1_0", "2_1"}),
         "08:00,20:00",
         {"1_0", "1_1", "2_0", "2_1", "3_0", "3_1"},
         {"2_1"}},
        {"the device edits the times, the cloud has new marks: marks of intakes that still exist stay",
         therapy("09:00", 3, {"1_0"}),
         therapy("08:00,20:00", 3, {"1_0", "2_0", "2_1"}),
         "09:00",
         {"1_0", "2_0", "3_0"},
         {"1_0", "2_0"}},
        {"the cloud's copy was edited, the device marked: the same",
         therapy("08:00,20:00", 3, {"1_0", "3_0", "3_1"}),
         therapy("08:00", 2, {"1_0"}),
         "08:00",
         {"1_0", "2_0"},
         {"1_0"}},
        {"the device unmarks an intake the edited cloud copy kept",
         therapy("08:00,20:00", 3, {}),
         therapy("08:00", 3, {"1_0", "2_0"}),
         "08:00",
         {"1_0", "2_0", "3_0"},
         {"2_0"}},
    };
    // Marks merge per intake against the base. When one side changed the schedule, the intakes
    // follow that schedule and each one that still exists keeps the mark the three-way rule gives
    // it; in the third case the cloud's mark on 2_1 is lost because 20:00 no longer exists.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MyJson merged = MyRecordMerge::mergeTherapy(base, c.mine, c.theirs);
        EXPECT_EQ(merged.at("reminderDailyTimings"), c.timings);
        // timesDaily must follow the merged timings: 2 for two times, 1 for one.
        EXPECT_EQ(merged.at("timesDaily"), c.timings == "08:00,20:00" ? 2 : 1);
        const auto intakes = intakesOf(merged);
        EXPECT_EQ(intakes.all, c.intakes);
        EXPECT_EQ(intakes.taken, c.taken);
        EXPECT_EQ(merged.at("status"), "ENABLED");
    }
}

// A cloud copy whose status is DISABLED (deleted) comes back exactly as it is, whatever the stale
// device copy changed: marks, schedule, or a status left ENABLED.
TEST_F(MyRecordMergeTest, ATherapyDeletedElsewhereStaysDeletedWhateverTheStaleCopyChanged) {
    const MyJson base = therapy("08:00", 3, {"1_0"});
    const MyJson deleted = therapy("08:00", 3, {"1_0"}, "DISABLED");
    for (const MyJson& mine : {therapy("08:00", 3, {"1_0", "2_0"}), therapy("10:00", 2, {}),
                               therapy("08:00", 3, {"1_0"}, "ENABLED")}) {
        EXPECT_EQ(MyRecordMerge::mergeTherapy(base, mine, deleted), deleted);
    }
    // Deleted on this device, marked elsewhere: deleted, the other mark kept.
    const MyJson merged = MyRecordMerge::mergeTherapy(base, therapy("08:00", 3, {"1_0"}, "DISABLED"),
                                                      therapy("08:00", 3, {"1_0", "3_0"}));
    EXPECT_EQ(merged.at("status"), "DISABLED");
    EXPECT_EQ(intakesOf(merged).taken, (std::set<std::string>{"1_0", "3_0"}));
}

// Both sides changed reminderDailyText, so the device's text wins. reminderEmptyEnabled, added
// only in the cloud, and the cloud's mark on 2_0 are still kept.
TEST_F(MyRecordMergeTest, TherapyFieldsChangedOnBothDevicesTakeTheDevicesValue) {
    const MyJson base = therapy("08:00", 2, {});
    MyJson mine = base;
    mine["reminderDailyText"] = "Mine";
    MyJson theirs = therapy("08:00", 2, {"2_0"});
    theirs["reminderDailyText"] = "Theirs";
    theirs["reminderEmptyEnabled"] = "ENABLED";
    const MyJson merged = MyRecordMerge::mergeTherapy(base, mine, theirs);
    EXPECT_EQ(merged.at("reminderDailyText"), "Mine");
    EXPECT_EQ(merged.at("reminderEmptyEnabled"), "ENABLED");
    EXPECT_EQ(intakesOf(merged).taken, std::set<std::string>{"2_0"});
}

// Stamps in the tests' order: later letters are later actions (time "1", "2", ...; device "a" or "b").
std::function<std::string()> at(const std::string& stamp) {
    // The supplier returns the same fixed stamp on every call.
    return [stamp] { return stamp; };
}
MyJson stamped(const MyJson& base, const MyJson& mine, const std::string& stamp, bool isTherapy = true) {
    return MyRecordMerge::stampChanges(base, mine, isTherapy, at(stamp));
}

// From a null base every field is stamped. The schedule fields share one "schedule" stamp, and the
// diary's entry is a comma-separated list with one stamp per intake.
TEST_F(MyRecordMergeTest, OnlyWhatTheActionChangedTakesItsStamp) {
    const MyJson created = stamped(nullptr, therapy("08:00", 2, {}), "1.0.a");
    const auto& first = created.at(MyRecordMerge::kStampsKey);
    EXPECT_EQ(first.at("schedule"), "1.0.a");
    EXPECT_EQ(first.at("status"), "1.0.a");
    EXPECT_EQ(first.at("diary"), "1.0.a,1.0.a");  // each intake's mark, in the diary's order

    MyJson edited = therapy("08:00", 2, {"2_0"});
    edited["reminderDailyText"] = "Dopo cena";
    // Only the changed text and the newly marked second intake get "2.0.a"; the schedule, the
    // status and the first intake keep their "1.0.a".
    const MyJson next = stamped(created, edited, "2.0.a");
    const auto& second = next.at(MyRecordMerge::kStampsKey);
    EXPECT_EQ(second.at("schedule"), "1.0.a");
    EXPECT_EQ(second.at("status"), "1.0.a");
    EXPECT_EQ(second.at("reminderDailyText"), "2.0.a");
    EXPECT_EQ(second.at("diary"), "1.0.a,2.0.a");
    // Nothing changed: no new stamp is even asked for.
    const MyJson same = MyRecordMerge::stampChanges(next, edited, true, [] {
        ADD_FAILURE() << "a stamp was asked for without a change";
        return std::string("9.0.a");
    });
    EXPECT_TRUE(MyRecordMerge::sameValue(same, next));
    // latestStamp returns the newest stamp among all fields and marks, here the one from the
    // second edit.
    EXPECT_EQ(MyRecordMerge::latestStamp(next), "2.0.a");
}

// Stamps compare by time, then by counter, then by device id, so "3.1.a" beats "3.0.a" and, in the
// last case, "2.0.b" beats "2.0.a". In the fourth case the cloud's 4-day schedule at "4.0.a" also
// unmarks 2_0, which beats the base's "1.0.a" mark. The device's "5.0.b" mark on 3_1 survives
// because day 3 still exists.
TEST_F(MyRecordMergeTest, TheNewestActionWinsWhicheverDeviceWritesLast) {
    const MyJson base = stamped(nullptr, therapy("08:00,20:00", 7, {"2_0"}), "1.0.a");
    const struct {
        const char* name;
        MyJson mine;  // sent after theirs reached the cloud
        MyJson theirs;
        int days;
        std::set<std::string> taken;
        const char* status;
    } cases[] = {
        {"days: the device's older edit loses to the cloud's newer one",
         stamped(base, therapy("08:00,20:00", 8, {"2_0"}), "2.0.b"),
         stamped(base, therapy("08:00,20:00", 10, {"2_0"}), "3.0.a"),
         10,
         {"2_0"},
         "ENABLED"},
        {"days: the device's newer edit wins",
         stamped(base, therapy("08:00,20:00", 8, {"2_0"}), "4.0.b"),
         stamped(base, therapy("08:00,20:00", 10, {"2_0"}), "3.0.a"),
         8,
         {"2_0"},
         "ENABLED"},
        {"a mark: an older unmark loses to a newer unmark and mark",
         stamped(base, therapy("08:00,20:00", 7, {}), "2.0.b"),
         stamped(stamped(base, therapy("08:00,20:00", 7, {}), "3.0.a"), therapy("08:00,20:00", 7, {"2_0"}),
                 "3.1.a"),
         7,
         {"2_0"},
         "ENABLED"},
        {"a newer mark of an intake the cloud's older schedule edit kept",
         stamped(base, therapy("08:00,20:00", 7, {"2_0", "3_1"}), "5.0.b"),
         stamped(base, therapy("08:00,20:00", 4, {}), "4.0.a"),
         4,
         {"3_1"},
         "ENABLED"},
        {"a deletion is a field: the newer one stands with the older device's mark",
         stamped(base, therapy("08:00,20:00", 7, {"2_0", "4_0"}), "2.0.b"),
         stamped(base, therapy("08:00,20:00", 7, {"2_0"}, "DISABLED"), "3.0.a"),
         7,
         {"2_0", "4_0"},
         "DISABLED"},
        {"the same time and counter: the device id decides",
         stamped(base, therapy("08:00,20:00", 8, {"2_0"}), "2.0.b"),
         stamped(base, therapy("08:00,20:00", 10, {"2_0"}), "2.0.a"),
         8,
         {"2_0"},
         "ENABLED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MyJson merged = MyRecordMerge::mergeTherapy(base, c.mine, c.theirs);
        EXPECT_EQ(merged.at("durationDays"), c.days);
        // Two intakes a day, so the diary holds 2 × days entries, rebuilt to match the winning
        // duration.
        EXPECT_EQ(intakesOf(merged).all.size(), static_cast<std::size_t>(2 * c.days));
        EXPECT_EQ(intakesOf(merged).taken, c.taken);
        EXPECT_EQ(merged.at("status"), c.status);
        // Merged the other way round (the cloud held the device's copy), the result is the same.
        const MyJson swapped = MyRecordMerge::mergeTherapy(base, c.theirs, c.mine);
        EXPECT_EQ(swapped.at("durationDays"), c.days);
        EXPECT_EQ(intakesOf(swapped).taken, c.taken);
        EXPECT_EQ(swapped.at("status"), c.status);
    }
}

// Fields of a plain record each carry their own stamp, and a removed field is stamped too, so a
// removal can beat an older value. A value from a copy without stamps falls back to the three-way
// rule: it stands where the device only kept the base value, and loses where the device set a new
// one.
TEST_F(MyRecordMergeTest, RecordFieldsMergeByStampAndUnstampedValuesFollowTheThreeWayRule) {
    const MyJson base = stamped(nullptr, {{"name", "Anna"}, {"phone", "1"}}, "1.0.a", false);
    const struct {
        const char* name;
        MyJson mine;
        MyJson theirs;
        MyJson expected;  // without stamps
    } cases[] = {
        {"both changed the name: the newer wins",
         stamped(base, {{"name", "Marta"}, {"phone", "1"}}, "2.0.b", false),
         stamped(base, {{"name", "Giulia"}, {"phone", "1"}}, "3.0.a", false),
         {{"name", "Giulia"}, {"phone", "1"}}},
        {"different fields both stay",
         stamped(base, {{"name", "Marta"}, {"phone", "1"}}, "2.0.b", false),
         stamped(base, {{"name", "Anna"}, {"phone", "2"}}, "3.0.a", false),
         {{"name", "Marta"}, {"phone", "2"}}},
        {"a removal is an action too",
         stamped(base, {{"name", "Anna"}}, "4.0.b", false),
         stamped(base, {{"name", "Anna"}, {"phone", "2"}}, "3.0.a", false),
         {{"name", "Anna"}}},
        {"an unstamped change in the cloud (an older app) stands against a value the device only kept",
         stamped(base, {{"name", "Anna"}, {"phone", "3"}}, "2.0.b", false),
         {{"name", "Bea"}, {"phone", "1"}},
         {{"name", "Bea"}, {"phone", "3"}}},
        {"an unstamped value loses to one the device set",
         stamped(base, {{"name", "Marta"}, {"phone", "1"}}, "2.0.b", false),
         {{"name", "Bea"}, {"phone", "1"}},
         {{"name", "Marta"}, {"phone", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MyJson merged = MyRecordMerge::mergeRecord(base, c.mine, c.theirs);
        // The stamps map is dropped before comparing, so only the field values are checked.
        merged.erase(MyRecordMerge::kStampsKey);
        EXPECT_TRUE(MyRecordMerge::sameValue(merged, c.expected)) << merged.dump();
    }
}

}  // namespace
}  // namespace curavia
