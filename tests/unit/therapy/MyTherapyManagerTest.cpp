/*
 * Exercises MyTherapyManager on MyTherapies records. It covers the diary the manager builds (one
 * element per intake per calendar day, with ids made of therapy id, day and index), the figures
 * derived from that diary, how a rebuild keeps earlier marks, and how reminders are scheduled.
 * Each test starts signed in as "uT". makeTherapy writes and saves a record, updateCreateDiary
 * builds and stores its diary, mark edits statuses and stores them through saveTherapy, and
 * createAllReminders schedules notifications that intakeReminders reads back. MyClock::setFixed
 * and MyDevice::setTimeZoneId set the time the engine sees; instants are built with the romeTime
 * and utcTime helpers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "CuraviaAppTest.h"
#include "MyIntakeCases.h"
#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyDevice.h"
#include "core/MyUtils.h"
#include "data/MyDataManager.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"

namespace curavia {
namespace {

using test::romeTime;
using test::utcTime;
using namespace std::chrono_literals;

// 86,400,000 ms steps an instant by exactly 24 hours, which across a change of clock is not one
// calendar day; the daylight-saving tests rely on that difference.
constexpr auto kDay = std::chrono::milliseconds(86'400'000);

// Positional fields for makeTherapy: durationDays and timesDaily become MyNumber values, and
// timings is the comma-separated list of daily times (absent when nullopt). reminders sets the
// daily-reminder switch, status the therapy's own ENABLED/DISABLED state, and userID the owner;
// the defaults give a live therapy of the signed-in user with reminders on.
struct TherapySpec {
    std::string id;
    MyDate start;
    MyDate end;
    long durationDays = 0;
    long timesDaily = 0;
    std::optional<std::string> timings;
    std::string reminders = "ENABLED";
    std::string status = "ENABLED";
    std::string userID = "uT";
};

class MyTherapyManagerTest : public test::CuraviaAppTest {
  protected:
    void SetUp() override {
        CuraviaAppTest::SetUp();
        // Signing in as "uT" makes that the current user, so a therapy whose userID is another
        // user's gets no reminders (see the test with th_other).
        signIn("uT");
    }

    MyTherapyManager& engine() { return MyTherapyManager::instance(); }

    // fetchOrCreate by id returns the existing record when the id was used before, so calling this
    // again overwrites that record rather than adding one. Every field is written and then saved,
    // so the record has no pending changes.
    std::shared_ptr<MyTherapies> makeTherapy(const TherapySpec& spec) {
        auto therapy = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>(spec.id);
        therapy->setTherapyID(spec.id);
        therapy->setUserID(spec.userID);
        therapy->setProductID("p1");
        therapy->setStartDate(spec.start);
        therapy->setEndDate(spec.end);
        therapy->setDurationDays(MyNumber(spec.durationDays));
        therapy->setTimesDaily(MyNumber(spec.timesDaily));
        therapy->setReminderDailyTimings(spec.timings);
        therapy->setReminderDailyEnabled(spec.reminders);
        // With product "p1" this text is what a reminder shows unchanged, as the reminder test
        // expects for a product outside the catalogue.
        therapy->setReminderDailyText("Prendi " + spec.id);
        therapy->setReminderEmptyEnabled("DISABLED");
        therapy->setStatus(spec.status);
        therapy->setDiary("");
        MyCoreDataManager::instance().save();
        return therapy;
    }

    // The therapy of the worked example: created on 10 March 2021 at 15:30 for 7 days at 11:00
    // and 12:00, so it starts at 00:00 UTC of 10 March and ends on 17 March at 15:30.
    std::shared_ptr<MyTherapies> workedExample() {
        // The id depends only on the fixed creation moment, so every call in a test returns the
        // same record.
        return makeTherapy({"th_" + std::to_string(millisecondsOf(romeTime(2021, 3, 10, 15, 30))),
                            utcTime(2021, 3, 10), romeTime(2021, 3, 17, 15, 30), 7, 2, "11:00,12:00"});
    }

    // Reads the diary, finds each (day, index) element through the id the engine derives, and sets
    // its status; ENABLED is what the figure tests count as taken. saveTherapy then stores the
    // edited diary. A missing element fails the assertion, which returns from mark before anything
    // is saved.
    void mark(MyTherapies& therapy, const std::vector<std::pair<MyDate, long>>& intakes,
              const char* status = "ENABLED") {
        MyTherapyDiary diary = engine().getTherapyDiary(therapy);
        for (const auto& [day, index] : intakes) {
            auto* element =
                engine().getDiaryElementByID(engine().getDiaryElementID(therapy, day, index), diary);
            ASSERT_NE(element, nullptr);
            element->status = status;
        }
        engine().saveTherapy(therapy, diary);
    }

    // A map, so comparisons ignore element order and a repeated id keeps its last status; a
    // missing status reads as "<absent>", and each element is assumed to carry an id.
    std::map<std::string, std::string> statusesById(const MyTherapyDiary& diary) {
        std::map<std::string, std::string> statuses;
        for (const auto& element : diary.elements)
            statuses[*element.elementID] = element.status.value_or("<absent>");
        return statuses;
    }

    // Sorted so that expectations do not depend on the order in which reminders were added.
    std::vector<std::string> pendingIdentifiers() {
        std::vector<std::string> ids;
        for (const auto& request : intakeReminders()) ids.push_back(request.identifier);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(MyTherapyManagerTest, WorkedExampleDiaryHoldsEveryIntakeFromTheStartToTheEndDay) {
    const auto therapy = workedExample();
    const MyTherapyDiary diary = engine().updateCreateDiary(*therapy);

    // Seven days from 10 March plus the diary's element day of the 17th give 8 days × 2 intakes =
    // 16 elements, ordered by day and then by index.
    ASSERT_EQ(diary.elements.size(), 16u);
    const std::string id = *therapy->therapyID();
    for (int day = 0; day < 8; ++day) {
        for (int index = 0; index < 2; ++index) {
            const auto& element = diary.elements[static_cast<std::size_t>(day * 2 + index)];
            char dayName[16];
            std::snprintf(dayName, sizeof dayName, "2021_03_%02d", 10 + day);
            EXPECT_EQ(element.elementID, id + "_" + dayName + "_" + std::to_string(index));
            EXPECT_EQ(element.timing, index == 0 ? "11:00" : "12:00");
            // Each element's timingDate is 00:00 UTC of its calendar day, and every element starts
            // DISABLED until marked.
            EXPECT_EQ(element.timingDate, utcTime(2021, 3, 10 + day));
            EXPECT_EQ(element.index, MyNumber(index));
            EXPECT_EQ(element.status, "DISABLED");
        }
    }
    // The stored text is the diary, in the record's own form.
    MyTherapyDiary stored;
    stored.setFromJson(therapy->diary());
    EXPECT_EQ(statusesById(stored), statusesById(diary));
    // The stored JSON writes timingDate as "dd-MM-yyyy HH:mm:ss" in Rome's local time, so 00:00
    // UTC of 10 March appears as 01:00.
    EXPECT_NE(therapy->diary()->find("\"timingDate\":\"10-03-2021 01:00:00\""), std::string::npos);
}

TEST_F(MyTherapyManagerTest, WorkedExampleFiguresThroughTheTherapy) {
    const auto therapy = workedExample();
    engine().updateCreateDiary(*therapy);
    // start is 01:00 in Rome, so 00:30 on 10 March lies before it and is still expected to be day
    // 1. Trace for start + kDay - 1 ms: it is 00:59:59.999 on 11 March in Rome, so day 2, with 10
    // March's two intakes due and both days' four elements up to today.
    const MyDate start = utcTime(2021, 3, 10);
    struct Case {
        const char* when;
        MyDate now;
        long day;
        long due;
        std::size_t upToToday;
        bool ended;
        const char* interval;
    };
    // The therapy's days are 10 to 16 March; the diary's element of the 17th stands for no intake.
    // An intake is due once its time (11:00, 12:00 in Rome) has passed.
    const Case cases[] = {
        // The first chosen day is day 1 from its first minute, also before the stored instant.
        {"10 March 00:30, before the start instant", romeTime(2021, 3, 10, 0, 30), 1, 0, 2, false,
         "10 marzo - 16 marzo"},
        {"the start instant", start, 1, 0, 2, false, "10 marzo - 16 marzo"},
        {"10 March 11:00, the first intake's time", romeTime(2021, 3, 10, 11, 0), 1, 1, 2, false,
         "10 marzo - 16 marzo"},
        {"1 ms before 86,400 s, already 11 March", start + kDay - 1ms, 2, 2, 4, false, "10 marzo - 16 marzo"},
        {"exactly 86,400 s after the start", start + kDay, 2, 2, 4, false, "10 marzo - 16 marzo"},
        {"12 March 09:00", romeTime(2021, 3, 12, 9, 0), 3, 4, 6, false, "10 marzo - 16 marzo"},
        {"12 March 12:00", romeTime(2021, 3, 12, 12, 0), 3, 6, 6, false, "10 marzo - 16 marzo"},
        {"16 March 23:59, the last day", romeTime(2021, 3, 16, 23, 59), 7, 14, 14, false,
         "10 marzo - 16 marzo"},
        {"17 March 12:30, the diary's day past the last", romeTime(2021, 3, 17, 12, 30), 7, 14, 16, true,
         "Conclusa il 16 marzo"},
        {"18 March 00:00", romeTime(2021, 3, 18, 0, 0), 7, 14, 16, true, "Conclusa il 16 marzo"},
        {"1.5 days before the start", start - kDay - kDay / 2, 0, 0, 0, false, "10 marzo - 16 marzo"},
        {"exactly 2 days before the start", start - 2 * kDay, 0, 0, 0, false, "10 marzo - 16 marzo"},
        {"10 days before the start", start - 10 * kDay, 0, 0, 0, false, "10 marzo - 16 marzo"},
    };
    // For each fixed moment the five figures must agree. At 12 March 09:00 it is day 3 and due is
    // 2 days × 2 = 4, because today's 11:00 has not passed, while all 6 elements of days 1 to 3
    // count as up to today. From 17 March the day stays 7, due stops at 14, the element day of the
    // 17th brings the count up to today to 16, and the interval text switches to the end date.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        MyClock::setFixed(c.now);
        EXPECT_EQ(engine().currentDayOfTherapy(*therapy), c.day);
        EXPECT_EQ(engine().totalTimesUpToToday(*therapy), c.due);
        EXPECT_EQ(engine().getAllElementsUpToToday(*therapy).size(), c.upToToday);
        EXPECT_EQ(engine().isTherapyEnded(*therapy), c.ended);
        EXPECT_EQ(engine().getIntervalDaysOfTherapy(*therapy), c.interval);
    }
}

// The expected figures come from test::intakeCases; besides them, each case checks the derived
// values: notTaken is due minus taken, and the percentage is 100 × taken / due, or 0 when nothing
// is due.
TEST_F(MyTherapyManagerTest, FiguresFollowTheCountingRule) {
    int n = 0;
    for (const auto& c : test::intakeCases()) {
        SCOPED_TRACE(c.what);
        // A counter makes each id distinct, so every case seeds a new record instead of
        // overwriting the previous one.
        const auto therapy = test::seedIntakeCase(c, "th_rule" + std::to_string(n++), "uT", "p1");
        const MyTherapyFigures figures = engine().getTherapyFigures(*therapy);
        EXPECT_EQ(figures.due, c.due);
        EXPECT_EQ(figures.taken, c.taken);
        EXPECT_EQ(figures.notTaken, c.due - c.taken);
        EXPECT_EQ(engine().totalTimesUpToToday(*therapy), c.due);
        EXPECT_EQ(engine().totalTimesTakenUpToToday(*therapy), c.taken);
        EXPECT_FLOAT_EQ(figures.percentage, c.due ? 100.0f * float(c.taken) / float(c.due) : 0.0f);
        // Never more due than the therapy's days hold.
        EXPECT_LE(figures.due, 14);
        EXPECT_EQ(figures.firstDay, std::chrono::sys_days{std::chrono::March / 10 / 2021});
        EXPECT_EQ(figures.lastDay, std::chrono::sys_days{std::chrono::March / 16 / 2021});
    }
}

// A one-day therapy is one day everywhere; a longer one has as many days as it was given.
TEST_F(MyTherapyManagerTest, TheLastDayIsTheChosenDayAndTheDaysAfterIt) {
    // All three therapies start on 15 December with one intake at 08:00, and the clock is 20
    // December 09:00 in Rome, after that day's intake.
    MyClock::setFixed(romeTime(2021, 12, 20, 9, 0));
    struct Case {
        long days;
        const char* interval;
        long dayNumber;
    };
    const Case cases[] = {{1, "Conclusa il 15 dicembre", 1},
                          {6, "15 dicembre - 20 dicembre", 6},
                          {25, "15 dicembre - 08 gennaio", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        const auto therapy = makeTherapy({"th_len" + std::to_string(c.days), utcTime(2021, 12, 15),
                                          utcTime(2021, 12, 15) + c.days * kDay, c.days, 1, "08:00"});
        engine().updateCreateDiary(*therapy);
        EXPECT_EQ(engine().getIntervalDaysOfTherapy(*therapy), c.interval);
        EXPECT_EQ(engine().currentDayOfTherapy(*therapy), c.dayNumber);
        // The last day is the first plus days − 1: for 25 days, 15 December + 24 = 8 January,
        // matching the interval text.
        EXPECT_EQ(*engine().lastDayOfTherapy(*therapy) - *engine().firstDayOfTherapy(*therapy),
                  std::chrono::days(c.days - 1));
        // At 20 December 09:00 six 08:00 intakes have passed (15 to 20 December), so due is
        // min(days, 6): 1 for the one-day therapy, 6 for the others.
        EXPECT_EQ(engine().getTherapyFigures(*therapy).due, std::min(c.days, 6L));
    }
}

// With no days left (durationDays 0) nothing is due, yet the start day's intakes are in the diary,
// marked: they count for nothing, so no count exceeds its whole.
TEST_F(MyTherapyManagerTest, FiguresNeverDivideByZeroNorExceedAHundred) {
    const auto therapy = workedExample();
    engine().updateCreateDiary(*therapy);
    mark(*therapy, {{utcTime(2021, 3, 10), 0}, {utcTime(2021, 3, 10), 1}});
    // durationDays drops to 0 without rebuilding the diary, so the two marked elements are still
    // stored; taken must come out 0, not 2, and the percentage must not divide by zero.
    therapy->setDurationDays(MyNumber(0));
    const MyTherapyFigures figures = engine().getTherapyFigures(*therapy);
    EXPECT_EQ(figures.due, 0);
    EXPECT_EQ(figures.taken, 0);
    EXPECT_EQ(figures.percentage, 0.0f);
    EXPECT_EQ(figures.notTaken, 0);

    struct Case {
        long taken, due;
        float percentage;
        long notTaken;
    };
    // Worked pairs: 7 of 10 gives 70% and 3 not taken; 2 of 3 gives about 66.67%. Taken above due
    // is held to 100% and 0 not taken, as in 12 of 10. Due 0 gives 0% and 0 not taken whatever was
    // taken.
    const Case cases[] = {{0, 0, 0, 0},     {5, 0, 0, 0},    {0, 10, 0, 10},
                          {7, 10, 70, 3},   {3, 4, 75, 1},   {2, 3, 2.0f / 3.0f * 100, 1},
                          {12, 10, 100, 0}, {10, 10, 100, 0}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(MyTherapyManager::adherencePercentage(c.taken, c.due), c.percentage)
            << c.taken << "/" << c.due;
        EXPECT_EQ(MyTherapyManager::notTakenCount(c.taken, c.due), c.notTaken) << c.taken << "/" << c.due;
    }
}

// The figures are kept between two screen updates; each change they depend on gives new ones: a
// mark, a change of the intakes and their times, and the day rolling over with the clock.
TEST_F(MyTherapyManagerTest, KeptFiguresFollowMarksTimingsAndTheDay) {
    const auto therapy = workedExample();
    engine().updateCreateDiary(*therapy);
    // Checks day, due, taken and not taken together, so every call goes through getTherapyFigures
    // and its kept copy.
    auto expectFigures = [&](long day, long due, long taken) {
        const MyTherapyFigures figures = engine().getTherapyFigures(*therapy);
        EXPECT_EQ(figures.day, day);
        EXPECT_EQ(figures.due, due);
        EXPECT_EQ(figures.taken, taken);
        EXPECT_EQ(figures.notTaken, due - taken);
    };
    // 12 March 09:00: today's 11:00 and 12:00 are still to come.
    expectFigures(3, 4, 0);
    // A second call with nothing changed must return the same figures from the kept copy.
    expectFigures(3, 4, 0);

    SCOPED_TRACE("a mark");
    // Marking 11 March's 12:00 intake raises taken to 1; due is unchanged because that intake was
    // already due.
    mark(*therapy, {{utcTime(2021, 3, 11), 1}});
    expectFigures(3, 4, 1);

    SCOPED_TRACE("three intakes a day at new times");
    therapy->setTimesDaily(MyNumber(3));
    therapy->setReminderDailyTimings("08:00,12:00,20:00");
    // Three intakes a day: 10 and 11 March give 6, plus 12 March's 08:00, already past at 09:00,
    // for 7 due.
    engine().updateCreateDiary(*therapy);
    expectFigures(3, 7, 1);
    // Taken ahead of its time, 20:00 counts.
    mark(*therapy, {{utcTime(2021, 3, 12), 2}});
    // The 20:00 intake of 12 March, marked before its time, counts toward due as well as taken: 8
    // due, 2 taken.
    expectFigures(3, 8, 2);

    SCOPED_TRACE("the day rolls over");
    MyClock::setFixed(romeTime(2021, 3, 12, 23, 59));
    // At 23:59 the 12:00 and 20:00 intakes have passed as well: 9 due, still day 3.
    expectFigures(3, 9, 2);
    MyClock::setFixed(romeTime(2021, 3, 13, 0, 1));
    // One minute past midnight is day 4, but none of 13 March's intakes has passed yet, so due
    // stays 9.
    expectFigures(4, 9, 2);
}

// The kept figures are those of the object asked about, not only of its id: another object of the
// same therapy (a copy read from the cloud, or from the file again) holding other marks has its own.
TEST_F(MyTherapyManagerTest, KeptFiguresAreOfTheObjectNotOnlyOfTheTherapysId) {
    const auto therapy = workedExample();
    engine().updateCreateDiary(*therapy);
    // The copy is built from the same description and takes each attribute value by index before
    // the marks, so it holds the same therapy id with the unmarked diary.
    MyTherapies copy(therapy->description(), nullptr);
    for (std::size_t i = 0; i < therapy->description().attributes.size(); ++i)
        copy.setValue(i, therapy->value(i));
    mark(*therapy, {{utcTime(2021, 3, 10), 0}, {utcTime(2021, 3, 11), 1}});

    EXPECT_EQ(engine().getTherapyFigures(*therapy).taken, 2);
    EXPECT_EQ(engine().getTherapyFigures(copy).taken, 0);
    // Asking about the original again must still give 2: figures computed for the copy must not
    // have replaced the ones kept for the original.
    EXPECT_EQ(engine().getTherapyFigures(*therapy).taken, 2);
}

TEST_F(MyTherapyManagerTest, EmptyDiariesAndShortTimings) {
    const MyDate start = utcTime(2021, 3, 12);
    struct Case {
        const char* what;
        long durationDays, timesDaily;
        std::optional<std::string> timings;
        std::vector<std::string> elementTimings;
        long day, due;
    };
    const Case cases[] = {
        // No days chosen: the start day is still in the diary, nothing is due.
        {"durationDays 0", 0, 2, "08:00,20:00", {"08:00", "20:00"}, 0, 0},
        {"timesDaily 0, no timings", 3, 0, "", {}, 1, 0},
        // Fewer times than intakes: the intakes without a time are made without one.
        {"timings shorter than timesDaily", 0, 3, "08:00", {"08:00", "", ""}, 0, 0},
        {"timings absent", 0, 1, std::nullopt, {""}, 0, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The end instant is 8 hours past the last chosen day, so with durationDays 0 it still
        // lies on the start day.
        const auto therapy = makeTherapy({"th_e" + std::to_string(n++), start,
                                          start + std::chrono::hours(8) + c.durationDays * kDay,
                                          c.durationDays, c.timesDaily, c.timings});
        const MyTherapyDiary diary = engine().updateCreateDiary(*therapy);
        std::vector<std::string> timings;
        // "<absent>" tells a missing timing apart from an empty one; the cases expect empty
        // strings where the list runs short, and no elements at all when timesDaily is 0.
        for (const auto& element : diary.elements) timings.push_back(element.timing.value_or("<absent>"));
        EXPECT_EQ(timings, c.elementTimings);
        EXPECT_EQ(engine().currentDayOfTherapy(*therapy), c.day);
        EXPECT_EQ(engine().totalTimesUpToToday(*therapy), c.due);
        EXPECT_EQ(engine().totalTimesTakenUpToToday(*therapy), 0);
    }
}

// Counts that came as reals are cut toward zero; absurd ones (damaged data) give bounded answers
// and no overflow.
TEST_F(MyTherapyManagerTest, CountsStoredAsReals) {
    // The therapy spans 1 to 9 March and takes one time, "08:00", whatever the daily count.
    auto therapy = makeTherapy({"th_real", utcTime(2021, 3, 1), utcTime(2021, 3, 9), 0, 0, "08:00"});
    struct Case {
        MyNumber durationDays, timesDaily;
        long day, due;
    };
    // The absurd schedules are refused and the diary of 1 to 3 March (and its day past them) stays:
    // only its intakes count.
    const Case cases[] = {{MyNumber(3.7), MyNumber(2.9), 3, 6},
                          {MyNumber(1e300), MyNumber(1.0), 12, 8},
                          {MyNumber(1e300), MyNumber(1e300), 12, 8},
                          {MyNumber(-1e300), MyNumber(-4), 0, 0}};
    // The cases run in order on one record, so a refused schedule leaves the diary of the case
    // before it. Trace for the first case: 3.7 days → 3 and 2.9 intakes → 2, so the diary holds 1
    // to 3 March plus the 4th, eight elements. At 12 March it is day 3 and 3 × 2 = 6 are due. With
    // 1e300 the day is counted from 1 March (12), and all 8 kept elements are due.
    for (const auto& c : cases) {
        therapy->setDurationDays(c.durationDays);
        therapy->setTimesDaily(c.timesDaily);
        engine().updateCreateDiary(*therapy);
        EXPECT_EQ(engine().currentDayOfTherapy(*therapy), c.day) << c.durationDays.doubleValue();
        EXPECT_EQ(engine().totalTimesUpToToday(*therapy), c.due) << c.timesDaily.doubleValue();
    }
}

// Times are split on commas as written: empty text gives one empty item, a trailing comma an empty
// last item, and an absent value no items.
TEST_F(MyTherapyManagerTest, TimingsAndElementIds) {
    struct TimingCase {
        std::optional<std::string> text;
        std::vector<std::string> items;
    };
    const TimingCase timings[] = {{"08:00,20:00", {"08:00", "20:00"}},
                                  {"11:00", {"11:00"}},
                                  {"", {""}},
                                  {"08:00,", {"08:00", ""}},
                                  {std::nullopt, {}}};
    auto therapy = makeTherapy({"th_1", utcTime(2021, 3, 10), utcTime(2021, 3, 11), 1, 1, ""});
    for (const auto& c : timings) {
        therapy->setReminderDailyTimings(c.text);
        EXPECT_EQ(engine().getAllTherapyTiming(*therapy), c.items) << c.text.value_or("<absent>");
    }

    struct IdCase {
        MyDate date;
        long index;
        const char* id;
    };
    const IdCase ids[] = {
        {romeTime(2021, 3, 10, 0, 0), 0, "th_1_2021_03_10_0"},
        {romeTime(2021, 3, 10, 23, 59), 8, "th_1_2021_03_10_8"},
        {utcTime(2021, 3, 10, 23, 30), 1, "th_1_2021_03_11_1"},     // already 11 March in Rome
        {utcTime(2021, 10, 30, 22, 30), 12, "th_1_2021_10_31_12"},  // summer time, the night of the change
    };
    // The date in an id is the calendar day in Rome, so 23:30 UTC on 10 March is 11 March, and
    // 22:30 UTC on 30 October (summer time, UTC+2) is 00:30 on 31 October. The index is written as
    // given, even past the daily count.
    for (const auto& c : ids) EXPECT_EQ(engine().getDiaryElementID(*therapy, c.date, c.index), c.id);

    // A one-day, one-intake therapy from 10 March gives the 10th and the day past it;
    // getDiaryElementByID returns a pointer into this diary's vector, or null when no element has
    // that id.
    MyTherapyDiary diary = engine().createEmptyDiary(*therapy);
    EXPECT_EQ(engine().getDiaryElementByID("th_1_2021_03_11_0", diary), &diary.elements[1]);
    EXPECT_EQ(engine().getDiaryElementByID("th_1_2021_03_12_0", diary), nullptr);
}

TEST_F(MyTherapyManagerTest, FewerIntakesADayKeepTheMarksOfTheRemainingIndexes) {
    const MyDate start = utcTime(2021, 3, 10);
    auto therapy = makeTherapy({"th_3to2", start, romeTime(2021, 3, 12, 10, 0), 2, 3, "08:00,14:00,20:00"});
    engine().updateCreateDiary(*therapy);
    // The last mark is on index 2 of 11 March, an index the rebuild with two intakes no longer
    // has.
    mark(*therapy, {{start, 0}, {start, 1}, {start, 2}, {start + kDay, 2}});

    therapy->setTimesDaily(MyNumber(2));
    therapy->setReminderDailyTimings("09:00,21:00");
    const MyTherapyDiary diary = engine().updateCreateDiary(*therapy);

    const std::map<std::string, std::string> expected = {
        {"th_3to2_2021_03_10_0", "ENABLED"},  {"th_3to2_2021_03_10_1", "ENABLED"},
        {"th_3to2_2021_03_11_0", "DISABLED"}, {"th_3to2_2021_03_11_1", "DISABLED"},
        {"th_3to2_2021_03_12_0", "DISABLED"}, {"th_3to2_2021_03_12_1", "DISABLED"}};
    // Indexes 0 and 1 of 10 March keep their marks, while both marks on index 2 are dropped with
    // their elements; the diary keeps two days plus the day past.
    EXPECT_EQ(statusesById(diary), expected);
    EXPECT_EQ(diary.elements[1].timing, "21:00");  // a kept mark takes the new time
}

TEST_F(MyTherapyManagerTest, AStartOneDayLaterKeepsTheMarksOfTheDaysStillInRange) {
    const MyDate start = utcTime(2021, 3, 10);
    auto therapy = makeTherapy({"th_move", start, romeTime(2021, 3, 13, 10, 0), 3, 1, "11:00"});
    engine().updateCreateDiary(*therapy);
    // The mark on 13 March falls on the day past the three chosen days.
    mark(*therapy, {{start, 0}, {start + kDay, 0}, {start + 3 * kDay, 0}});

    therapy->setStartDate(start + kDay);
    therapy->setEndDate(romeTime(2021, 3, 14, 10, 0));
    const MyTherapyDiary diary = engine().updateCreateDiary(*therapy);

    const std::map<std::string, std::string> expected = {{"th_move_2021_03_11_0", "ENABLED"},
                                                         {"th_move_2021_03_12_0", "DISABLED"},
                                                         {"th_move_2021_03_13_0", "ENABLED"},
                                                         {"th_move_2021_03_14_0", "DISABLED"}};
    // The diary now spans 11 to 14 March. 10 March's mark is dropped as out of range; the marks of
    // the 11th and the 13th stay, the 13th now being a chosen day.
    EXPECT_EQ(statusesById(diary), expected);
}

// Marks are found by id in a hash map; the result must be the one of the plain scan through the
// old diary in its order (first element with the id), on a diary that holds repeated ids, elements
// of no longer planned days and a mark without an index.
TEST_F(MyTherapyManagerTest, RebuildKeepsTheSameMarksAsAScanOfTheOldDiary) {
    const MyDate start = utcTime(2021, 3, 10);
    auto therapy = makeTherapy({"th_scan", start, romeTime(2021, 3, 12, 10, 0), 2, 2, "08:00,20:00"});
    // Entries a and b share one id with different statuses, c has no index, d lies on a day before
    // the start, e carries index 7 against a daily count of 2, and f is a bare string rather than
    // an element.
    therapy->setDiary(R"({"a":{"elementID":"th_scan_2021_03_10_0","index":0,"status":"ENABLED"},)"
                      R"("b":{"elementID":"th_scan_2021_03_10_0","index":0,"status":"DISABLED"},)"
                      R"("c":{"elementID":"th_scan_2021_03_11_1","status":"ENABLED"},)"
                      R"("d":{"elementID":"th_scan_2021_03_09_0","index":0,"status":"ENABLED"},)"
                      R"("e":{"elementID":"th_scan_2021_03_12_1","index":7,"status":"ENABLED"},)"
                      R"("f":"th_scan_2021_03_12_0"})");

    MyTherapyDiary old;
    old.setFromJson(therapy->diary());
    MyTherapyDiary expected = engine().createEmptyDiary(*therapy);
    // The reference copies index and status from the first old element with the same id, in the
    // order setFromJson yields, and leaves elements without a match as created.
    for (auto& element : expected.elements) {
        for (const auto& previous : old.elements) {
            if (previous.elementID != element.elementID) continue;
            element.index = previous.index;
            element.status = previous.status;
            break;
        }
    }

    const MyTherapyDiary diary = engine().updateCreateDiary(*therapy);
    ASSERT_EQ(diary.elements.size(), expected.elements.size());
    for (std::size_t i = 0; i < diary.elements.size(); ++i) {
        EXPECT_EQ(diary.elements[i].elementID, expected.elements[i].elementID);
        EXPECT_EQ(diary.elements[i].status, expected.elements[i].status) << *diary.elements[i].elementID;
        // Both the presence and the value of the index must agree, so a mark kept from an element
        // without an index, such as c, must stay without one.
        EXPECT_EQ(diary.elements[i].index.has_value(), expected.elements[i].index.has_value());
        if (diary.elements[i].index) {
            EXPECT_EQ(*diary.elements[i].index, *expected.elements[i].index);
        }
    }
}

// Where the clock goes back at midnight, the therapy still has one entry per calendar day, and
// a mark stays on its day.
TEST_F(MyTherapyManagerTest, AClockChangeAtMidnightKeepsOneEntryPerCalendarDay) {
    MyDevice::setTimeZoneId("America/Santiago");  // back from 00:00 to 23:00 on 4 April 2021
    const MyDate start = utcTime(2021, 4, 3);
    auto therapy = makeTherapy({"th_cl", start, start + 2 * kDay, 2, 1, "11:00"});
    therapy->setDiary(R"({"m":{"elementID":"th_cl_2021_04_03_0","index":0,"status":"ENABLED"}})");

    // Two chosen days plus the day past give three elements, one per calendar day 3, 4 and 5
    // April, although the clock repeats an hour at midnight on the 4th.
    const MyTherapyDiary diary = engine().updateCreateDiary(*therapy);
    std::vector<std::string> ids, statuses, days;
    for (const auto& element : diary.elements) {
        ids.push_back(*element.elementID);
        statuses.push_back(*element.status);
        days.push_back(MyUtils::getDateToJson(*element.timingDate));
    }
    EXPECT_EQ(ids,
              (std::vector<std::string>{"th_cl_2021_04_03_0", "th_cl_2021_04_04_0", "th_cl_2021_04_05_0"}));
    EXPECT_EQ(statuses, (std::vector<std::string>{"ENABLED", "DISABLED", "DISABLED"}));
    // West of UTC each day's instant is the step of 86,400 s after the start that lies on it.
    EXPECT_EQ(days, (std::vector<std::string>{"03-04-2021 21:00:00", "04-04-2021 20:00:00",
                                              "05-04-2021 20:00:00"}));
    // The stored diary text must equal the rebuilt diary's JSON, so the rebuild also wrote it to
    // the record.
    EXPECT_EQ(therapy->diary(), diary.getJson());
}

TEST_F(MyTherapyManagerTest, SavingStoresTheDiaryAndSendsTheTherapyToTheCloud) {
    const auto therapy = workedExample();
    const MyTherapyDiary diary = engine().updateCreateDiary(*therapy);
    // updateCreateDiary saves the record, leaving no pending changes, and queues the upload that
    // drainQueues then carries out.
    EXPECT_FALSE(therapy->hasChanges());
    drainQueues();
    const MyJson sent = database->valueAt("prod/users/uT/therapies/" + *therapy->therapyID());
    ASSERT_TRUE(sent.is_object());
    // The cloud copy under prod/users/uT/therapies/<id> holds the diary as the same string as the
    // local record.
    EXPECT_EQ(sent["diary"], *therapy->diary());
    MyTherapyDiary cloudDiary;
    cloudDiary.setFromJson(sent["diary"].get<std::string>());
    EXPECT_EQ(statusesById(cloudDiary), statusesById(diary));
}

TEST_F(MyTherapyManagerTest, DeletingDisablesKeepsTheDiaryAndDropsTheReminders) {
    // th_keep's diary is never built, yet it still gets its two reminders.
    const auto kept = makeTherapy({"th_keep", utcTime(2021, 3, 22), utcTime(2021, 3, 24), 2, 1, "11:00"});
    const auto gone = makeTherapy({"th_gone", utcTime(2021, 3, 22), utcTime(2021, 3, 24), 2, 1, "12:00"});
    engine().updateCreateDiary(*gone);
    mark(*gone, {{utcTime(2021, 3, 22), 0}});
    engine().createAllReminders();
    // Two a therapy, less the intake already marked.
    EXPECT_EQ(intakeReminders().size(), 3u);
    const auto diaryBefore = gone->diary();

    // Deleting only disables: the status becomes DISABLED and is saved and sent, the diary text
    // stays as it was, and only th_gone's reminders are removed.
    engine().deleteTherapy(*gone);
    drainQueues();

    EXPECT_EQ(gone->status(), "DISABLED");
    EXPECT_EQ(gone->diary(), diaryBefore);
    EXPECT_FALSE(gone->hasChanges());
    EXPECT_EQ(pendingIdentifiers(),
              (std::vector<std::string>{"th_keep_22-03-2021_11:00", "th_keep_23-03-2021_11:00"}));
    EXPECT_EQ(database->valueAt("prod/users/uT/therapies/th_gone")["status"], "DISABLED");
}

TEST_F(MyTherapyManagerTest, RemindersTwoMinutesBeforeEveryIntakeOfDaysOneToN) {
    const auto therapy =
        makeTherapy({"th_1616371200000", utcTime(2021, 3, 22), utcTime(2021, 3, 25), 3, 2, "11:00,20:00"});
    engine().createAllReminders();

    const auto requests = intakeReminders();
    // Three days × two times give 6 reminders, ordered by day and then by time, with identifiers
    // of the therapy id plus "_dd-MM-yyyy_HH:mm".
    ASSERT_EQ(requests.size(), 6u);
    const char* stamps[] = {"22-03-2021_11:00", "22-03-2021_20:00", "23-03-2021_11:00",
                            "23-03-2021_20:00", "24-03-2021_11:00", "24-03-2021_20:00"};
    for (std::size_t i = 0; i < 6; ++i) {
        const auto& request = requests[i];
        EXPECT_EQ(request.identifier, std::string("th_1616371200000_") + stamps[i]);
        EXPECT_EQ(request.titleKey, "strlocTherapies_ReminderNotificationTitle");
        // A product the catalogue does not have: the text stored with the therapy, shown unchanged.
        EXPECT_EQ(request.bodyKey, "Prendi th_1616371200000");
        EXPECT_TRUE(request.bodyArguments.empty());
        EXPECT_EQ(request.badge, 1);
        EXPECT_FALSE(request.repeats);
        const MyDateComponents fire = request.trigger;
        // Each trigger is a wall-clock date two minutes before the intake: i / 2 steps the day
        // from 22 March, and odd i gives 19:58 for 20:00, even i 10:58 for 11:00.
        EXPECT_EQ((std::array{fire.year, fire.month, fire.day, fire.hour, fire.minute}),
                  (std::array{2021, 3, 22 + static_cast<int>(i / 2), i % 2 ? 19 : 10, 58}));
    }
}

// The texts are keys with the product and the intake time as arguments, so each reminder is
// written in the language of the device that shows it, not of the one that made the therapy.
TEST_F(MyTherapyManagerTest, ReminderOfACatalogueProductCarriesItsNameAndTimeForTheTranslation) {
    // Loading the catalogue makes the first product's id known, so the reminder carries a body key
    // with the product name and the time as arguments instead of the stored text.
    MyDataManager::instance().initFromJson();
    ASSERT_FALSE(MyDataManager::instance().getAllProducts().empty());
    const MyProduct& product = MyDataManager::instance().getAllProducts().front();
    const auto therapy =
        makeTherapy({"th_named", utcTime(2021, 3, 22), utcTime(2021, 3, 23), 1, 2, "11:00,20:00"});
    therapy->setProductID(product.details.productID);
    engine().createAllReminders();

    const auto requests = intakeReminders();
    ASSERT_EQ(requests.size(), 2u);
    const char* times[] = {"11:00", "20:00"};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(requests[i].titleKey, "strlocTherapies_ReminderNotificationTitle");
        EXPECT_EQ(requests[i].bodyKey, "strlocTherapies_ReminderNotificationBody");
        EXPECT_EQ(requests[i].bodyArguments,
                  (std::vector<std::string>{*product.details.productName, times[i]}));
    }
}

TEST_F(MyTherapyManagerTest, ASaveAtThreeOnTheFirstDaySchedulesOnlyTheRestOfThatDay) {
    MyClock::setFixed(romeTime(2021, 3, 22, 15, 0));
    makeTherapy({"th_r", utcTime(2021, 3, 22), utcTime(2021, 3, 25), 3, 2, "11:00,20:00"});
    // At 15:00 on 22 March the 11:00 intake is past, so 5 of the 6 reminders remain, the first at
    // 19:58.
    engine().createAllReminders();
    EXPECT_EQ(
        pendingIdentifiers(),
        (std::vector<std::string>{"th_r_22-03-2021_20:00", "th_r_23-03-2021_11:00", "th_r_23-03-2021_20:00",
                                  "th_r_24-03-2021_11:00", "th_r_24-03-2021_20:00"}));
    const auto first = intakeReminders().front();
    EXPECT_EQ(first.trigger.hour, 19);
    EXPECT_EQ(first.trigger.minute, 58);
}

TEST_F(MyTherapyManagerTest, OnlyLiveTherapiesOfTheUserWithRemindersOnAreReminded) {
    const MyDate start = utcTime(2021, 3, 22);
    makeTherapy({"th_a", start, start + 2 * kDay, 2, 1, "11:00"});
    makeTherapy({"th_b", start, start + 2 * kDay, 2, 1, "11:00"});
    // Left out, one for each reason: th_zero has no days, th_off has reminders off, th_deleted has
    // status DISABLED, and th_other belongs to another user.
    makeTherapy({"th_zero", start, start, 0, 1, "11:00"});
    makeTherapy({"th_off", start, start + 2 * kDay, 2, 1, "11:00", "DISABLED"});
    makeTherapy({"th_deleted", start, start + 2 * kDay, 2, 1, "11:00", "ENABLED", "DISABLED"});
    makeTherapy({"th_other", start, start + 2 * kDay, 2, 1, "11:00", "ENABLED", "ENABLED", "uOther"});
    makeTherapy({"th_twice", start, start + 2 * kDay, 2, 2, "11:00,11:00"});  // one identifier per day
    MyNotificationRequest other;
    other.identifier = "someone-else";
    other.titleKey = "t";
    other.bodyKey = "b";
    other.trigger = {2021, 4, 1, 9, 0, 0, 0};
    // A request that is not an intake's must not show up among the intake reminders after the
    // rebuild.
    notifications->add(other, nullptr);

    engine().createAllReminders();
    EXPECT_EQ(pendingIdentifiers(),
              (std::vector<std::string>{"th_a_22-03-2021_11:00", "th_a_23-03-2021_11:00",
                                        "th_b_22-03-2021_11:00", "th_b_23-03-2021_11:00",
                                        "th_twice_22-03-2021_11:00", "th_twice_23-03-2021_11:00"}));
    // Delivered notifications are cleared exactly once per rebuild.
    EXPECT_EQ(notifications->removeAllDeliveredCalls, 1);
}

// A time that gives no intake moment is left out; the rest of that therapy and the other
// therapies are reminded all the same.
TEST_F(MyTherapyManagerTest, TimesWithoutAnIntakeMomentAreSkippedAndTheRebuildGoesOn) {
    const MyDate start = utcTime(2021, 3, 22);
    makeTherapy({"th_1", start, start + kDay, 1, 2, "25:99,11:00"});
    makeTherapy({"th_2", start, start + kDay, 1, 1, ""});
    makeTherapy({"th_3", start, start + kDay, 1, 4, "9:00,ab:cd,24:00,12:00"});
    makeTherapy({"th_4", start, start + kDay, 1, 1, std::nullopt});
    makeTherapy({"th_5", start, start + kDay, 1, 1, "20:00"});
    engine().createAllReminders();
    // "25:99", "ab:cd" and "24:00" give no reminder, and neither does "9:00", which lacks the
    // leading zero. Empty or absent timings give none either. The valid times still scheduled are
    // th_1's 11:00 at index 1 and th_3's 12:00.
    EXPECT_EQ(pendingIdentifiers(),
              (std::vector<std::string>{"th_1_22-03-2021_11:00", "th_3_22-03-2021_12:00",
                                        "th_5_22-03-2021_20:00"}));
}

// Therapy days are calendar days, so across a change of clock they keep one calendar day each;
// reminders stay at the intake's wall-clock time; a time the day does not have gets none.
TEST_F(MyTherapyManagerTest, DaylightSavingWeeks) {
    struct Case {
        const char* what;
        MyDate start;
        std::vector<std::string> dayTexts;
        std::vector<std::string> reminderDays;
    };
    const Case cases[] = {
        {"last Sunday of March",
         utcTime(2021, 3, 26),
         {"26-03-2021 01:00:00", "27-03-2021 01:00:00", "28-03-2021 01:00:00", "29-03-2021 02:00:00",
          "30-03-2021 02:00:00"},
         {"26-03-2021", "27-03-2021", "28-03-2021", "29-03-2021"}},
        {"last Sunday of October",
         utcTime(2021, 10, 29),
         {"29-10-2021 02:00:00", "30-10-2021 02:00:00", "31-10-2021 02:00:00", "01-11-2021 01:00:00",
          "02-11-2021 01:00:00"},
         {"29-10-2021", "30-10-2021", "31-10-2021", "01-11-2021"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Pending requests are cleared so that each case sees only its own reminders.
        notifications->removeAllPendingRequests();
        const std::string id = "th_dst" + std::to_string(n++);
        auto therapy = makeTherapy({id, c.start, c.start + 4 * kDay, 4, 1, "11:00"});
        const MyTherapyDiary diary = engine().updateCreateDiary(*therapy);

        std::vector<std::string> dayTexts, ids;
        for (const auto& element : diary.elements) {
            dayTexts.push_back(MyUtils::getDateToJson(*element.timingDate));
            ids.push_back(*element.elementID);
        }
        // Four days plus the day past give 5 elements. The stored hour moves from 01:00 to 02:00
        // after 28 March and back after 31 October, because each day's instant is written in
        // Rome's local time.
        EXPECT_EQ(dayTexts, c.dayTexts);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const std::string& t = c.dayTexts[i];
            // The id's date is rebuilt from the day text: year at offset 6, month at 3, day at 0.
            EXPECT_EQ(ids[i], id + "_" + t.substr(6, 4) + "_" + t.substr(3, 2) + "_" + t.substr(0, 2) + "_0");
        }

        engine().createAllReminders();
        std::vector<std::string> expected;
        for (const auto& day : c.reminderDays) expected.push_back(id + "_" + day + "_11:00");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(pendingIdentifiers(), expected);
        for (const auto& request : intakeReminders()) {
            // Reminders keep the intake's wall-clock time, 11:00 minus two minutes, on both sides
            // of the change.
            EXPECT_EQ(request.trigger.hour, 10);
            EXPECT_EQ(request.trigger.minute, 58);
        }
        // Disabled so that the next rebuild of reminders leaves this therapy out; both cases end
        // disabled, so only th_gap is reminded below.
        therapy->setStatus("DISABLED");
    }

    // 02:30 does not exist on 28 March in Rome: that day gets no 02:30 reminder.
    makeTherapy({"th_gap", utcTime(2021, 3, 27), utcTime(2021, 3, 29), 2, 1, "02:30"});
    engine().createAllReminders();
    EXPECT_EQ(pendingIdentifiers(), (std::vector<std::string>{"th_gap_27-03-2021_02:30"}));

    // The day number counts calendar days: early on 1 November, after the longer night, it is the
    // fourth day, whose intake is up to today.
    MyClock::setFixed(romeTime(2021, 11, 1, 0, 30));
    // The October therapy is read back by id; from 29 October, 1 November is calendar day 4 and
    // its 00:30 lies after the longer night, with one element for each of the four days up to
    // today.
    auto autumn = MyCoreDataManager::instance().fetch<MyTherapies>("th_dst1");
    EXPECT_EQ(engine().currentDayOfTherapy(*autumn), 4);
    EXPECT_EQ(engine().getAllElementsUpToToday(*autumn).size(), 4u);
}

// The formatters are made once per pattern: rebuilding again makes none.
TEST_F(MyTherapyManagerTest, RebuildsUseCachedFormatters) {
    const MyDate start = utcTime(2021, 3, 22);
    for (int i = 0; i < 3; ++i)
        makeTherapy({"th_f" + std::to_string(i), start, start + 30 * kDay, 30, 3, "08:00,14:00,20:00"});
    engine().createAllReminders();
    for (const auto& therapy : MyDataManager::instance().allTherapies()) engine().updateCreateDiary(*therapy);
    // The count is taken after one full pass, so the second pass must make no new formatter.
    const long before = MyDateFormatter::formattersCreated();
    engine().createAllReminders();
    for (const auto& therapy : MyDataManager::instance().allTherapies()) engine().updateCreateDiary(*therapy);
    EXPECT_EQ(MyDateFormatter::formattersCreated(), before);
    // 3 therapies × 30 days × 3 times = 270 reminders, all ahead of the fixed clock.
    EXPECT_EQ(intakeReminders().size(), 270u);
}

// Damaged data cannot make the engine build an endless schedule: it is refused, the stored diary
// stays as it was and the other therapies are still reminded.
TEST_F(MyTherapyManagerTest, AnEndlessScheduleIsRefused) {
    const MyDate start = utcTime(2021, 3, 22);
    // 10,000,000 days of one intake exceed the bound the engine accepts, so this schedule is
    // refused.
    auto therapy = makeTherapy({"th_far", start, start + 10'000'000 * kDay, 10'000'000, 1, "11:00"});
    const std::string stored = R"({"x":{"elementID":"th_far_2021_03_22_0","status":"ENABLED"}})";
    therapy->setDiary(stored);
    makeTherapy({"th_near", start, start + kDay, 1, 1, "11:00"});

    // createEmptyDiary gives no elements for the refused schedule, while updateCreateDiary returns
    // the stored one-element diary and leaves its text unchanged.
    EXPECT_TRUE(engine().createEmptyDiary(*therapy).elements.empty());
    EXPECT_EQ(engine().updateCreateDiary(*therapy).elements.size(), 1u);
    EXPECT_EQ(therapy->diary(), stored);
    engine().createAllReminders();
    EXPECT_EQ(pendingIdentifiers(), (std::vector<std::string>{"th_near_22-03-2021_11:00"}));
    // The refusal is logged with the therapy id, and only th_near is reminded.
    EXPECT_TRUE(logged("Error: the schedule of therapy th_far holds more than"));
}

}  // namespace
}  // namespace curavia
