#include "therapy/MyTherapyManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "account/MyApp.h"
#include "account/MyNetworkManager.h"
#include "account/MyNetworkUserManager.h"
#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyDayTexts.h"
#include "core/MyDevice.h"
#include "core/MyUtils.h"
#include "platform/MyLocalNotifications.h"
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
    const auto hooks = MyHooks<MyTherapyHooks>::installed();
    const auto therapies =
        hooks->allTherapies ? hooks->allTherapies() : std::vector<std::shared_ptr<MyTherapies>>{};
    MyLocalNotifications::resetAllLocalNotifications();
    for (const auto& therapy : therapies)
        if (therapy && therapy->reminderDailyEnabled() == kStatusEnabled &&
            therapy->status() == kStatusEnabled)
            createReminder(*therapy);
}

void MyTherapyManager::createReminder(const MyTherapies& therapy) {
    long days = integerOf(therapy.durationDays());
    const auto start = therapy.startDate();
    if (days <= 0 || !start) return;

    // A time that is not "HH:mm" gives no intake moment: it gets no reminder, the others go on.
    std::vector<std::string> timings = getAllTherapyTiming(therapy);
    std::erase_if(timings, [](const std::string& timing) { return !isIntakeTimeText(timing); });
    if (timings.empty()) return;
    if (days > kMaxScheduleEntries / static_cast<long>(timings.size())) {
        logScheduleRefused(therapy);
        return;
    }

    const std::string therapyID = therapy.therapyID().value_or("");
    const std::string title(kReminderTitle);
    const sys_days first = chosenDay(*start);
    const sys_days today = localDay(MyClock::now());
    // A product the catalogue no longer has keeps the text stored with the therapy.
    const auto hooks = MyHooks<MyTherapyHooks>::installed();
    const std::optional<std::string> productName =
        hooks->productName ? hooks->productName(therapy.productID()) : std::nullopt;
    const std::string message =
        productName ? std::string(kReminderBody) : therapy.reminderDailyText().value_or("");
    for (long i = 0; i < days; ++i) {
        const sys_days day = first + std::chrono::days(i);
        // The intakes of an earlier day have passed.
        if (day < today) continue;
        const year_month_day date{day};
        const std::string dayName = dayText(day, false);
        for (const std::string& timing : timings) {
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
            std::string identifier = therapyID;
            identifier.append("_").append(dayName).append("_").append(timing);
            MyLocalNotifications::setLocalNotification(
                intake, kReminderMinutesBefore, title, message, identifier,
                productName ? std::vector{*productName, timing} : std::vector<std::string>{});
        }
    }
}

}  // namespace curavia
