#include "therapy/MyTherapyManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "account/MyApp.h"
#include "account/MyLiveUpdates.h"
#include "account/MyLoginManager.h"
#include "account/MyLoginUser.h"
#include "account/MyNetworkManager.h"
#include "account/MyNetworkUserManager.h"
#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyDayTexts.h"
#include "core/MyDevice.h"
#include "core/MyUtils.h"
#include "platform/MyLocalNotifications.h"
#include "platform/MyPlatform.h"
#include "records/MyRecord.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyHooks.h"

namespace curavia {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Any pattern MyDayTexts writes from calendar fields; only its days are used.
constexpr std::string_view kElementDayPattern = "yyyy_MM_dd";

// A diary or a reminder set longer than this (over a century of nine intakes a day) only comes from
// damaged data; building it would exhaust the device, so it is refused.
constexpr long kMaxScheduleEntries = 500'000;

// The therapy's diary text as the entity holds it: a long therapy's diary is megabytes, which the
// text accessor would copy.
std::string_view diaryText(const MyTherapies& therapy) {
    const int index = therapy.description().indexOf("diary");
    if (index < 0) return {};
    const auto* text = std::get_if<std::string>(&therapy.value(static_cast<std::size_t>(index)));
    return text ? std::string_view(*text) : std::string_view();
}

// A count stored as a number. A real is cut toward zero; one out of any count's range (damaged data)
// is held at that range so that no conversion overflows.
long integerOf(const std::optional<MyNumber>& number) {
    if (!number) return 0;
    if (number->kind() != MyNumber::Kind::Real) return static_cast<long>(number->intValue());
    const double value = number->doubleValue();
    if (std::isnan(value)) return 0;
    return static_cast<long>(std::clamp(value, -1e15, 1e15));
}

// A therapy's days are the calendar days the patient chose, the same in every zone. The start is
// stored as 00:00 UTC of the chosen day, so that day is the UTC date of the start; the local date of
// that instant would be the day before west of UTC.
sys_days chosenDay(MyDate start) {
    return std::chrono::floor<days>(start);
}

// The day of the therapy that today is: 1 on the chosen start day; 0 before it; not capped.
long dayNumberToday(MyDate start) {
    const long day = (localDay(MyClock::now()) - chosenDay(start)).count() + 1;
    return std::max(day, 0L);
}

// The instant that stands for a therapy day on this device: the start moved by whole days of
// 86,400 s onto that calendar day of the device's zone. Its local date, and so its JSON text, names
// the day in every zone; east of UTC it is the start's own step (01:00 in Rome for a start at 00:00
// UTC), west of UTC the step after it (19:00 of the day in New York).
MyDate dayInstant(sys_days day, MyDate start, MyDayTexts& local) {
    constexpr std::chrono::milliseconds kDay = std::chrono::seconds(86'400);
    const MyDate onDay = start + (day - chosenDay(start));
    for (const MyDate candidate : {onDay, onDay + kDay, onDay - kDay})
        if (local.day(candidate) == day) return candidate;
    // A calendar day the zone skipped altogether: its place in the calendar.
    const year_month_day date{day};
    return MyDateFormatter::date({static_cast<int>(date.year()),
                                  static_cast<int>(static_cast<unsigned>(date.month())),
                                  static_cast<int>(static_cast<unsigned>(date.day())), 12, 0, 0, 0});
}

// A calendar day's text in ASCII digits, whatever the device's locale: "yyyy_MM_dd" for element
// ids, "dd-MM-yyyy" for reminder stamps.
std::string dayText(sys_days day, bool yearFirst) {
    const year_month_day date{day};
    const int y = static_cast<int>(date.year());
    const unsigned m = static_cast<unsigned>(date.month());
    const unsigned d = static_cast<unsigned>(date.day());
    char text[48];
    if (yearFirst)
        std::snprintf(text, sizeof text, "%04d_%02u_%02u", y, m, d);
    else
        std::snprintf(text, sizeof text, "%02u-%02u-%04d", d, m, y);
    return text;
}

// A calendar day as the screens write it ("dd MMMM"), the same day in every zone.
std::string calendarDayText(sys_days day, std::string_view pattern) {
    return MyDateFormatter::format(MyDate{day}, pattern, "UTC", MyDevice::localeId());
}

std::string elementID(const std::string& therapyID, std::string_view dayText, long index) {
    std::string id;
    id.reserve(therapyID.size() + dayText.size() + 8);
    id.append(therapyID).append(1, '_').append(dayText).append(1, '_').append(std::to_string(index));
    return id;
}

// An intake time as the creator stores it: two digits, a colon, two digits.
bool isIntakeTimeText(std::string_view text) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return text.size() == 5 && digit(text[0]) && digit(text[1]) && text[2] == ':' && digit(text[3]) &&
           digit(text[4]);
}

void logScheduleRefused(const MyTherapies& therapy) {
    MyUtils::log("Error: the schedule of therapy " + therapy.therapyID().value_or("") + " holds more than " +
                 std::to_string(kMaxScheduleEntries) + " entries; it is not built");
}

// Whether an instant lies on today's calendar day or an earlier one, on the device's calendar; the
// intakes of one day share their instant, so the last answer is kept.
class UpToToday {
  public:
    bool operator()(const std::optional<MyDate>& date) {
        if (!date) return false;
        if (!known_ || *date != last_) {
            known_ = true;
            last_ = *date;
            answer_ = local_.day(last_) <= today_;
        }
        return answer_;
    }

  private:
    MyDayTexts local_{std::string(kElementDayPattern)};
    sys_days today_ = local_.day(MyClock::now());
    MyDate last_{};
    bool known_ = false;
    bool answer_ = false;
};

// Identifiers beside a reminder's own: its nudges and its snooze.
constexpr std::array<const char*, 2> kNudgeSuffixes{"_nudge1", "_nudge2"};
constexpr const char* kSnoozeSuffix = "_snooze";
// userInfo key of a snooze, so a rebuild keeps it.
constexpr const char* kSnoozedKey = "snoozed";
constexpr const char* kSummaryTitle = "strlocReminderSummaryTitle";
constexpr const char* kSummaryBody = "strlocReminderSummaryBody";

// Every notification an intake can have: its reminder first.
std::vector<std::string> identifiersOfIntake(const std::string& reminder) {
    std::vector<std::string> ids{reminder};
    for (const char* suffix : kNudgeSuffixes) ids.push_back(reminder + suffix);
    ids.push_back(reminder + kSnoozeSuffix);
    return ids;
}

// What one rebuild gathers across the therapies.
struct ReminderRun {
    bool nudge = true;
    std::set<std::string> snoozed;  // elements whose reminder is snoozed: no nudge
    std::set<std::string> open;     // elements reminded (not taken)
    std::map<sys_days, long> openPerDay;
};

// The reminder of one intake; its trigger is set when it is scheduled.
MyNotificationRequest reminderRequest(const MyTherapies& therapy, const std::string& identifier,
                                      const std::string& elementID, const std::string& timing) {
    // A product the catalogue no longer has keeps the text stored with the therapy.
    const auto hooks = MyHooks<MyTherapyHooks>::installed();
    const std::optional<std::string> productName =
        hooks->productName ? hooks->productName(therapy.productID()) : std::nullopt;
    MyNotificationRequest request;
    request.identifier = identifier;
    request.titleKey = std::string(kReminderTitle);
    request.bodyKey = productName ? std::string(kReminderBody) : therapy.reminderDailyText().value_or("");
    if (productName) request.bodyArguments = {*productName, timing};
    request.badge = 1;
    request.categoryIdentifier = kReminderCategory;
    request.threadIdentifier = identifier;
    const std::string therapyID = therapy.therapyID().value_or("");
    // The element id holds the day as "yyyy_MM_dd" after the therapy id.
    std::string day = elementID.substr(std::min(elementID.size(), therapyID.size() + 1), 10);
    std::replace(day.begin(), day.end(), '_', '-');
    request.userInfo = {
        {kReminderTherapyKey, therapyID}, {kReminderElementKey, elementID}, {kReminderDayKey, day}};
    return request;
}

// The reminder identifier of a diary element: the therapy, the day as "dd-MM-yyyy" and the
// element's intake time; absent when the element has no valid time.
std::optional<std::string> reminderIdentifierOf(const MyTherapyManager& engine, const MyTherapies& therapy,
                                                const std::string& elementID) {
    const std::string therapyID = therapy.therapyID().value_or("");
    if (elementID.size() < therapyID.size() + 13 || elementID.compare(0, therapyID.size(), therapyID) != 0)
        return std::nullopt;
    const std::string tail = elementID.substr(therapyID.size() + 1);  // yyyy_MM_dd_i
    const std::string index = tail.substr(11);
    if (index.empty() ||
        !std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const auto timings = engine.getAllTherapyTiming(therapy);
    const std::size_t at = index.size() > 4 ? timings.size() : std::stoul(index);
    if (at >= timings.size() || !isIntakeTimeText(timings[at])) return std::nullopt;
    return therapyID + "_" + tail.substr(8, 2) + "-" + tail.substr(5, 2) + "-" + tail.substr(0, 4) + "_" +
           timings[at];
}

// Schedules the reminders (and nudges) of the therapy's open intakes, and counts them per day for
// the morning summaries.
void scheduleReminders(const MyTherapyManager& engine, const MyTherapies& therapy, ReminderRun& run) {
    const long days = integerOf(therapy.durationDays());
    const auto start = therapy.startDate();
    if (days <= 0 || !start) return;

    // A time that is not "HH:mm" gives no intake moment: it gets no reminder, the others go on.
    // Each keeps its place, which is its intake's index in the diary.
    const std::vector<std::string> timings = engine.getAllTherapyTiming(therapy);
    const auto valid = std::count_if(timings.begin(), timings.end(), isIntakeTimeText);
    if (valid == 0) return;
    if (days > kMaxScheduleEntries / static_cast<long>(valid)) {
        logScheduleRefused(therapy);
        return;
    }

    // The marks, as the diary's map form reads them (a repeated id takes its last element).
    std::unordered_map<std::string, bool> taken;
    MyTherapyDiary::readElements(diaryText(therapy), [&](const MyTherapyDiary::ElementView& element) {
        if (element.elementID) taken[std::string(*element.elementID)] = element.status == kStatusEnabled;
    });

    struct Intake {
        MyDate moment;
        sys_days day;
        std::string elementID;
        std::string timing;
        bool taken = false;
    };
    std::vector<Intake> intakes;
    const std::string therapyID = therapy.therapyID().value_or("");
    const sys_days first = chosenDay(*start);
    // Yesterday's open intakes still make this morning's summary.
    const sys_days yesterday = localDay(MyClock::now()) - std::chrono::days(1);
    for (long i = 0; i < days; ++i) {
        const sys_days day = first + std::chrono::days(i);
        if (day < yesterday) continue;
        const year_month_day date{day};
        const std::string elementDay = dayText(day, true);
        for (std::size_t k = 0; k < timings.size(); ++k) {
            const std::string& timing = timings[k];
            if (!isIntakeTimeText(timing)) continue;
            // The intake time is a wall-clock time of that day in the device's zone. Hours past 23,
            // and a time the day skips at a clock change, give no intake moment.
            const MyDateComponents wanted{static_cast<int>(date.year()),
                                          static_cast<int>(static_cast<unsigned>(date.month())),
                                          static_cast<int>(static_cast<unsigned>(date.day())),
                                          std::stoi(timing.substr(0, 2)),
                                          std::stoi(timing.substr(3, 2)),
                                          0,
                                          0};
            if (wanted.hour > 23 || wanted.minute > 59) continue;
            const MyDate intake = MyDateFormatter::date(wanted);
            MyDateComponents found = MyDateFormatter::components(intake);
            found.weekday = 0;
            if (found != wanted) continue;
            std::string id = elementID(therapyID, elementDay, static_cast<long>(k));
            const auto mark = taken.find(id);
            const bool isTaken = mark != taken.end() && mark->second;
            intakes.push_back({intake, day, std::move(id), timing, isTaken});
        }
    }
    std::stable_sort(intakes.begin(), intakes.end(),
                     [](const Intake& a, const Intake& b) { return a.moment < b.moment; });

    const auto ahead = std::chrono::minutes(kReminderMinutesBefore);
    for (std::size_t j = 0; j < intakes.size(); ++j) {
        const Intake& intake = intakes[j];
        if (intake.taken) continue;
        run.open.insert(intake.elementID);
        ++run.openPerDay[intake.day];
        std::string identifier = therapyID;
        identifier.append("_").append(dayText(intake.day, false)).append("_").append(intake.timing);
        MyNotificationRequest request = reminderRequest(therapy, identifier, intake.elementID, intake.timing);
        const MyDate fire = intake.moment - ahead;
        MyLocalNotifications::schedule(request, fire);
        if (!run.nudge || run.snoozed.count(intake.elementID)) continue;
        // The next intake of the therapy at a later time, taken or not, ends the nudging.
        std::optional<MyDate> nextFire;
        for (std::size_t n = j + 1; n < intakes.size() && !nextFire; ++n)
            if (intakes[n].moment > intake.moment) nextFire = intakes[n].moment - ahead;
        for (std::size_t n = 0; n < kReminderNudges.size(); ++n) {
            const MyDate again = fire + kReminderNudges[n];
            if (nextFire && again >= *nextFire) break;
            MyNotificationRequest nudge = request;
            nudge.identifier = identifier + kNudgeSuffixes[n];
            MyLocalNotifications::schedule(std::move(nudge), again);
        }
    }
}

// One notification the morning after each day with open intakes, saying how many.
void scheduleSummaries(const ReminderRun& run) {
    for (const auto& [day, count] : run.openPerDay) {
        const year_month_day next{day + std::chrono::days(1)};
        const MyDate morning = MyDateFormatter::date(
            {static_cast<int>(next.year()), static_cast<int>(static_cast<unsigned>(next.month())),
             static_cast<int>(static_cast<unsigned>(next.day())), kReminderSummaryHour, 0, 0, 0});
        MyNotificationRequest summary;
        summary.identifier = "therapy-summary_" + dayText(day, false);
        summary.titleKey = kSummaryTitle;
        summary.bodyKey = kSummaryBody;
        summary.bodyArguments = {std::to_string(count)};
        summary.badge = 1;
        summary.categoryIdentifier = kReminderSummaryCategory;
        MyLocalNotifications::schedule(std::move(summary), morning);
    }
}

}  // namespace

MyIntakeRule::MyIntakeRule(const MyTherapies& therapy)
    : first_(MyTherapyManager::instance().firstDayOfTherapy(therapy)),
      local_(std::string(kElementDayPattern)),
      today_(local_.day(MyClock::now())) {
    // The therapy's own days; none when no days were chosen.
    if (first_)
        last_ = *first_ + days(std::clamp(integerOf(therapy.durationDays()), 0L, kMaxScheduleEntries) - 1);
    const auto now = MyDateFormatter::components(MyClock::now());
    minuteNow_ = now.hour * 60 + now.minute;
}

std::optional<sys_days> MyIntakeRule::dayOf(const std::optional<MyDate>& timingDate) {
    if (!timingDate) return std::nullopt;
    return local_.day(*timingDate);
}

MyIntakeState MyIntakeRule::state(const std::optional<MyDate>& timingDate,
                                  std::optional<std::string_view> timing, bool marked) {
    const auto day = dayOf(timingDate);
    if (!day || !first_ || *day < *first_ || *day > last_) return MyIntakeState::Outside;
    if (*day > today_) return MyIntakeState::Coming;
    if (*day == today_ && timing && isIntakeTimeText(*timing)) {
        const int minute = ((*timing)[0] - '0') * 600 + ((*timing)[1] - '0') * 60 +
                           ((*timing)[3] - '0') * 10 + ((*timing)[4] - '0');
        if (minute > minuteNow_ && !marked) return MyIntakeState::LaterToday;
    }
    return marked ? MyIntakeState::Taken : MyIntakeState::Missed;
}

MyTherapyManager& MyTherapyManager::instance() {
    static MyTherapyManager shared;
    return shared;
}

std::vector<std::string> MyTherapyManager::getAllTherapyTiming(const MyTherapies& therapy) const {
    const auto timings = therapy.reminderDailyTimings();
    if (!timings) return {};
    std::vector<std::string> items;
    std::string_view rest = *timings;
    for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1))
        items.emplace_back(rest.substr(0, comma));
    items.emplace_back(rest);
    return items;
}

std::string MyTherapyManager::getDiaryElementID(const MyTherapies& therapy, MyDate date, long index) const {
    return elementID(therapy.therapyID().value_or(""), dayText(localDay(date), true), index);
}

std::optional<MyDate> MyTherapyManager::getDateOfTherapyDay(const MyTherapies& therapy, long dayIndex) const {
    const auto start = therapy.startDate();
    if (!start) return std::nullopt;
    MyDayTexts local{std::string(kElementDayPattern)};
    return dayInstant(chosenDay(*start) + days(dayIndex), *start, local);
}

std::vector<MyDate> MyTherapyManager::getDatesOfTherapyDays(const MyTherapies& therapy, long count) const {
    std::vector<MyDate> dates;
    const auto start = therapy.startDate();
    if (!start || count <= 0) return dates;
    MyDayTexts local{std::string(kElementDayPattern)};
    dates.reserve(static_cast<std::size_t>(count));
    for (long dayIndex = 0; dayIndex < count; ++dayIndex)
        dates.push_back(dayInstant(chosenDay(*start) + days(dayIndex), *start, local));
    return dates;
}

MyTherapyDiaryElement* MyTherapyManager::getDiaryElementByID(const std::string& id,
                                                             MyTherapyDiary& diary) const {
    const auto found =
        std::find_if(diary.elements.begin(), diary.elements.end(),
                     [&](const MyTherapyDiaryElement& element) { return element.elementID == id; });
    return found == diary.elements.end() ? nullptr : &*found;
}

const MyTherapyDiaryElement* MyTherapyManager::getDiaryElementByID(const std::string& id,
                                                                   const MyTherapyDiary& diary) const {
    const auto found =
        std::find_if(diary.elements.begin(), diary.elements.end(),
                     [&](const MyTherapyDiaryElement& element) { return element.elementID == id; });
    return found == diary.elements.end() ? nullptr : &*found;
}

MyTherapyDiary MyTherapyManager::createEmptyDiary(const MyTherapies& therapy) const {
    return plannedDiary(therapy).value_or(MyTherapyDiary{});
}

std::optional<MyTherapyDiary> MyTherapyManager::plannedDiary(const MyTherapies& therapy) const {
    MyTherapyDiary diary;
    const auto start = therapy.startDate();
    const long timesDaily = integerOf(therapy.timesDaily());
    if (!start || timesDaily <= 0) return diary;

    // The chosen days and the end day after them (durationDays + 1 days): the end day, which no
    // day number reaches, is in the diary as it always was.
    const long durationDays = std::max(integerOf(therapy.durationDays()), 0L);
    if (durationDays >= kMaxScheduleEntries / timesDaily) {
        logScheduleRefused(therapy);
        return std::nullopt;
    }
    const long dayCount = durationDays + 1;

    const std::vector<std::string> timings = getAllTherapyTiming(therapy);
    const std::string therapyID = therapy.therapyID().value_or("");
    const sys_days first = chosenDay(*start);
    MyDayTexts local{std::string(kElementDayPattern)};
    diary.elements.reserve(static_cast<std::size_t>(dayCount * timesDaily));
    for (long k = 0; k < dayCount; ++k) {
        const sys_days day = first + days(k);
        const std::string dayName = dayText(day, true);
        const MyDate instant = dayInstant(day, *start, local);
        for (long i = 0; i < timesDaily; ++i) {
            MyTherapyDiaryElement element;
            element.elementID = elementID(therapyID, dayName, i);
            // Stored data may hold fewer times than intakes a day; those intakes have no time.
            element.timing = static_cast<std::size_t>(i) < timings.size() ? timings[i] : std::string();
            element.timingDate = instant;
            element.index = MyNumber(i);
            element.status = std::string(kStatusDisabled);
            diary.elements.push_back(std::move(element));
        }
    }
    return diary;
}

MyTherapyDiary MyTherapyManager::updateCreateDiary(MyTherapies& therapy) {
    MyUtils::logCurrentMethod("MyTherapyManager:updateCreateDiary:");
    auto planned = plannedDiary(therapy);
    // A refused schedule leaves the stored diary as it is.
    if (!planned) return getTherapyDiary(therapy);
    MyTherapyDiary& diary = *planned;
    auto& elements = diary.elements;

    // Each new element takes the mark of the first old element with its id. The planned ids are
    // distinct (one per calendar day and index) and found through a hash map; the old diary is
    // read once, in its order.
    std::unordered_map<std::string_view, std::size_t> placeOfId;
    placeOfId.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) placeOfId.emplace(*elements[i].elementID, i);
    std::vector<bool> marked(elements.size(), false);
    MyTherapyDiary::readElements(diaryText(therapy), [&](const MyTherapyDiary::ElementView& old) {
        if (!old.elementID) return;
        const auto found = placeOfId.find(*old.elementID);
        if (found == placeOfId.end() || marked[found->second]) return;
        marked[found->second] = true;
        auto& element = elements[found->second];
        element.index = old.index;
        element.status = old.status ? std::optional<std::string>(*old.status) : std::nullopt;
    });
    storeDiary(therapy, diary.toJsonText());
    return diary;
}

long MyTherapyManager::marksDroppedBy(const MyTherapies& therapy, sys_days first, long days,
                                      long timesDaily) const {
    long dropped = 0;
    MyDayTexts local{std::string(kElementDayPattern)};
    // A mark past the new last day goes (or stays in the diary's day past the last, where it counts
    // for nothing).
    const sys_days last = first + std::chrono::days(std::max(days, 1L) - 1);
    MyTherapyDiary::readElements(diaryText(therapy), [&](const MyTherapyDiary::ElementView& element) {
        if (element.status != kStatusEnabled) return;
        const auto date = element.timingDate();
        const long index = element.index ? static_cast<long>(element.index->intValue()) : 0;
        if (!date || local.day(*date) < first || local.day(*date) > last || index >= timesDaily) ++dropped;
    });
    return dropped;
}

void MyTherapyManager::saveTherapy(MyTherapies& therapy, const MyTherapyDiary& diary) {
    storeDiary(therapy, diary.toJsonText());
}

void MyTherapyManager::storeDiary(MyTherapies& therapy, std::string diaryText) {
    MyUtils::logCurrentMethod("MyTherapyManager:saveTherapy:withDiary:");
    therapy.setDiary(std::move(diaryText));
    MyCoreDataManager::instance().save();
    MyApp::networkManager().userManager().updateMyUserTherapy(therapy, nullptr);
}

MyTherapyDiary MyTherapyManager::getTherapyDiary(const MyTherapies& therapy) const {
    return MyTherapyDiary::fromJsonText(diaryText(therapy));
}

long MyTherapyManager::currentDayOfTherapy(const MyTherapies& therapy) const {
    const auto start = therapy.startDate();
    if (!start) return 0;
    // Day 1 is the chosen start day, counted in the device's calendar days; before it the
    // therapy has not begun and the day is 0.
    const long day = std::min(dayNumberToday(*start), integerOf(therapy.durationDays()));
    return std::max(day, 0L);
}

std::optional<std::chrono::sys_days> MyTherapyManager::firstDayOfTherapy(const MyTherapies& therapy) const {
    const auto start = therapy.startDate();
    if (!start) return std::nullopt;
    return chosenDay(*start);
}

std::optional<std::chrono::sys_days> MyTherapyManager::lastDayOfTherapy(const MyTherapies& therapy) const {
    const auto first = firstDayOfTherapy(therapy);
    if (!first) return std::nullopt;
    return *first + days(std::max(endDayIndex(therapy), 1L) - 1);
}

std::optional<MyTherapyManager::Interval> MyTherapyManager::getIntervalOfTherapy(
    const MyTherapies& therapy) const {
    const auto first = firstDayOfTherapy(therapy);
    if (!first) return std::nullopt;
    return Interval{calendarDayText(*first, "dd MMMM"),
                    calendarDayText(*lastDayOfTherapy(therapy), "dd MMMM"), isTherapyEnded(therapy)};
}

std::string MyTherapyManager::getIntervalDaysOfTherapy(const MyTherapies& therapy) const {
    const auto interval = getIntervalOfTherapy(therapy);
    if (!interval) return " - ";
    if (interval->ended) return "Conclusa il " + interval->lastDay;
    return interval->firstDay + " - " + interval->lastDay;
}

bool MyTherapyManager::isTherapyEnded(const MyTherapies& therapy) const {
    const auto last = lastDayOfTherapy(therapy);
    return last && localDay(MyClock::now()) > *last;
}

long MyTherapyManager::endDayIndex(const MyTherapies& therapy) {
    return std::clamp(integerOf(therapy.durationDays()), 0L, kMaxScheduleEntries);
}

long MyTherapyManager::totalTimesUpToToday(const MyTherapies& therapy) const {
    MyTherapyFigures figures;
    countIntakes(therapy, figures);
    return figures.due;
}

std::vector<MyTherapyDiaryElement> MyTherapyManager::getAllElementsUpToToday(
    const MyTherapies& therapy) const {
    return getAllElementsUpToToday(getTherapyDiary(therapy));
}

std::vector<MyTherapyDiaryElement> MyTherapyManager::getAllElementsUpToToday(
    const MyTherapyDiary& diary) const {
    std::vector<MyTherapyDiaryElement> kept;
    UpToToday upToToday;
    for (const auto& element : diary.elements)
        if (upToToday(element.timingDate)) kept.push_back(element);
    return kept;
}

long MyTherapyManager::totalTimesTakenUpToToday(const MyTherapies& therapy) const {
    MyTherapyFigures figures;
    countIntakes(therapy, figures);
    return figures.taken;
}

void MyTherapyManager::countIntakes(const MyTherapies& therapy, MyTherapyFigures& figures) const {
    figures.due = 0;
    figures.taken = 0;
    MyIntakeRule rule(therapy);
    MyTherapyDiary::readElements(diaryText(therapy), [&](const MyTherapyDiary::ElementView& element) {
        const auto state = rule.state(element.timingDate(), element.timing, element.status == kStatusEnabled);
        if (MyIntakeRule::isDue(state)) ++figures.due;
        if (state == MyIntakeState::Taken) ++figures.taken;
    });
}

MyTherapyFigures MyTherapyManager::getTherapyFigures(const MyTherapies& therapy) const {
    KeptFigures key;
    key.valuesStamp = therapy.valuesStamp();
    key.minute = std::chrono::floor<std::chrono::minutes>(MyClock::now()).time_since_epoch().count();
    key.zone = MyDevice::timeZoneId();
    const std::string id = therapy.therapyID().value_or("");
    {
        std::lock_guard lock(keptFiguresMutex_);
        const auto kept = keptFigures_.find(id);
        if (kept != keptFigures_.end() && kept->second == key) return kept->second.figures;
    }
    key.figures = computeTherapyFigures(therapy);
    std::lock_guard lock(keptFiguresMutex_);
    return (keptFigures_[id] = std::move(key)).figures;
}

MyTherapyFigures MyTherapyManager::computeTherapyFigures(const MyTherapies& therapy) const {
    MyTherapyFigures figures;
    figures.day = currentDayOfTherapy(therapy);
    figures.ended = isTherapyEnded(therapy);
    figures.firstDay = firstDayOfTherapy(therapy);
    figures.lastDay = lastDayOfTherapy(therapy);
    countIntakes(therapy, figures);
    figures.percentage = adherencePercentage(figures.taken, figures.due);
    figures.notTaken = notTakenCount(figures.taken, figures.due);
    return figures;
}

float MyTherapyManager::adherencePercentage(long taken, long due) {
    if (due <= 0 || taken <= 0) return 0;
    const float percentage = static_cast<float>(taken) / static_cast<float>(due) * 100;
    return std::min(percentage, 100.0f);
}

std::string MyTherapyManager::adherenceText(float percentage) {
    // to_chars: the text goes into files, which never follow the device's locale.
    char text[48];
    const auto written = std::to_chars(text, text + sizeof text - 1, static_cast<double>(percentage),
                                       std::chars_format::fixed, 0);
    *written.ptr = '%';
    return std::string(text, written.ptr + 1);
}

long MyTherapyManager::notTakenCount(long taken, long due) {
    return std::max(due - taken, 0L);
}

void MyTherapyManager::deleteTherapy(MyTherapies& therapy) {
    MyUtils::logCurrentMethod("MyTherapyManager:deleteTherapy:");
    therapy.setStatus(std::string(kStatusDisabled));
    MyCoreDataManager::instance().save();
    createAllReminders();
    MyApp::networkManager().userManager().updateMyUserTherapy(therapy, nullptr);
}

void MyTherapyManager::createAllReminders() {
    MyUtils::logCurrentMethod("MyTherapyManager:createAllReminders");
    rebuildReminders(true);
}

void MyTherapyManager::rebuildReminders(bool clearDelivered) {
    const auto hooks = MyHooks<MyTherapyHooks>::installed();
    const auto therapies =
        hooks->allTherapies ? hooks->allTherapies() : std::vector<std::shared_ptr<MyTherapies>>{};
    const auto scheduler = MyPlatform::localNotifications();
    ReminderRun run;
    std::vector<MyNotificationRequest> snoozes;
    if (scheduler)
        for (auto& request : scheduler->pendingRequests())
            if (request.userInfo.count(kSnoozedKey)) {
                run.snoozed.insert(request.userInfo[kReminderElementKey]);
                snoozes.push_back(std::move(request));
            }
    if (const auto userId = MyApp::loginManager().getUserLoggedId())
        run.nudge = MyApp::loginManager().loginUser().getReminderNudge(*userId);

    if (clearDelivered)
        MyLocalNotifications::resetAllLocalNotifications();
    else if (scheduler)
        scheduler->removeAllPendingRequests();
    for (const auto& therapy : therapies)
        if (therapy && therapy->reminderDailyEnabled() == kStatusEnabled &&
            therapy->status() == kStatusEnabled)
            scheduleReminders(*this, *therapy, run);
    // A snooze stays while its intake is open.
    for (const auto& snooze : snoozes)
        if (run.open.count(snooze.userInfo.at(kReminderElementKey)) && scheduler)
            scheduler->add(snooze, nullptr);
    scheduleSummaries(run);
}

void MyTherapyManager::createReminder(const MyTherapies& therapy) {
    ReminderRun run;
    scheduleReminders(*this, therapy, run);
}

std::vector<MyNotificationCategory> MyTherapyManager::reminderCategories() {
    return {{kReminderCategory,
             {{kReminderActionTaken, "strlocReminderActionTaken"},
              {kReminderActionSnooze, "strlocReminderActionSnooze"}},
             "strlocRemindersMissedBody"},
            {kReminderSummaryCategory, {}, {}}};
}

bool MyTherapyManager::setIntakeTaken(MyTherapies& therapy, MyTherapyDiary& diary,
                                      const std::string& elementID, bool taken) {
    MyUtils::logCurrentMethod("MyTherapyManager:setIntakeTaken");
    MyTherapyDiaryElement* element = getDiaryElementByID(elementID, diary);
    if (!element) return false;
    element->status = std::string(taken ? kStatusEnabled : kStatusDisabled);
    saveTherapy(therapy, diary);
    rebuildReminders(false);
    // A reminder of it still on the screen would ask for a dose already taken.
    const auto scheduler = MyPlatform::localNotifications();
    if (taken && scheduler)
        if (const auto reminder = reminderIdentifierOf(*this, therapy, elementID))
            scheduler->removeDeliveredNotifications(identifiersOfIntake(*reminder));
    return true;
}

bool MyTherapyManager::answerReminder(const MyNotificationResponse& response) {
    const bool taken = response.actionIdentifier == kReminderActionTaken;
    if (!taken && response.actionIdentifier != kReminderActionSnooze) return false;
    MyUtils::logCurrentMethod(taken ? "MyTherapyManager:answerReminder:taken"
                                    : "MyTherapyManager:answerReminder:snooze");
    const auto info = [&](const char* key) {
        const auto found = response.userInfo.find(key);
        return found == response.userInfo.end() ? std::string() : found->second;
    };
    const std::string therapyID = info(kReminderTherapyKey);
    const std::string elementID = info(kReminderElementKey);
    const auto hooks = MyHooks<MyTherapyHooks>::installed();
    std::shared_ptr<MyTherapies> therapy;
    if (hooks->allTherapies)
        for (auto& live : hooks->allTherapies())
            if (live && live->therapyID() == therapyID) therapy = live;
    if (!therapy) {
        // Deleted, or of a user who signed out since: nothing to mark or remind.
        MyUtils::log("Reminder answer for a therapy that is not live: " + therapyID);
        return true;
    }
    if (taken) {
        MyTherapyDiary diary = getTherapyDiary(*therapy);
        if (!setIntakeTaken(*therapy, diary, elementID, true))
            MyUtils::log("Reminder answer for an intake the diary does not have: " + elementID);
        // The open screens and the figures follow, as for a change from another device.
        MyLiveUpdates::announce({"therapies"});
        return true;
    }
    const auto reminder = reminderIdentifierOf(*this, *therapy, elementID);
    const auto scheduler = MyPlatform::localNotifications();
    if (!reminder || !scheduler) return true;
    auto ids = identifiersOfIntake(*reminder);
    scheduler->removeDeliveredNotifications(ids);
    ids.erase(ids.begin());  // the reminder itself has fired
    scheduler->removePendingRequests(ids);
    MyNotificationRequest snooze =
        reminderRequest(*therapy, *reminder, elementID, reminder->substr(reminder->size() - 5));
    snooze.identifier = *reminder + kSnoozeSuffix;
    snooze.userInfo[kSnoozedKey] = "true";
    MyLocalNotifications::schedule(std::move(snooze), MyClock::now() + kReminderSnooze);
    return true;
}

}  // namespace curavia
