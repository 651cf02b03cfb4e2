/*
 * Gathers the signed-in patient's data from the store for two uses: the report for the doctor and
 * the "download my data" copy. MyReportPeriod builds runs of days in the device's zone.
 * MyDoctorReport::gather keeps the user's therapies and episodes that meet such a period, counting
 * each therapy's due intakes week by week through its intake rule. MyPatientCopy::gather turns the
 * live entities into cloud records, files renders them as one JSON node and four CSV texts, and
 * write puts those texts into a fresh owner-only folder, usually one named by folderName.
 */
#include "data/MyPatientData.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyDayTexts.h"
#include "core/MyPaths.h"
#include "data/MyAdminManager.h"
#include "data/MyDataManager.h"
#include "records/MyRecord.h"
#include "records/MyUserEpisode.h"
#include "records/MyUserTherapy.h"

namespace curavia {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

// A day's text of the CSV files; "" when absent.
std::optional<std::string> dateCell(const std::optional<MyDate>& date) {
    if (!date) return std::string();
    return MyDateFormatter::format(*date, "yyyy-MM-dd HH:mm");
}

// A calendar day as "yyyy-MM-dd"; "" when absent.
std::string dayCell(const std::optional<sys_days>& day) {
    if (!day) return {};
    // The buffer leaves room for a year wider than four digits; %02u pads month 3 and day 7 to
    // "03" and "07".
    const std::chrono::year_month_day date{*day};
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::optional<std::string> numberCell(const std::optional<MyNumber>& number) {
    if (!number) return std::string();
    // A number cell is the number's compact JSON text.
    return number->toJson().dump();
}

// The header and one line per item, each line ending with a line break.
template <typename Item, typename Cells>
std::string csv(std::initializer_list<const char*> titles, const std::vector<Item>& items, Cells cells) {
    std::string text;
    // Titles go through the same appender as data cells, so header and lines are separated alike.
    for (const char* title : titles) MyAdminManager::appendCsvCell(text, std::string(title));
    text += '\n';
    for (const auto& item : items) {
        // The cells lambda is expected to return one cell per title, in the titles' order; nothing
        // here checks the count.
        for (const auto& cell : cells(item)) MyAdminManager::appendCsvCell(text, cell);
        text += '\n';
    }
    return text;
}

}  // namespace

// --- MyReportPeriod ---

MyDate MyReportPeriod::startOf(sys_days day) {
    const std::chrono::year_month_day date{day};
    // Only year, month and day are set; the time fields keep their defaults for the day's start.
    MyDateComponents fields;
    fields.year = static_cast<int>(date.year());
    fields.month = static_cast<int>(static_cast<unsigned>(date.month()));
    fields.day = static_cast<int>(static_cast<unsigned>(date.day()));
    return MyDateFormatter::date(fields);
}

MyReportPeriod MyReportPeriod::lastDays(int count) {
    const sys_days today = localDay(MyClock::now());
    // The count is clamped to at least 1: lastDays(7) runs from six days ago to today, and 0 or a
    // negative count gives today alone.
    return {today - days(std::max(count, 1) - 1), today};
}

MyReportPeriod MyReportPeriod::lastMonths(int months) {
    const sys_days today = localDay(MyClock::now());
    const std::chrono::year_month_day date{today};
    // Whole months are taken from the year and month first, so the day can be clamped separately
    // below.
    const auto month = date.year() / date.month() - std::chrono::months(std::max(months, 0));
    const auto lastOfMonth =
        std::chrono::year_month_day_last{month.year(), month.month() / std::chrono::last};
    // A day the target month lacks falls back to its last day: on a 31st, going back to a 30-day
    // month lands on the 30th. A negative count is clamped to 0 and gives today alone.
    const auto day = std::min(date.day(), lastOfMonth.day());
    return {sys_days{month.year() / month.month() / day}, today};
}

MyReportPeriod MyReportPeriod::between(MyDate one, MyDate other) {
    const sys_days a = localDay(one);
    // Each instant is reduced to its local day before ordering, so either argument may come first.
    const sys_days b = localDay(other);
    return {std::min(a, b), std::max(a, b)};
}

// --- MyReportTherapy ---

long MyReportTherapy::periodDue() const {
    long due = 0;
    // Due is taken plus missed, and the weeks only cover the period up to today, so later intakes
    // are never counted.
    for (const auto& week : weeks) due += week.taken + week.missed;
    return due;
}

long MyReportTherapy::periodTaken() const {
    long taken = 0;
    for (const auto& week : weeks) taken += week.taken;
    return taken;
}

// --- MyDoctorReport ---

std::filesystem::path MyDoctorReport::folder() {
    return MyPaths::documentsDirectory() / "reports";
}

MyDoctorReport MyDoctorReport::gather(const MyReportPeriod& period) {
    MyDoctorReport report;
    report.period = period;
    MyUserProfile profile;
    profile.setFromLoggedUser();
    // Name and surname are joined by one space, skipping absent or empty parts; a name alone gives
    // no trailing space.
    for (const auto& part : {profile.name, profile.surname}) {
        if (!part || part->empty()) continue;
        if (!report.patientName.empty()) report.patientName += ' ';
        report.patientName += *part;
    }

    auto& data = MyDataManager::instance();
    auto& engine = MyTherapyManager::instance();
    const sys_days today = localDay(MyClock::now());
    // Used below to turn an episode's instant into its day in the device's zone.
    MyDayTexts local{"yyyy_MM_dd"};

    auto therapies = data.allTherapiesByUser(profile.userID);
    // Therapies with no start date sort as MyDate{}.
    std::sort(therapies.begin(), therapies.end(), [](const auto& a, const auto& b) {
        return a->startDate().value_or(MyDate{}) < b->startDate().value_or(MyDate{});
    });
    for (const auto& therapy : therapies) {
        const auto first = engine.firstDayOfTherapy(*therapy);
        // A therapy without a first day cannot be placed in time and is left out of the report.
        if (!first) continue;
        MyReportTherapy row;
        row.firstDay = *first;
        // With no last day the therapy counts as ending on its first day for the overlap test
        // below.
        row.lastDay = engine.lastDayOfTherapy(*therapy).value_or(*first);
        // Kept only when its days overlap the period at either end.
        if (row.lastDay < period.first || row.firstDay > period.last) continue;
        const auto* product = data.getProductById(therapy->productID());
        // Falls back to the product ID when the catalogue does not know the product.
        row.productName = product ? product->details.productName : therapy->productID();
        row.timings = engine.getAllTherapyTiming(*therapy);
        row.figures = engine.getTherapyFigures(*therapy);

        // The strip: the period's weeks up to today, each with its due intakes taken and missed,
        // under the rule the figures follow.
        const sys_days stripEnd = std::min(period.last, today);
        // Weeks start at period.first and step by seven days up to stripEnd; a ten-day period
        // ending today gives two weeks, the second of three days. A period wholly after today
        // gives none.
        for (sys_days week = period.first; week <= stripEnd; week += days(7)) row.weeks.push_back({week});
        MyIntakeRule rule(*therapy);
        MyTherapyDiary::readElements(
            therapy->diary().value_or(std::string()), [&](const MyTherapyDiary::ElementView& element) {
                const auto state =
                    rule.state(element.timingDate(), element.timing, element.status == kStatusEnabled);
                // Only intakes the rule counts as due enter the strip; others are ignored.
                if (!MyIntakeRule::isDue(state)) return;
                const sys_days day = *rule.dayOf(element.timingDate());
                // Due days outside the strip are dropped, which also keeps the week index below in
                // range.
                if (day < period.first || day > stripEnd) return;
                // The index is whole weeks since the period's start: a day nine days after
                // period.first lands in week 1.
                auto& week = row.weeks[static_cast<std::size_t>((day - period.first).count() / 7)];
                // Taken counts as taken; every other due state counts as missed.
                if (state == MyIntakeState::Taken)
                    ++week.taken;
                else
                    ++week.missed;
            });
        report.therapies.push_back(std::move(row));
    }

    // Maps each category ID to its pathology's index, so pathologies appear in the order their
    // first episode is met.
    std::map<std::string, std::size_t> pathologyOf;
    for (auto& episode : data.allEpisodesByUser(profile.userID)) {
        const auto date = episode->episodeDate();
        // Episodes without a date, or whose local day is outside the period, are skipped.
        if (!date || !period.contains(local.day(*date))) continue;
        // An episode without a category is grouped under the empty ID.
        const std::string category = episode->categoryID().value_or(std::string());
        auto [found, added] = pathologyOf.try_emplace(category, report.pathologies.size());
        if (added) {
            const auto* known = data.getCategoryById(category);
            report.pathologies.push_back(
                {category, known ? known->details.categoryName : std::optional<std::string>(), {}});
        }
        report.pathologies[found->second].episodes.push_back(std::move(episode));
    }
    return report;
}

// --- MyPatientCopy ---

MyUser MyPatientCopy::gather() {
    MyUser user;
    // The profile is filled from the signed-in user, and its ID then selects every list below.
    user.profile.setFromLoggedUser();
    const auto userId = user.profile.userID;
    auto& data = MyDataManager::instance();
    for (const auto& therapy : data.allTherapiesByUser(userId)) {
        MyUserTherapy record;
        record.setFromTherapy(*therapy);
        user.therapies.elements.push_back(std::move(record));
    }
    for (const auto& episode : data.allEpisodesByUser(userId)) {
        MyUserEpisode record;
        record.setFromEpisode(*episode);
        user.episodes.elements.push_back(std::move(record));
    }
    for (const auto& favorite : data.allFavoritesByUser(userId)) {
        MyUserFavorite record;
        record.setFromFavorite(*favorite);
        user.favorites.elements.push_back(std::move(record));
    }
    return user;
}

std::vector<std::pair<std::string, std::string>> MyPatientCopy::files(const MyUser& user) {
    auto& data = MyDataManager::instance();
    auto& engine = MyTherapyManager::instance();
    std::vector<std::pair<std::string, std::string>> files;
    // The node is pretty-printed with an indent of 2 and ends with a line break.
    files.emplace_back(kNodeFile, user.getDictionary().dump(2) + "\n");

    // The single profile is wrapped in a one-item list so the CSV helper gives the header and one
    // line.
    const std::vector<MyUserProfile> profiles{user.profile};
    files.emplace_back(
        kProfileFile,
        csv({"userID", "name", "surname", "email", "phone"}, profiles, [](const MyUserProfile& p) {
            return std::vector<std::optional<std::string>>{p.userID, p.name, p.surname, p.email, p.phone};
        }));

    // The figures as the therapies list shows them, from each therapy's stored entity.
    std::map<std::optional<std::string>, MyTherapyFigures> figuresOf;
    // Figures are computed from the stored entities, keyed by therapy ID, because the records
    // carry none.
    for (const auto& stored : data.allTherapiesByUser(user.profile.userID))
        figuresOf[stored->therapyID()] = engine.getTherapyFigures(*stored);
    files.emplace_back(
        kTherapiesFile,
        csv({"therapyID", "productID", "product", "startDate", "endDate", "durationDays", "timesDaily",
             "timings", "due", "taken", "adherence"},
            user.therapies.elements, [&](const MyUserTherapy& t) {
                const auto* product = data.getProductById(t.productID);
                const auto found = figuresOf.find(t.therapyID);
                // A record with no matching stored therapy gets its own stored dates and empty
                // due, taken and adherence cells.
                const MyTherapyFigures* figures = found == figuresOf.end() ? nullptr : &found->second;
                return std::vector<std::optional<std::string>>{
                    t.therapyID, t.productID, product ? product->details.productName : std::string(),
                    // The therapy's first and last days, as every screen names them.
                    figures ? dayCell(figures->firstDay) : dateCell(t.startDate),
                    figures ? dayCell(figures->lastDay) : dateCell(t.endDate), numberCell(t.durationDays),
                    numberCell(t.timesDaily), t.reminderDailyTimings,
                    figures ? std::to_string(figures->due) : std::string(),
                    figures ? std::to_string(figures->taken) : std::string(),
                    figures ? MyTherapyManager::adherenceText(figures->percentage) : std::string()};
            }));

    files.emplace_back(kEpisodesFile, csv({"episodeID", "categoryID", "pathology", "episodeDate", "details"},
                                          user.episodes.elements, [&](const MyUserEpisode& e) {
                                              const auto* category = data.getCategoryById(e.categoryID);
                                              return std::vector<std::optional<std::string>>{
                                                  e.episodeID, e.categoryID,
                                                  category ? category->details.categoryName : std::string(),
                                                  dateCell(e.episodeDate), e.details};
                                          }));

    files.emplace_back(kFavoritesFile,
                       csv({"favoriteID", "elementType", "elementID", "name", "status"},
                           user.favorites.elements, [&](const MyUserFavorite& f) {
                               std::optional<std::string> name;
                               // The element ID is looked up as a product first, then as a
                               // category; an unknown ID gives an empty name.
                               if (const auto* product = data.getProductById(f.elementID))
                                   name = product->details.productName;
                               else if (const auto* category = data.getCategoryById(f.elementID))
                                   name = category->details.categoryName;
                               return std::vector<std::optional<std::string>>{
                                   f.favoriteID, f.elementType, f.elementID, name.value_or(std::string()),
                                   f.status};
                           }));
    return files;
}

std::optional<std::string> MyPatientCopy::write(
    const std::filesystem::path& folder, const std::vector<std::pair<std::string, std::string>>& files) {
    std::error_code error;
    // The folder is made before any file; if that fails the reason is returned and nothing is
    // written.
    MyPaths::createPrivateDirectories(folder, error);
    if (error) return error.message();
    std::vector<std::pair<std::filesystem::path, std::string>> paths;
    paths.reserve(files.size());
    // Each name is joined to the folder, and the writer's own answer is returned unchanged.
    for (const auto& [name, bytes] : files) paths.emplace_back(folder / name, bytes);
    return MyPaths::writeFilesAtomically(paths);
}

std::string MyPatientCopy::folderName() {
    // The name has one-second resolution, so two copies made within the same second get the same
    // name.
    return "curavia-data-" + MyDateFormatter::format(MyClock::now(), "yyyy-MM-dd-HHmmss");
}

}  // namespace curavia
