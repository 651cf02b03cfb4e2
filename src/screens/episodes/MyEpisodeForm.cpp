/*
 * Defines the episode forms, one constant per category, each with its date key, row cell
 * identifier and fields. It also holds the field rules that read, round, format and give starting
 * values to fields in an episode's JSON details. MyEpisodeForm::all() lists three of the forms and
 * forCategory searches only those; kArtrosi is reached through artrosi(). A field is charted when
 * it has chartColor, which the scale helper always sets. The free functions make a new episode:
 * newEpisodeID picks an unused timestamp-based id, and newEpisode creates the stored record and
 * fills it with the logged-in user, the category and enabled status.
 */
#include "screens/episodes/MyEpisodeForm.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <variant>

#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyUtils.h"
#include "records/MyCategory.h"
#include "records/MyEpisodeDetailsManager.h"
#include "records/MyRecord.h"
#include "store/MyCoreDataManager.h"
#include "store/MyEntities.h"
#include "ui/MyTexts.h"

namespace curavia {

namespace {
// The colours of the diaries' charted values; the osteoarthritis diary uses the same three.
const QColor kRed{0xcd, 0x39, 0x39};
const QColor kBlue{0x2b, 0x9f, 0xd0};
const QColor kGreen{0x56, 0x90, 0x59};

// A YesNo field used by the kArtrosi, kEmicrania and kCistite forms; it has no chartColor, so it
// is never charted.
const MyEpisodeField kAntiInflammatories{.key = "antinfiammatoriUtilizzati",
                                         .kind = MyEpisodeField::YesNo,
                                         .labelKey = "strlocEpisodes_Antiinflammatory",
                                         .captionKey = "strlocEpisodes_Creator_Antiinflammatory"};

// A value on the 0 to 10 scale of the chart.
MyEpisodeField scale(std::string key, const char* labelKey, const char* captionKey, const char* detailsKey,
                     QColor color, double initial = 2) {
    // Only the named members are set and every other member keeps its default, so a scale field is
    // charted in the given colour and starts at initial, which is 2 unless given.
    return {.key = std::move(key),
            .labelKey = labelKey,
            .captionKey = captionKey,
            .detailsKey = detailsKey,
            .initial = initial,
            .chartColor = color};
}

// The osteoarthritis diary has screens of its own (named rows and creator); the form serves its
// chart and its month.
const MyEpisodeForm kArtrosi{.categoryID = std::string(kCategoryArtrosi),
                             .dateKey = "dataEpisodio",
                             .cellIdentifier = "cell_artrosi_Identifier",
                             .dateCaptionKey = "strlocEpisodesArtrosi_Creator_EpisodeDate",
                             .fields = {
                                 scale("rigiditaMattino", "strlocEpisodesArtrosi_RigidityMorning",
                                       "strlocEpisodesArtrosi_Creator_RigidityMorning",
                                       "strlocEpisodesArtrosi_Creator_RigidityMorning_Details", kRed),
                                 scale("intensitaDoloreMattino", "strlocEpisodesArtrosi_PainMorning",
                                       "strlocEpisodesArtrosi_Creator_PainMorning",
                                       "strlocEpisodesArtrosi_Creator_PainMorning_Details", kBlue),
                                 scale("intensitaDoloreGiorno", "strlocEpisodesArtrosi_PainDay",
                                       "strlocEpisodesArtrosi_Creator_PainDay",
                                       "strlocEpisodesArtrosi_Creator_PainDay_Details", kGreen),
                                 kAntiInflammatories,
                             }};

// Only two of its fields are charted, since durata and the choice fields lack chartColor. durata
// allows values up to 72, starts at 4 and shows an hours unit.
const MyEpisodeForm kEmicrania{
    .categoryID = std::string(kCategoryEmicrania),
    .dateKey = "dataEpisodio",
    .cellIdentifier = "cell_emicrania_Identifier",
    .dateCaptionKey = "strlocEpisodes_Creator_EpisodeDate",
    .fields = {
        scale("intensitaDolore", "strlocEpisodesEmicrania_Pain", "strlocEpisodesEmicrania_Creator_Pain",
              "strlocEpisodesEmicrania_Creator_Pain_Details", kRed),
        {.key = "durata",
         .labelKey = "strlocEpisodesEmicrania_Duration",
         .captionKey = "strlocEpisodesEmicrania_Creator_Duration",
         .detailsKey = "strlocEpisodesEmicrania_Creator_Duration_Details",
         .maximum = 72,
         .initial = 4,
         .unitKey = "strlocEpisodes_UnitHours"},
        scale("disabilita", "strlocEpisodesEmicrania_Disability",
              "strlocEpisodesEmicrania_Creator_Disability",
              "strlocEpisodesEmicrania_Creator_Disability_Details", kBlue),
        {.key = "sedeEpisodio",
         .kind = MyEpisodeField::Choice,
         .labelKey = "strlocEpisodesEmicrania_Site",
         .captionKey = "strlocEpisodesEmicrania_Creator_Site",
         .options = {{"UNILATERALE", "strlocEpisodesEmicrania_Site_OneSide"},
                     {"BILATERALE", "strlocEpisodesEmicrania_Site_BothSides"},
                     {"FRONTALE", "strlocEpisodesEmicrania_Site_Forehead"},
                     {"NUCALE", "strlocEpisodesEmicrania_Site_BackOfHead"}}},
        {.key = "aura",
         .kind = MyEpisodeField::Choice,
         .labelKey = "strlocEpisodesEmicrania_Aura",
         .captionKey = "strlocEpisodesEmicrania_Creator_Aura",
         .detailsKey = "strlocEpisodesEmicrania_Creator_Aura_Details",
         .options = {{"NESSUNA", "strlocEpisodesEmicrania_Aura_None"},
                     {"VISIVA", "strlocEpisodesEmicrania_Aura_Visual"},
                     {"SENSITIVA", "strlocEpisodesEmicrania_Aura_Sensory"},
                     {"LINGUAGGIO", "strlocEpisodesEmicrania_Aura_Speech"}}},
        kAntiInflammatories,
    }};

// Three charted scale fields, so createMonthGraph draws the first of them widest.
const MyEpisodeForm kCistite{
    .categoryID = std::string(kCategoryCistite),
    .dateKey = "dataEpisodio",
    .cellIdentifier = "cell_cistite_Identifier",
    .dateCaptionKey = "strlocEpisodes_Creator_EpisodeDate",
    .fields = {
        scale("intensitaBruciore", "strlocEpisodesCistite_Burning", "strlocEpisodesCistite_Creator_Burning",
              "strlocEpisodesCistite_Creator_Burning_Details", kRed),
        scale("necessitaMinzione", "strlocEpisodesCistite_Urgency", "strlocEpisodesCistite_Creator_Urgency",
              "strlocEpisodesCistite_Creator_Urgency_Details", kBlue),
        scale("sensazioneSvuotamento", "strlocEpisodesCistite_Emptying",
              "strlocEpisodesCistite_Creator_Emptying", "strlocEpisodesCistite_Creator_Emptying_Details",
              kGreen),
        kAntiInflammatories,
    }};

// Dated by month: dateIsMonth makes putDate store the first day of the chosen month and makes
// titleOf prefer the episode's own date. Weight keeps one decimal within 30 to 200. fine_ciclo
// names inizio_ciclo as the date it may not precede, a rule that dateOrderBroken checks.
const MyEpisodeForm kPCOS{
    .categoryID = std::string(kCategoryPCOS),
    .dateKey = "mese",
    .dateIsMonth = true,
    .cellIdentifier = "cell_pcos_Identifier",
    .dateCaptionKey = "strlocEpisodesPCOS_Creator_Date",
    .fields = {
        {.key = "peso_attuale",
         .labelKey = "strlocEpisodesPCOS_Weight",
         .captionKey = "strlocEpisodesPCOS_Creator_Weight",
         .minimum = 30,
         .maximum = 200,
         .decimals = 1,
         .initial = 60,
         .unitKey = "strlocEpisodes_UnitKilograms",
         .startsFromLast = true},
        scale("qualita_vita", "strlocEpisodesPCOS_QualityOfLife", "strlocEpisodesPCOS_Creator_QualityOfLife",
              "strlocEpisodesPCOS_Creator_QualityOfLife_Details", kGreen, 5),
        scale("peluria_zone_atipiche", "strlocEpisodesPCOS_HairAtypical",
              "strlocEpisodesPCOS_Creator_HairAtypical", "strlocEpisodesPCOS_Creator_HairAtypical_Details",
              kRed, 0),
        scale("peluria_zone_tipiche", "strlocEpisodesPCOS_HairTypical",
              "strlocEpisodesPCOS_Creator_HairTypical", "strlocEpisodesPCOS_Creator_HairTypical_Details",
              kBlue, 0),
        {.key = "inizio_ciclo",
         .kind = MyEpisodeField::Date,
         .labelKey = "strlocEpisodesPCOS_CycleStart",
         .captionKey = "strlocEpisodesPCOS_Creator_CycleStart"},
        {.key = "fine_ciclo",
         .kind = MyEpisodeField::Date,
         .labelKey = "strlocEpisodesPCOS_CycleEnd",
         .captionKey = "strlocEpisodesPCOS_Creator_CycleEnd",
         .notBefore = "inizio_ciclo",
         .notBeforeTextKey = "strlocEpisodesPCOS_CycleEndBeforeStart"},
    }};
}  // namespace

// Finds a Date field whose notBefore rule would break if `key` took `day`. Setting the later field
// compares day with the stored earlier date; setting the earlier field compares day with the
// stored later date. Both dates must exist, and equal local days pass. For example, setting
// fine_ciclo to the 3rd while inizio_ciclo holds the 5th returns the fine_ciclo field. nullptr
// means no rule breaks.
const MyEpisodeField* MyEpisodeForm::dateOrderBroken(const MyJson& details, const std::string& key,
                                                     MyDate day) const {
    for (const MyEpisodeField& later : fields) {
        if (later.kind != MyEpisodeField::Date || later.notBefore.empty()) continue;
        std::optional<MyDate> start;
        std::optional<MyDate> end;
        if (key == later.key) {
            start = MyRecord::getDate(details, later.notBefore);
            end = day;
        } else if (key == later.notBefore) {
            start = day;
            end = MyRecord::getDate(details, later.key);
        }
        if (start && end && localDay(*end) < localDay(*start)) return &later;
    }
    return nullptr;
}

// Compares local calendar days, so a later hour of today is not after today.
bool isAfterToday(MyDate date) {
    return localDay(date) > localDay(MyClock::now());
}

// The smallest change at the field's precision: 1 for decimals 0, and 0.1 for decimals 1.
double MyEpisodeField::step() const {
    return std::pow(10.0, -decimals);
}

// Truncates toward zero to the field's decimals, then clamps to minimum..maximum; NaN or infinity
// gives minimum. With decimals 1, 72.37 becomes 72.3, and 250 on the weight field becomes 200.
double MyEpisodeField::storedNumber(double position) const {
    if (!std::isfinite(position)) return minimum;
    const double scaleOfStep = std::pow(10.0, decimals);
    // The small nudge keeps a value already on a step (72.3 is 722.999... tenths) where it is.
    const double cut = std::trunc(position * scaleOfStep + std::copysign(1e-6, position)) / scaleOfStep;
    return std::clamp(cut, minimum, maximum);
}

// A value that getJsonNumber does not find reads as 0.
double MyEpisodeField::numberIn(const MyJson& details) const {
    const auto number = MyUtils::getJsonNumber(details, key);
    return number ? number->doubleValue() : 0;
}

// True only when getJsonNumber finds a value whose boolValue is true; an absent value reads as no.
bool MyEpisodeField::yesIn(const MyJson& details) const {
    const auto number = MyUtils::getJsonNumber(details, key);
    return number && number->boolValue();
}

// Formats in the current locale with exactly `decimals` digits, then appends the unit's text when
// unitKey is set. For example, 4 on durata gives "4" followed by the hours unit text.
QString MyEpisodeField::numberText(double value) const {
    QString text = QLocale().toString(value, 'f', decimals);
    if (unitKey) text += QStringLiteral(" ") + MyTexts::text(unitKey);
    return text;
}

// Chooses by kind: numbers go through numberText, yes/no becomes localized text, a choice becomes
// its option's text and a date becomes day and short month. A missing choice or date shows a dash,
// and a stored choice matching no option is shown as stored.
QString MyEpisodeField::displayText(const MyJson& details) const {
    static const QString kNone = QStringLiteral("–");
    switch (kind) {
        case Number:
            return numberText(numberIn(details));
        case YesNo:
            return MyTexts::text(yesIn(details) ? "strlocEpisodes_Yes" : "strlocEpisodes_No");
        case Choice: {
            const auto stored = MyUtils::getJsonString(details, key);
            if (!stored || stored->empty()) return kNone;
            const auto option = std::find_if(options.begin(), options.end(),
                                             [&](const Option& each) { return each.value == *stored; });
            return option != options.end() ? MyTexts::text(option->textKey) : QString::fromStdString(*stored);
        }
        case Date: {
            const auto date = MyRecord::getDate(details, key);
            return date ? QString::fromStdString(MyDateFormatter::format(*date, "d MMM")) : kNone;
        }
    }
    return kNone;
}

// Built once. Its first entry is the fallback form for categories without one, and kArtrosi is not
// listed, so forCategory never returns it.
const std::vector<const MyEpisodeForm*>& MyEpisodeForm::all() {
    static const std::vector<const MyEpisodeForm*> forms{&kEmicrania, &kCistite, &kPCOS};
    return forms;
}

const MyEpisodeForm& MyEpisodeForm::artrosi() {
    return kArtrosi;
}

// Linear search over all(); returns nullptr when no listed form matches.
const MyEpisodeForm* MyEpisodeForm::forCategory(std::string_view categoryID) {
    for (const MyEpisodeForm* form : all())
        if (form->categoryID == categoryID) return form;
    return nullptr;
}

// Returns the first field with that key, or nullptr.
const MyEpisodeField* MyEpisodeForm::field(std::string_view key) const {
    for (const MyEpisodeField& each : fields)
        if (each.key == key) return &each;
    return nullptr;
}

// Keeps fields in form order; the diary's series order and line widths follow this order.
std::vector<const MyEpisodeField*> MyEpisodeForm::chartedFields() const {
    std::vector<const MyEpisodeField*> charted;
    for (const MyEpisodeField& each : fields)
        if (each.chartColor) charted.push_back(&each);
    return charted;
}

// For month-dated forms the date moves to 00:00 on the first day of its month before storing, so
// any day in a month stores the same value: the 17th at 14:30 becomes the 1st at 00:00.
void MyEpisodeForm::putDate(MyJson& details, MyDate date) const {
    if (dateIsMonth) {
        MyDateComponents month = MyDateFormatter::components(date);
        month.day = 1;
        month.hour = month.minute = month.second = 0;
        date = MyDateFormatter::date(month);
    }
    MyRecord::put(details, dateKey, std::optional<MyDate>(date));
}

// Starts a details object with the date and each field's starting value. Number fields get initial
// passed through storedNumber, stored as an integer when decimals is 0 (a scale's 2 stays 2) and
// as a double otherwise (weight 60 becomes 60.0). A choice takes its first option's value, yes/no
// starts false, and Date fields are left out until set.
MyJson MyEpisodeForm::newDetails(MyDate date) const {
    MyJson details = MyJson::object();
    putDate(details, date);
    for (const MyEpisodeField& each : fields) {
        switch (each.kind) {
            case MyEpisodeField::Number:
                details[each.key] = each.decimals == 0 ? MyJson(std::int64_t(each.storedNumber(each.initial)))
                                                       : MyJson(each.storedNumber(each.initial));
                break;
            case MyEpisodeField::Choice:
                details[each.key] = each.options.front().value;
                break;
            case MyEpisodeField::YesNo:
                details[each.key] = false;
                break;
            case MyEpisodeField::Date:
                break;
        }
    }
    return details;
}

// Returns an empty object when the manager has no details; otherwise the record type held by the
// variant supplies its dictionary.
MyJson MyEpisodeForm::detailsOf(const MyEpisodes& episode) const {
    const auto details = MyEpisodeDetailsManager::instance().getDetails(episode);
    if (!details) return MyJson::object();
    return std::visit([](const auto& record) { return record.getDictionary(); }, *details);
}

// Returns an empty string when no date is stored. For month-dated forms, the episode's own date,
// when given, replaces the stored first-of-month date in the title.
QString MyEpisodeForm::titleOf(const MyJson& details, std::optional<MyDate> episodeDate) const {
    auto date = MyRecord::getDate(details, dateKey);
    if (date && dateIsMonth) date = episodeDate.value_or(*date);
    if (!date) return {};
    return QString::fromStdString(MyDateFormatter::format(*date, "dd MMMM yyyy"));
}

// Ids are "ep_" plus a millisecond timestamp. While an episode with that id exists, the number
// goes up by one, so two episodes made in the same millisecond get ids one apart.
std::string newEpisodeID() {
    long long milliseconds = std::stoll(MyUtils::getCurrentTimestampString());
    std::string id = "ep_" + std::to_string(milliseconds);
    while (MyCoreDataManager::instance().fetch<MyEpisodes>(id)) id = "ep_" + std::to_string(++milliseconds);
    return id;
}

// Logs and returns nullptr when the store cannot make the record. Otherwise the new record is tied
// to the logged-in user and the category, gets its id set and is marked enabled.
std::shared_ptr<MyEpisodes> newEpisode(std::string_view categoryID) {
    const std::string id = newEpisodeID();
    auto episode = MyCoreDataManager::instance().fetchOrCreate<MyEpisodes>(id);
    if (!episode) {
        MyUtils::log("Error: the episode could not be made");
        return nullptr;
    }
    episode->setUserID(MyApp::loginManager().getUserLoggedId());
    episode->setCategoryID(std::string(categoryID));
    episode->setEpisodeID(id);
    episode->setStatus(std::string(kStatusEnabled));
    return episode;
}

}  // namespace curavia
