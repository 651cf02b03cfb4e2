#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MyDate.h"
#include "records/MyUserTherapy.h"
#include "store/MyEntities.h"

namespace curavia {

// Title and body of every therapy reminder, translated when it is shown, in the device's language
// then; the body takes the product's name and the intake time.
inline constexpr std::string_view kReminderTitle = "strlocTherapies_ReminderNotificationTitle";
inline constexpr std::string_view kReminderBody = "strlocTherapies_ReminderNotificationBody";
// Minutes between a reminder and its intake.
inline constexpr long kReminderMinutesBefore = 2;

// What the therapy screens show of one therapy, taken from one reading of its diary.
struct MyTherapyFigures {
    long day = 0;          // currentDayOfTherapy
    bool ended = false;    // isTherapyEnded
    long due = 0;          // totalTimesUpToToday
    long taken = 0;        // totalTimesTakenUpToToday
    float percentage = 0;  // adherencePercentage(taken, due)
    long notTaken = 0;     // notTakenCount(taken, due)
};

// The therapy engine: turns a therapy (start, days, intakes per day, intake times) into the diary
// of planned intakes, keeps the taken marks across changes, answers the day number, the end and the
// due and taken counts, deletes therapies and rebuilds the reminders. It holds no state: every
// operation reads the MyTherapies entity it is given, and the diary from the entity's text.
class MyTherapyManager {
  public:
    static MyTherapyManager& instance();

    // The intake times: reminderDailyTimings split at every ","; the empty text gives one empty
    // item, absent timings none.
    std::vector<std::string> getAllTherapyTiming(const MyTherapies& therapy) const;

    // therapyID, the day of `date` as "yyyy_MM_dd" in the device's zone, and the index, joined by "_".
    std::string getDiaryElementID(const MyTherapies& therapy, MyDate date, long index) const;

    // The diary's first element with the id; nullptr when there is none.
    MyTherapyDiaryElement* getDiaryElementByID(const std::string& elementID, MyTherapyDiary& diary) const;
    const MyTherapyDiaryElement* getDiaryElementByID(const std::string& elementID,
                                                     const MyTherapyDiary& diary) const;

    // Every planned intake, not taken: timesDaily elements on each step of 86,400 s from the start
    // up to and including the end date. Nothing is saved.
    MyTherapyDiary createEmptyDiary(const MyTherapies& therapy) const;

    // Rebuilds the diary after a change of the therapy, keeping the mark of every intake whose id
    // still exists, then saves it (saveTherapy). Answers the new diary.
    MyTherapyDiary updateCreateDiary(MyTherapies& therapy);

    // Stores the diary's text in the therapy, saves the store and sends the therapy to the cloud
    // without waiting for the answer.
    void saveTherapy(MyTherapies& therapy, const MyTherapyDiary& diary);

    // The diary the therapy's text holds; empty when the text is empty or not a diary.
    MyTherapyDiary getTherapyDiary(const MyTherapies& therapy) const;

    // 1 during the first 86,400 s from the start, 2 during the next, ... and durationDays at most.
    // 0 before the start.
    long currentDayOfTherapy(const MyTherapies& therapy) const;

    // "dd MMMM - dd MMMM" of start and end, or "Conclusa il <dd MMMM>" once the therapy has ended.
    std::string getIntervalDaysOfTherapy(const MyTherapies& therapy) const;

    // True after the calendar day of the end date.
    bool isTherapyEnded(const MyTherapies& therapy) const;

    // Intakes due so far: the day number times the intakes per day.
    long totalTimesUpToToday(const MyTherapies& therapy) const;

    // The diary's elements whose day is today or earlier, in diary order.
    std::vector<MyTherapyDiaryElement> getAllElementsUpToToday(const MyTherapies& therapy) const;
    std::vector<MyTherapyDiaryElement> getAllElementsUpToToday(const MyTherapyDiary& diary) const;

    // Of those, the ones marked taken. The diary form lets a screen count from a diary it has read.
    long totalTimesTakenUpToToday(const MyTherapies& therapy) const;
    long totalTimesTakenUpToToday(const MyTherapyDiary& diary) const;

    // Day, end, due, taken and adherence of the therapy, reading its diary once.
    MyTherapyFigures getTherapyFigures(const MyTherapies& therapy) const;

    // Adherence in per cent, in single precision: 0 when nothing is due, never above 100.
    static float adherencePercentage(long taken, long due);
    // Due intakes not taken; never below 0.
    static long notTakenCount(long taken, long due);

    // Disables the therapy (its diary stays), saves, rebuilds the reminders and sends the therapy
    // to the cloud.
    void deleteTherapy(MyTherapies& therapy);

    // Removes every pending and delivered notification of the app, then schedules the reminders of
    // each live therapy of the signed-in user that has reminders on.
    void createAllReminders();
    // One reminder, two minutes ahead, for every intake time of each of the therapy's days 1 to
    // durationDays; intakes whose reminder time has passed, and times that are not "HH:mm", get none.
    void createReminder(const MyTherapies& therapy);

  private:
    MyTherapyManager() = default;
    // The planned diary; absent when the schedule is too long to be a therapy (damaged data).
    std::optional<MyTherapyDiary> plannedDiary(const MyTherapies& therapy) const;
    // saveTherapy with the diary's text already made.
    void storeDiary(MyTherapies& therapy, std::string diaryText);
};

}  // namespace curavia
