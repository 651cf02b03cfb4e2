#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "CuraviaAppTest.h"
#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyDevice.h"
#include "core/MyUtils.h"
#include "records/MyUserTherapy.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"

namespace curavia {
namespace {

using test::utcTime;

// A therapy's days are the calendar days the patient chose, whatever the device's zone: zones
// east and west of UTC, and either side of the date line.
class MyTherapyZonesTest : public test::CuraviaAppTest {
  protected:
    void SetUp() override {
        CuraviaAppTest::SetUp();
        signIn("uT");
    }

    MyTherapyManager& engine() { return MyTherapyManager::instance(); }

    // Wall-clock time in the device's zone.
    static MyDate local(int month, int day, int hour, int minute = 0) {
        return MyDateFormatter::date({2021, month, day, hour, minute, 0, 0});
    }

    // What the creator saves for a therapy chosen from 10 March 2021 at 15:30 on this device, for
    // 7 days at 08:00 and 20:00: the start at 00:00 UTC of 10 March, the end 7 days after the
    // moment chosen.
    std::shared_ptr<MyTherapies> chosenFromTenthOfMarch(const std::string& id) {
        auto therapy = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>(id);
        therapy->setTherapyID(id);
        therapy->setUserID("uT");
        therapy->setProductID("p1");
        therapy->setStartDate(utcTime(2021, 3, 10));
        therapy->setEndDate(local(3, 17, 15, 30));
        therapy->setDurationDays(MyNumber(7));
        therapy->setTimesDaily(MyNumber(2));
        therapy->setReminderDailyTimings("08:00,20:00");
        therapy->setReminderDailyEnabled("ENABLED");
        therapy->setReminderDailyText("Prendi");
        therapy->setReminderEmptyEnabled("DISABLED");
        therapy->setStatus("ENABLED");
        therapy->setDiary("");
        MyCoreDataManager::instance().save();
        return therapy;
    }

    // The status of intake `index` of the therapy's day `day` (1 = the start day), found as the
    // therapy info screen finds it.
    std::string statusOf(const MyTherapies& therapy, const MyTherapyDiary& diary, long day, long index) {
        const auto date = engine().getDateOfTherapyDay(therapy, day - 1);
        if (!date) return "<no day>";
        const auto* element =
            engine().getDiaryElementByID(engine().getDiaryElementID(therapy, *date, index), diary);
        return element ? element->status.value_or("<absent>") : "<missing>";
    }
};

const char* const kZones[] = {"Europe/Rome", "America/New_York", "Pacific/Honolulu", "Pacific/Auckland"};

TEST_F(MyTherapyZonesTest, TheDiaryHoldsTheChosenDaysInEveryZone) {
    for (const char* zone : kZones) {
        SCOPED_TRACE(zone);
        MyDevice::setTimeZoneId(zone);
        MyClock::setFixed(local(3, 10, 15, 30));
        const auto therapy = chosenFromTenthOfMarch(std::string("th_d_") + zone);
        const MyTherapyDiary diary = engine().updateCreateDiary(*therapy);

        // The seven chosen days and the end day after them, two intakes each.
        ASSERT_EQ(diary.elements.size(), 16u);
        for (std::size_t i = 0; i < diary.elements.size(); ++i) {
            const auto& element = diary.elements[i];
            const int day = 10 + static_cast<int>(i / 2);
            char name[32];
            std::snprintf(name, sizeof name, "2021_03_%02d", day);
            EXPECT_EQ(element.elementID, *therapy->therapyID() + "_" + name + "_" + std::to_string(i % 2));
            ASSERT_TRUE(element.timingDate);
            // Its JSON text, which is what other devices read, names the same day.
            char text[32];
            std::snprintf(text, sizeof text, "%02d-03-2021", day);
            EXPECT_EQ(MyUtils::getDateToJson(*element.timingDate).substr(0, 10), text);
        }
        for (long k = 0; k < 8; ++k) {
            const auto date = engine().getDateOfTherapyDay(*therapy, k);
            ASSERT_TRUE(date);
            EXPECT_EQ(MyDateFormatter::components(*date).day, 10 + k);
        }
    }
}

TEST_F(MyTherapyZonesTest, DayNumberDueCountsAndEndFollowTheChosenDays) {
    struct Moment {
        int month, day, hour, minute;
        long dayNumber, due, upToToday;
        bool ended;
    };
    // The days are 10 to 16 March; an intake (08:00, 20:00 local) is due once its time has passed.
    const Moment moments[] = {
        {3, 9, 23, 30, 0, 0, 0, false},    // the evening before the first day
        {3, 10, 0, 30, 1, 0, 2, false},    // the first day, just after midnight
        {3, 10, 8, 0, 1, 1, 2, false},     // the first day, the first intake's time
        {3, 10, 23, 59, 1, 2, 2, false},   // the first day, just before midnight
        {3, 12, 9, 0, 3, 5, 6, false},     // the third day, after its first intake
        {3, 16, 22, 0, 7, 14, 14, false},  // the last chosen day
        {3, 17, 0, 0, 7, 14, 16, true},    // the diary's day past the last: no intake, ended
        {3, 18, 0, 0, 7, 14, 16, true},
    };
    for (const char* zone : kZones) {
        MyDevice::setTimeZoneId(zone);
        MyClock::setFixed(local(3, 10, 15, 30));
        const auto therapy = chosenFromTenthOfMarch(std::string("th_n_") + zone);
        engine().updateCreateDiary(*therapy);
        for (const auto& m : moments) {
            SCOPED_TRACE(std::string(zone) + " " + std::to_string(m.day) + "/" + std::to_string(m.month) +
                         " " + std::to_string(m.hour) + ":" + std::to_string(m.minute));
            MyClock::setFixed(local(m.month, m.day, m.hour, m.minute));
            EXPECT_EQ(engine().currentDayOfTherapy(*therapy), m.dayNumber);
            EXPECT_EQ(engine().totalTimesUpToToday(*therapy), m.due);
            EXPECT_EQ(engine().getAllElementsUpToToday(*therapy).size(), m.upToToday);
            EXPECT_EQ(engine().isTherapyEnded(*therapy), m.ended);
            EXPECT_EQ(engine().getIntervalDaysOfTherapy(*therapy),
                      m.ended ? "Conclusa il 16 marzo" : "10 marzo - 16 marzo");
        }
    }
}

TEST_F(MyTherapyZonesTest, RemindersAtTheIntakeTimesOfTheChosenDays) {
    for (const char* zone : kZones) {
        SCOPED_TRACE(zone);
        MyDevice::setTimeZoneId(zone);
        notifications->removeAllPendingRequests();
        MyClock::setFixed(local(3, 10, 15, 30));
        const auto therapy = chosenFromTenthOfMarch(std::string("th_r_") + zone);
        MyClock::setFixed(local(3, 9, 12, 0));
        engine().createAllReminders();

        std::map<std::string, MyDateComponents> fired;
        for (const auto& request : intakeReminders())
            if (request.identifier.starts_with(*therapy->therapyID()))
                fired[request.identifier] = request.trigger;
        ASSERT_EQ(fired.size(), 14u);
        for (int day = 10; day <= 16; ++day) {
            for (const int hour : {8, 20}) {
                char stamp[48];
                std::snprintf(stamp, sizeof stamp, "_%02d-03-2021_%02d:00", day, hour);
                const auto found = fired.find(*therapy->therapyID() + stamp);
                ASSERT_NE(found, fired.end()) << stamp;
                EXPECT_EQ((std::array{found->second.year, found->second.month, found->second.day,
                                      found->second.hour, found->second.minute}),
                          (std::array{2021, 3, day, hour - 1, 58}))
                    << stamp;
            }
        }
        therapy->setStatus("DISABLED");
        MyCoreDataManager::instance().save();
    }
}

// A diary built in Rome and opened in New York, both when the device travels with its store and
// when the therapy comes back from the cloud copy: the same days, the same marks.
TEST_F(MyTherapyZonesTest, ADiaryCarriedFromRomeToNewYorkKeepsItsDaysAndMarks) {
    MyClock::setFixed(local(3, 10, 15, 30));
    const auto therapy = chosenFromTenthOfMarch("th_carried");
    MyTherapyDiary diary = engine().updateCreateDiary(*therapy);
    engine().getDiaryElementByID("th_carried_2021_03_10_0", diary)->status = "ENABLED";
    engine().getDiaryElementByID("th_carried_2021_03_11_1", diary)->status = "ENABLED";
    engine().saveTherapy(*therapy, diary);
    MyUserTherapy cloudCopy;
    cloudCopy.setFromTherapy(*therapy);
    const std::string cloudText = cloudCopy.getJson();
    std::map<std::string, std::string> romeStatuses;
    for (const auto& element : diary.elements) romeStatuses[*element.elementID] = *element.status;

    auto expectRomeDays = [&](const char* how) {
        SCOPED_TRACE(how);
        MyClock::setFixed(local(3, 12, 9, 0));
        const MyTherapyDiary read = engine().getTherapyDiary(*therapy);
        EXPECT_EQ(statusOf(*therapy, read, 1, 0), "ENABLED");
        EXPECT_EQ(statusOf(*therapy, read, 1, 1), "DISABLED");
        EXPECT_EQ(statusOf(*therapy, read, 2, 0), "DISABLED");
        EXPECT_EQ(statusOf(*therapy, read, 2, 1), "ENABLED");
        EXPECT_EQ(statusOf(*therapy, read, 3, 0), "DISABLED");
        const MyTherapyFigures figures = engine().getTherapyFigures(*therapy);
        EXPECT_EQ(figures.day, 3);
        EXPECT_EQ(figures.due, 5);  // at 09:00, today's 20:00 is still to come
        EXPECT_EQ(figures.taken, 2);

        // Rebuilt there, the diary keeps Rome's ids and marks.
        std::map<std::string, std::string> statuses;
        for (const auto& element : engine().updateCreateDiary(*therapy).elements)
            statuses[*element.elementID] = *element.status;
        EXPECT_EQ(statuses, romeStatuses);
    };

    MyDevice::setTimeZoneId("America/New_York");
    expectRomeDays("the device moved with its store");

    MyUserTherapy fromCloud;
    fromCloud.setFromJson(cloudText);
    fromCloud.saveOnDB(std::string("uT"));
    expectRomeDays("the cloud copy read in New York");
}

// The same account opened on devices in five zones: a therapy chosen from 15 December 2026 and
// written to the cloud in one zone has the same days, marks and reminders when read in any other,
// and a re-save there changes nothing the writer reads back.
TEST_F(MyTherapyZonesTest, ACloudCopyWrittenInOneZoneKeepsItsDaysInEveryOther) {
    const char* const zones[] = {"Europe/Rome", "Europe/Athens", "Pacific/Auckland", "America/New_York",
                                 "Pacific/Honolulu"};
    const auto wall = [](int day, int hour) { return MyDateFormatter::date({2026, 12, day, hour, 0, 0, 0}); };
    const MyDate chosen = utcTime(2026, 12, 15);

    for (const char* writer : zones) {
        MyDevice::setTimeZoneId(writer);
        MyClock::setFixed(wall(15, 10));
        const std::string id = std::string("th_z_") + writer;
        auto written = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>(id);
        written->setTherapyID(id);
        written->setUserID("uT");
        written->setProductID("p1");
        written->setStartDate(chosen);
        written->setEndDate(wall(22, 10));
        written->setDurationDays(MyNumber(7));
        written->setTimesDaily(MyNumber(2));
        written->setReminderDailyTimings("08:00,20:00");
        written->setReminderDailyEnabled("ENABLED");
        written->setReminderDailyText("Prendi");
        written->setStatus("ENABLED");
        written->setDiary("");
        MyTherapyDiary diary = engine().updateCreateDiary(*written);
        engine().getDiaryElementByID(id + "_2026_12_15_0", diary)->status = "ENABLED";
        engine().saveTherapy(*written, diary);
        std::map<std::string, std::pair<std::string, std::string>> writerDiary;
        for (const auto& element : diary.elements)
            writerDiary[*element.elementID] = {*element.timing, *element.status};
        MyUserTherapy record;
        record.setFromTherapy(*written);
        const std::string cloudText = record.getJson();
        const MyJson cloud = MyJson::parse(cloudText);
        EXPECT_EQ(cloud.value("startDateUTC", ""), "2026-12-15T00:00:00Z") << writer;

        for (const char* reader : zones) {
            if (std::string_view(reader) == writer) continue;
            SCOPED_TRACE(std::string("written in ") + writer + ", read in " + reader);
            MyDevice::setTimeZoneId(reader);
            MyClock::setFixed(wall(15, 21));
            MyUserTherapy read;
            read.setFromJson(cloudText);
            read.saveOnDB(std::string("uT"));
            const auto therapy = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>(id);
            EXPECT_EQ(therapy->startDate(), chosen);
            EXPECT_EQ(engine().getIntervalDaysOfTherapy(*therapy), "15 dicembre - 21 dicembre");
            const MyTherapyFigures figures = engine().getTherapyFigures(*therapy);
            EXPECT_EQ(figures.day, 1);
            EXPECT_EQ(figures.due, 2);
            EXPECT_EQ(figures.taken, 1);

            // The diary's ids, times and marks, and each intake's day on this device.
            std::map<std::string, std::pair<std::string, std::string>> readerDiary;
            for (const auto& element : engine().getTherapyDiary(*therapy).elements) {
                readerDiary[*element.elementID] = {*element.timing, *element.status};
                ASSERT_TRUE(element.timingDate);
                const std::chrono::year_month_day day{localDay(*element.timingDate)};
                char named[16];
                std::snprintf(named, sizeof named, "%04d_%02u_%02u", static_cast<int>(day.year()),
                              static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
                EXPECT_NE(element.elementID->find(named), std::string::npos) << *element.elementID;
            }
            EXPECT_EQ(readerDiary, writerDiary);
            EXPECT_EQ(engine().updateCreateDiary(*therapy).elements.size(), writerDiary.size());

            // Reminders on the chosen days at the chosen times of this device.
            notifications->removeAllPendingRequests();
            MyClock::setFixed(wall(14, 12));
            engine().createAllReminders();
            std::set<std::string> reminders;
            for (const auto& request : intakeReminders())
                if (request.identifier.starts_with(id))
                    reminders.insert(request.identifier.substr(id.size()));
            // The intake marked taken has none.
            EXPECT_EQ(reminders.size(), 13u);
            EXPECT_FALSE(reminders.contains("_15-12-2026_08:00"));
            EXPECT_TRUE(reminders.contains("_15-12-2026_20:00"));
            EXPECT_TRUE(reminders.contains("_21-12-2026_20:00"));
            EXPECT_FALSE(reminders.contains("_14-12-2026_20:00"));

            // Saved again here without a change, it reads the same where it was written.
            MyUserTherapy resaved;
            resaved.setFromTherapy(*therapy);
            const std::string resavedText = resaved.getJson();
            MyDevice::setTimeZoneId(writer);
            MyUserTherapy back;
            back.setFromJson(resavedText);
            EXPECT_EQ(back.startDate, chosen);
            EXPECT_EQ(back.endDate, wall(22, 10));
            MyTherapyDiary backDiary;
            backDiary.setFromJson(back.diary);
            ASSERT_EQ(backDiary.elements.size(), diary.elements.size());
            for (std::size_t i = 0; i < diary.elements.size(); ++i) {
                EXPECT_EQ(backDiary.elements[i].elementID, diary.elements[i].elementID);
                EXPECT_EQ(backDiary.elements[i].status, diary.elements[i].status);
                EXPECT_EQ(localDay(*backDiary.elements[i].timingDate),
                          localDay(*diary.elements[i].timingDate));
            }
        }
        MyDevice::setTimeZoneId(writer);
        written->setStatus("DISABLED");
        MyCoreDataManager::instance().save();
    }
}

// A cloud copy from before the dates carried their instant is read as it always was, in the reader's
// zone; and a text changed by such a writer after the instant was written wins over the stale instant.
TEST_F(MyTherapyZonesTest, DateTextsWithoutTheirInstantAreReadAsBefore) {
    MyDevice::setTimeZoneId("Europe/Rome");
    const char* const oldRecord =
        R"({"therapyID":"th_old","startDate":"15-12-2026 01:00:00","endDate":"22-12-2026 10:00:00",)"
        R"("durationDays":7,"timesDaily":1,"status":"ENABLED",)"
        R"("diary":"{\"th_old_2026_12_15_0\":{\"elementID\":\"th_old_2026_12_15_0\",\"timing\":\"08:00\",)"
        R"(\"timingDate\":\"15-12-2026 01:00:00\",\"status\":\"ENABLED\",\"index\":0}}"})";
    for (const char* zone : {"Europe/Rome", "Europe/Athens", "America/New_York"}) {
        SCOPED_TRACE(zone);
        MyDevice::setTimeZoneId(zone);
        MyUserTherapy read;
        read.setFromJson(std::string(oldRecord));
        EXPECT_EQ(read.startDate, MyDateFormatter::date({2026, 12, 15, 1, 0, 0, 0}));
        EXPECT_EQ(read.endDate, MyDateFormatter::date({2026, 12, 22, 10, 0, 0, 0}));
        MyTherapyDiary diary;
        diary.setFromJson(read.diary);
        ASSERT_EQ(diary.elements.size(), 1u);
        EXPECT_EQ(diary.elements[0].timingDate, MyDateFormatter::date({2026, 12, 15, 1, 0, 0, 0}));
    }

    MyDevice::setTimeZoneId("Europe/Athens");
    const char* const movedByAnOldWriter =
        R"({"startDate":"20-12-2026 02:00:00","startDateUTC":"2026-12-15T00:00:00Z",)"
        R"("endDate":"22-12-2026 12:00:00","endDateUTC":"2026-12-22T09:00:00Z"})";
    MyUserTherapy read;
    read.setFromJson(std::string(movedByAnOldWriter));
    EXPECT_EQ(read.startDate, MyDateFormatter::date({2026, 12, 20, 2, 0, 0, 0}));
    // Within a zone's reach of the instant: the instant.
    EXPECT_EQ(read.endDate, utcTime(2026, 12, 22, 9));
}

}  // namespace
}  // namespace curavia
