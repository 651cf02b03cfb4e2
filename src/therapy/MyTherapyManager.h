#pragma once

#include <array>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/MyDate.h"
#include "core/MyDayTexts.h"
#include "platform/MyLocalNotificationScheduler.h"
#include "records/MyUserTherapy.h"
#include "store/MyEntities.h"

namespace curavia {

// Title and body of every therapy reminder, translated when it is shown, in the device's language
// then; the body takes the product's name and the intake time.
inline constexpr std::string_view kReminderTitle = "strlocTherapies_ReminderNotificationTitle";
inline constexpr std::string_view kReminderBody = "strlocTherapies_ReminderNotificationBody";
// Minutes between a reminder and its intake.
inline constexpr long kReminderMinutesBefore = 2;
// A reminder offers "Taken" and "Snooze"; the morning summary only opens the therapies list.
inline constexpr const char* kReminderCategory = "THERAPY_REMINDER";
inline constexpr const char* kReminderSummaryCategory = "THERAPY_SUMMARY";
inline constexpr const char* kReminderActionTaken = "TAKEN";
inline constexpr const char* kReminderActionSnooze = "SNOOZE";
// What a reminder carries back with the answer: its therapy, its intake's diary element and the
// intake's day ("yyyy-MM-dd").
inline constexpr const char* kReminderTherapyKey = "therapyID";
inline constexpr const char* kReminderElementKey = "elementID";
inline constexpr const char* kReminderDayKey = "day";
// A snoozed reminder comes back after this long, once.
inline constexpr std::chrono::minutes kReminderSnooze{10};
// An unanswered reminder comes back after these times (from the reminder), never once the next
// intake's reminder is due.
inline constexpr std::array<std::chrono::minutes, 2> kReminderNudges{std::chrono::minutes(15),
                                                                     std::chrono::minutes(45)};
// The hour of the morning that tells how many intakes of the day before were left unmarked.
inline constexpr int kReminderSummaryHour = 8;

// What the therapy screens show of one therapy, taken from one reading of its diary.
struct MyTherapyFigures {
    long day = 0;          // currentDayOfTherapy
    bool ended = false;    // isTherapyEnded
    long due = 0;          // totalTimesUpToToday
    long taken = 0;        // totalTimesTakenUpToToday
    float percentage = 0;  // adherencePercentage(taken, due)
    long notTaken = 0;     // notTakenCount(taken, due)
    // The therapy's first and last calendar days (firstDayOfTherapy, lastDayOfTherapy).
    std::optional<std::chrono::sys_days> firstDay;
    std::optional<std::chrono::sys_days> lastDay;
};

// Where one intake of the diary stands at a moment.
enum class MyIntakeState {
    Taken,       // marked taken: its time has passed, or it was marked ahead of it today
    Missed,      // its time has passed and it is not marked
    LaterToday,  // today, at a time still to come: neither due nor missed
    Coming,      // on a later day
    Outside,     // not on one of the therapy's days (the diary's element past the last day)
};

// The one rule of what is due, shared by the therapies list, the diary, the report, the patient's
// copy and the export. An intake of the therapy's days is due once its time has passed: its "HH:mm"
// on its day in the device's zone (an intake without a time from the start of its day). Today's
// later intakes are neither due nor missed, unless already marked taken. Marks on days that are not
// the therapy's count for nothing. Made for one reading at the moment it was made.
class MyIntakeRule {
  public:
    explicit MyIntakeRule(const MyTherapies& therapy);

    // The calendar day, in the device's zone, of a diary element's timingDate.
    std::optional<std::chrono::sys_days> dayOf(const std::optional<MyDate>& timingDate);
    MyIntakeState state(const std::optional<MyDate>& timingDate, std::optional<std::string_view> timing,
                        bool marked);
    // Whether the state is one of the due intakes (taken or missed).
    static bool isDue(MyIntakeState state) {
        return state == MyIntakeState::Taken || state == MyIntakeState::Missed;
    }

  private:
    std::optional<std::chrono::sys_days> first_;
    std::chrono::sys_days last_{};
    MyDayTexts local_;
    std::chrono::sys_days today_;
    int minuteNow_ = 0;
};

// The therapy engine: turns a therapy (start, days, intakes per day, intake times) into the diary
// of planned intakes, keeps the taken marks across changes, answers the day number, the end and the
// due and taken counts, deletes therapies and rebuilds the reminders. It holds no state: every
// operation reads the MyTherapies entity it is given, and the diary from the entity's text.
//
// A therapy's days are the calendar days the patient chose, in every zone: the first is the UTC
// date of startDate (stored as 00:00 UTC of the chosen day), then one per calendar day for
// durationDays days, and the end day after them. Today is the device's calendar date of now, and
// days are compared as calendar days. endDate is kept for the list's order and the cloud copy; the
// days do not come from it, since it is an instant of the zone it was chosen in.
class MyTherapyManager {
  public:
    static MyTherapyManager& instance();

    // The intake times: reminderDailyTimings split at every ","; the empty text gives one empty
    // item, absent timings none.
    std::vector<std::string> getAllTherapyTiming(const MyTherapies& therapy) const;

    // therapyID, the day of `date` as "yyyy_MM_dd" in the device's zone, and the index, joined by "_".
    std::string getDiaryElementID(const MyTherapies& therapy, MyDate date, long index) const;

    // The instant that stands for the therapy's day `dayIndex` (0 = the chosen start day) on this
    // device: the start moved by whole days of 86,400 s onto that calendar day in the device's zone.
    // Its local date is the day, so it names the day in element ids, headers and JSON texts.
    // Absent without a start.
    std::optional<MyDate> getDateOfTherapyDay(const MyTherapies& therapy, long dayIndex) const;
    // The same instants for the days 0 to count - 1, worked out as one run (a screen of every day
    // would otherwise look the zone up for each). Empty without a start.
    std::vector<MyDate> getDatesOfTherapyDays(const MyTherapies& therapy, long count) const;

    // The diary's first element with the id; nullptr when there is none.
    MyTherapyDiaryElement* getDiaryElementByID(const std::string& elementID, MyTherapyDiary& diary) const;
    const MyTherapyDiaryElement* getDiaryElementByID(const std::string& elementID,
                                                     const MyTherapyDiary& diary) const;

    // Every planned intake, not taken: timesDaily elements on each of the therapy's days, from the
    // chosen start day up to and including the end day. Nothing is saved.
    MyTherapyDiary createEmptyDiary(const MyTherapies& therapy) const;

    // Rebuilds the diary after a change of the therapy, keeping the mark of every intake whose id
    // still exists, then saves it (saveTherapy). Answers the new diary.
    MyTherapyDiary updateCreateDiary(MyTherapies& therapy);

    // How many taken marks of the stored diary a change to these days would drop: marks of days
    // outside `first` and the `days` - 1 after it, or of intakes past `timesDaily` a day. A change
    // that drops marks is asked about first.
    long marksDroppedBy(const MyTherapies& therapy, std::chrono::sys_days first, long days,
                        long timesDaily) const;

    // Stores the diary's text in the therapy, saves the store and sends the therapy to the cloud
    // without waiting for the answer.
    void saveTherapy(MyTherapies& therapy, const MyTherapyDiary& diary);

    // The diary the therapy's text holds; empty when the text is empty or not a diary.
    MyTherapyDiary getTherapyDiary(const MyTherapies& therapy) const;

    // 1 on the chosen start day, 2 on the next calendar day, ... and durationDays at most. 0 before
    // the start.
    long currentDayOfTherapy(const MyTherapies& therapy) const;

    // The therapy's first day (the chosen day) and its last, durationDays - 1 after it (the first
    // when no days were chosen): the days every screen, file and count names. The diary holds one
    // day more, past the last, which stands for no intake. Absent without a start.
    std::optional<std::chrono::sys_days> firstDayOfTherapy(const MyTherapies& therapy) const;
    std::optional<std::chrono::sys_days> lastDayOfTherapy(const MyTherapies& therapy) const;

    // The first and the last day as "dd MMMM" in the device's language,
    // and whether the therapy has ended; absent without a start. The screens word it through
    // their translations.
    struct Interval {
        std::string firstDay;
        std::string lastDay;
        bool ended = false;
    };
    std::optional<Interval> getIntervalOfTherapy(const MyTherapies& therapy) const;
    // The same in the reference (Italian) wording: "dd MMMM - dd MMMM", or "Conclusa il <dd MMMM>"
    // once the therapy has ended.
    std::string getIntervalDaysOfTherapy(const MyTherapies& therapy) const;

    // True from the calendar day after the last day.
    bool isTherapyEnded(const MyTherapies& therapy) const;

    // Intakes due so far under MyIntakeRule, taken or not.
    long totalTimesUpToToday(const MyTherapies& therapy) const;

    // The diary's elements whose day is today or earlier, in diary order.
    std::vector<MyTherapyDiaryElement> getAllElementsUpToToday(const MyTherapies& therapy) const;
    std::vector<MyTherapyDiaryElement> getAllElementsUpToToday(const MyTherapyDiary& diary) const;

    // Of the due intakes, the ones marked taken.
    long totalTimesTakenUpToToday(const MyTherapies& therapy) const;

    // Day, end, due, taken and adherence of the therapy. The diary is read only when something the
    // figures depend on has changed since the last answer for the therapy: any of its values (a
    // mark, a timing, the schedule), the minute of now (an intake falls due) or the device's zone.
    MyTherapyFigures getTherapyFigures(const MyTherapies& therapy) const;
    // The same figures read afresh and not kept, for a reader that sees each therapy once (the
    // administrator's export of every user), where keeping them would only fill memory.
    MyTherapyFigures computeTherapyFigures(const MyTherapies& therapy) const;

    // Adherence in per cent, in single precision: 0 when nothing is due, never above 100.
    static float adherencePercentage(long taken, long due);
    // An adherence as the patient reads it everywhere (cards, report, copy): whole per cent, "87%".
    static std::string adherenceText(float percentage);
    // Due intakes not taken; never below 0.
    static long notTakenCount(long taken, long due);

    // Disables the therapy (its diary stays), saves, rebuilds the reminders and sends the therapy
    // to the cloud.
    void deleteTherapy(MyTherapies& therapy);

    // Removes every pending and delivered notification of the app, then schedules the reminders of
    // each live therapy of the signed-in user that has reminders on, and one morning summary for
    // each day whose intakes are not all marked. A snooze the patient asked for stays while its
    // intake is not taken.
    void createAllReminders();
    // One reminder, two minutes ahead, for every intake time of each of the therapy's days 1 to
    // durationDays that is not marked taken, at that wall-clock time of the day in the device's
    // zone, and unless the user turned it off, the same again 15 and 45 minutes later while no
    // later intake is due; intakes whose reminder time has passed, and times that are not "HH:mm"
    // or that the day skips, get none.
    void createReminder(const MyTherapies& therapy);

    // The kinds of notification the reminders use, for the scheduler to offer their answers.
    static std::vector<MyNotificationCategory> reminderCategories();
    // The one way an intake is marked taken or not, for a tap in the diary and "Taken" on a
    // reminder alike: the diary's element changes, the diary is stored and sent, and the reminders
    // follow (a taken intake has none, an open one whose time is ahead has it again). False when
    // the diary has no such element.
    bool setIntakeTaken(MyTherapies& therapy, MyTherapyDiary& diary, const std::string& elementID,
                        bool taken);
    // "Taken" or "Snooze" answered on a reminder; false for any other answer.
    bool answerReminder(const MyNotificationResponse& response);

  private:
    MyTherapyManager() = default;

    // createAllReminders; delivered notifications stay unless asked to go.
    void rebuildReminders(bool clearDelivered);

    // The figures last answered for a therapy, with what they were computed from.
    // The therapy's values are named by their stamp, which any change of them (a mark, a timing,
    // the schedule) renews: nothing of a long diary is read to tell that it is the same.
    // An intake becomes due at its minute, so the figures are of one minute of the day.
    struct KeptFigures {
        std::uint64_t valuesStamp = 0;
        long long minute = 0;
        std::string zone;
        MyTherapyFigures figures;

        bool operator==(const KeptFigures& other) const {
            return valuesStamp == other.valuesStamp && minute == other.minute && zone == other.zone;
        }
    };

    // The planned diary; absent when the schedule is too long to be a therapy (damaged data).
    std::optional<MyTherapyDiary> plannedDiary(const MyTherapies& therapy) const;
    // The end day's distance from the start day: durationDays, held to a schedule's range. The
    // therapy's own days are the ones before it.
    static long endDayIndex(const MyTherapies& therapy);
    // Due and taken in one reading of the diary.
    void countIntakes(const MyTherapies& therapy, MyTherapyFigures& figures) const;

    mutable std::mutex keptFiguresMutex_;
    // By therapy id.
    mutable std::unordered_map<std::string, KeptFigures> keptFigures_;
    // saveTherapy with the diary's text already made.
    void storeDiary(MyTherapies& therapy, std::string diaryText);
};

}  // namespace curavia
