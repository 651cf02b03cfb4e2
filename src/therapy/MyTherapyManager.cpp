#include "therapy/MyTherapyManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "account/MyApp.h"
#include "account/MyNetworkManager.h"
#include "account/MyNetworkUserManager.h"
#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyUtils.h"
#include "records/MyRecord.h"
#include "store/MyCoreDataManager.h"
#include "store/MyDataManager.h"
#include "therapy/MyDayTexts.h"
#include "therapy/MyTherapyDiaryCodec.h"

namespace curavia {

namespace {

// A therapy day is a step of exactly 86,400 s from the start; daylight saving does not move it.
constexpr std::chrono::milliseconds kDay = std::chrono::seconds(86'400);

constexpr std::string_view kElementDayPattern = "yyyy_MM_dd";
constexpr std::string_view kReminderDayPattern = "dd-MM-yyyy";
constexpr std::string_view kReminderStampPattern = "dd-MM-yyyy_HH:mm";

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

bool sameDay(MyDate a, MyDate b) {
    const MyDateComponents x = MyDateFormatter::components(a);
    const MyDateComponents y = MyDateFormatter::components(b);
    return x.year == y.year && x.month == y.month && x.day == y.day;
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

// Whether an instant lies on today's calendar day or before now; the intakes of one day share
// their instant, so the last answer is kept.
class UpToToday {
  public:
    bool operator()(const std::optional<MyDate>& date) {
        if (!date) return false;
        if (!known_ || *date != last_) {
            known_ = true;
            last_ = *date;
            answer_ = sameDay(now_, last_) || now_ > last_;
        }
        return answer_;
    }

  private:
    MyDate now_ = MyClock::now();
    MyDate last_{};
    bool known_ = false;
    bool answer_ = false;
};

}  // namespace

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
    return elementID(therapy.therapyID().value_or(""), MyDateFormatter::format(date, kElementDayPattern),
                     index);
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
    const auto end = therapy.endDate();
    const long timesDaily = integerOf(therapy.timesDaily());
    if (!start || !end || timesDaily <= 0) return diary;

    // The days are the steps from the start earlier than the end date plus 1 second, which admits
    // a step that lands exactly on the end date.
    const MyDate limit = *end + std::chrono::seconds(1);
    const long days = limit > *start ? (limit - *start - std::chrono::milliseconds(1)) / kDay + 1 : 0;
    if (days > kMaxScheduleEntries / timesDaily) {
        logScheduleRefused(therapy);
        return std::nullopt;
    }

    const std::vector<std::string> timings = getAllTherapyTiming(therapy);
    const std::string therapyID = therapy.therapyID().value_or("");
    MyDayTexts dayNames{std::string(kElementDayPattern)};
    diary.elements.reserve(static_cast<std::size_t>(days * timesDaily));
    for (long k = 0; k < days; ++k) {
        const MyDate day = *start + k * kDay;
        const std::string& dayName = dayNames.text(day);
        for (long i = 0; i < timesDaily; ++i) {
            MyTherapyDiaryElement element;
            element.elementID = elementID(therapyID, dayName, i);
            // Stored data may hold fewer times than intakes a day; those intakes have no time.
            element.timing = static_cast<std::size_t>(i) < timings.size() ? timings[i] : std::string();
            element.timingDate = day;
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

    // Each new element takes the mark of the first old element with its id. The new elements are
    // found by id through a hash map (ids repeat only where a clock change puts two steps on one
    // calendar day; `sameId` chains those), and the old diary is read once, in its order.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::unordered_map<std::string_view, std::size_t> firstWithId;
    std::vector<std::size_t> sameId(elements.size(), kNone);
    firstWithId.reserve(elements.size());
    for (std::size_t i = elements.size(); i-- > 0;) {
        const auto [place, added] = firstWithId.try_emplace(*elements[i].elementID, i);
        if (!added) {
            sameId[i] = place->second;
            place->second = i;
        }
    }
    const bool distinct = firstWithId.size() == elements.size();
    std::vector<bool> marked(elements.size(), false);
    MyTherapyDiaryCodec::readMarks(diaryText(therapy), [&](const MyTherapyDiaryCodec::Mark& mark) {
        const auto found = firstWithId.find(mark.elementID);
        if (found == firstWithId.end() || marked[found->second]) return;
        marked[found->second] = true;
        for (std::size_t i = found->second; i != kNone; i = sameId[i]) {
            elements[i].index = mark.index;
            elements[i].status = mark.status ? std::optional<std::string>(*mark.status) : std::nullopt;
        }
    });
    storeDiary(therapy,
               distinct ? MyTherapyDiaryCodec::writeDistinct(diary) : MyTherapyDiaryCodec::write(diary));
    return diary;
}

void MyTherapyManager::saveTherapy(MyTherapies& therapy, const MyTherapyDiary& diary) {
    storeDiary(therapy, MyTherapyDiaryCodec::write(diary));
}

void MyTherapyManager::storeDiary(MyTherapies& therapy, std::string diaryText) {
    MyUtils::logCurrentMethod("MyTherapyManager:saveTherapy:withDiary:");
    therapy.setDiary(std::move(diaryText));
    MyCoreDataManager::instance().save();
    MyApp::networkManager().userManager().updateMyUserTherapy(therapy, nullptr);
}

MyTherapyDiary MyTherapyManager::getTherapyDiary(const MyTherapies& therapy) const {
    return MyTherapyDiaryCodec::read(diaryText(therapy));
}

long MyTherapyManager::currentDayOfTherapy(const MyTherapies& therapy) const {
    const auto start = therapy.startDate();
    if (!start) return 0;
    const auto elapsed = MyClock::now() - *start;
    // Day 1 starts at the start instant; before it the therapy has not begun and the day is 0.
    long day = elapsed.count() < 0 ? 0 : static_cast<long>(elapsed / kDay) + 1;
    day = std::min(day, integerOf(therapy.durationDays()));
    return std::max(day, 0L);
}

std::string MyTherapyManager::getIntervalDaysOfTherapy(const MyTherapies& therapy) const {
    auto text = [](const std::optional<MyDate>& date) {
        return date ? MyDateFormatter::format(*date, "dd MMMM") : std::string();
    };
    const std::string endText = text(therapy.endDate());
    if (isTherapyEnded(therapy)) return "Conclusa il " + endText;
    return text(therapy.startDate()) + " - " + endText;
}

bool MyTherapyManager::isTherapyEnded(const MyTherapies& therapy) const {
    const auto end = therapy.endDate();
    if (!end) return false;
    const MyDate now = MyClock::now();
    return now > *end && !sameDay(now, *end);
}

long MyTherapyManager::totalTimesUpToToday(const MyTherapies& therapy) const {
    return currentDayOfTherapy(therapy) *
           std::clamp(integerOf(therapy.timesDaily()), 0L, kMaxScheduleEntries);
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
    return totalTimesTakenUpToToday(getTherapyDiary(therapy));
}

long MyTherapyManager::totalTimesTakenUpToToday(const MyTherapyDiary& diary) const {
    long taken = 0;
    UpToToday upToToday;
    for (const auto& element : diary.elements)
        if (element.status == kStatusEnabled && upToToday(element.timingDate)) ++taken;
    return taken;
}

MyTherapyFigures MyTherapyManager::getTherapyFigures(const MyTherapies& therapy) const {
    MyTherapyFigures figures;
    figures.day = currentDayOfTherapy(therapy);
    figures.ended = isTherapyEnded(therapy);
    figures.due = totalTimesUpToToday(therapy);
    figures.taken = totalTimesTakenUpToToday(therapy);
    figures.percentage = adherencePercentage(figures.taken, figures.due);
    figures.notTaken = notTakenCount(figures.taken, figures.due);
    return figures;
}

float MyTherapyManager::adherencePercentage(long taken, long due) {
    if (due <= 0 || taken <= 0) return 0;
    const float percentage = static_cast<float>(taken) / static_cast<float>(due) * 100;
    return std::min(percentage, 100.0f);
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
    const auto therapies = MyApp::dataManager().allTherapies();
    MyUtils::resetAllLocalNotifications();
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
    // A product the catalogue no longer has keeps the text stored with the therapy.
    const MyProduct* product = MyApp::dataManager().getProductById(therapy.productID());
    const std::string message =
        product ? std::string(kReminderBody) : therapy.reminderDailyText().value_or("");
    const std::string productName = product ? product->details.productName.value_or("") : "";
    const MyDate now = MyClock::now();
    MyDayTexts dayTexts{std::string(kReminderDayPattern)};
    for (long i = 0; i < days; ++i) {
        const MyDate day = *start + i * kDay;
        // The intakes of a day lie on its calendar day, which ends less than two days after the
        // day's instant: a day that far back has no reminder ahead.
        if (day + 2 * kDay <= now) continue;
        const std::string& dayText = dayTexts.text(day);
        for (const std::string& timing : timings) {
            const std::string stamp = dayText + "_" + timing;
            // Hours past 23, or a time the day skips at a clock change, give no intake moment either.
            const auto intake = MyDateFormatter::parse(stamp, kReminderStampPattern);
            if (!intake) continue;
            MyUtils::setLocalNotification(
                *intake, kReminderMinutesBefore, title, message, therapyID + "_" + stamp,
                product ? std::vector{productName, timing} : std::vector<std::string>{});
        }
    }
}

}  // namespace curavia
