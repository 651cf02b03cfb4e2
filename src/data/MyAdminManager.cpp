/*
 * Builds the administrator's four export files from every user in the store and writes them as
 * UTF-16 text. Each public writer hands writeAll its header and one per-user block method.
 * writeAll walks getAllUsers, joins the blocks with line breaks and passes the text to
 * writeToFile, which prunes day-old exports first. The block methods take therapies, episodes and
 * favourites from one cached Reading. reading() throws that cache away when the store's content
 * stamp, the device zone or the local day changes, and a logout drops it too. Every text cell goes
 * through appendCsvCell; counts, percentages and days are appended bare.
 */
#include "data/MyAdminManager.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <system_error>

#include "account/MyLoginManager.h"
#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyDevice.h"
#include "core/MyPaths.h"
#include "core/MyUtils.h"
#include "data/MyDataManager.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"

namespace curavia {

namespace {

// The text every column writes for an absent value, the same in text cells, dates and days, so a
// spreadsheet sees one marker for it.
constexpr std::string_view kMissing = "(null)";
// The five titles match the cells userFields writes, in the same order. Each file's header appends
// its own titles, each ending in ';' like every cell.
constexpr std::string_view kUserTitles = "UserID;Nome;Cognome;Email;Telefono;";
// removeOldExports deletes a file whose last write is older than now minus this span.
constexpr auto kExportLifetime = std::chrono::hours(24);

// Counts are written bare rather than through appendCsvCell, so they get no quoting and no
// apostrophe.
void appendCount(std::string& line, long long count) {
    line += std::to_string(count);
    line += ';';
}

// The user's overall adherence, with one decimal (a therapy's is whole, as the app shows it).
void appendOverallPercentage(std::string& line, float percentage) {
    // to_chars: a file's numbers never follow the device's locale ("66.7", never "66,7").
    char buffer[32];
    // With fixed notation and precision 1 the value is rounded to one decimal: 66.666 becomes
    // "66.7".
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(percentage),
                                       std::chars_format::fixed, 1);
    // Only the written characters are appended, up to the end pointer to_chars returns, because
    // the buffer is not zero-terminated.
    line.append(buffer, written.ptr);
    line += "%;";
}

// A calendar day as "dd-MM-yyyy" in the device's zone (the cached formatters), "(null)" when absent.
void appendDate(std::string& line, const std::optional<MyDate>& date) {
    if (!date) {
        line += kMissing;
    } else {
        line += MyDateFormatter::format(*date, "dd-MM-yyyy");
    }
    line += ';';
}

// A calendar day as "dd-MM-yyyy", "(null)" when absent.
void appendDay(std::string& line, const std::optional<std::chrono::sys_days>& day) {
    if (!day) {
        line += kMissing;
    } else {
        // A sys_days value is a count of days, so the calendar date is taken as it is, with no
        // zone applied, unlike appendDate.
        const std::chrono::year_month_day date{*day};
        char text[24];
        // Day and month are padded to two digits and the year to four, so day 5 of month 3 starts
        // "05-03-".
        std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(date.day()),
                      static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
        line += text;
    }
    line += ';';
}

// Turns each ';' in the text into ',', so a free text keeps its parts apart without the separator.
// An absent text stays absent and becomes "(null)" later.
std::optional<std::string> withCommas(std::optional<std::string> text) {
    if (text) std::replace(text->begin(), text->end(), ';', ',');
    return text;
}

// Every line of every block begins with these five cells, so each line can be read on its own.
std::string userFields(const MyUserDetails& user) {
    std::string line;
    MyAdminManager::appendCsvCell(line, user.userID());
    MyAdminManager::appendCsvCell(line, user.name());
    MyAdminManager::appendCsvCell(line, user.surname());
    MyAdminManager::appendCsvCell(line, user.email());
    MyAdminManager::appendCsvCell(line, user.phone());
    return line;
}

// One line per item, joined by line breaks; the user fields and the fixed text when there is none.
template <typename Item, typename Write>
std::string block(const MyUserDetails& user, const std::vector<Item>& items, std::string_view none,
                  Write write) {
    // The user's cells are built once and copied in front of each item's line.
    const auto fields = userFields(user);
    // The fixed text is appended as it is, not as a cell, so a user with no items gets a line with
    // no ';' after that text.
    if (items.empty()) return fields + std::string(none);
    std::string text;
    for (const auto& item : items) {
        // The line break goes only between lines, so the block does not end in one; writeAll adds
        // the break after each user's block.
        if (!text.empty()) text += '\n';
        text += fields;
        write(text, item);
    }
    return text;
}

// A user's list of a map by user id; empty for a user with none.
template <typename Map>
const typename Map::mapped_type& itemsOf(const Map& byUser, const std::optional<std::string>& userId) {
    // A static empty list lets the function return a reference that stays valid for a user with no
    // entry.
    static const typename Map::mapped_type none;
    // The keys are optional strings, so an absent user id finds the items stored under an absent
    // owner.
    const auto found = byUser.find(userId);
    return found == byUser.end() ? none : found->second;
}

// A product id the catalogue does not hold, or an absent one, gives an absent name, which is
// written as "(null)".
std::optional<std::string> productName(const std::optional<std::string>& productId) {
    const auto* product = MyDataManager::instance().getProductById(productId);
    return product ? product->details.productName : std::nullopt;
}

std::optional<std::string> categoryName(const std::optional<std::string>& categoryId) {
    const auto* category = MyDataManager::instance().getCategoryById(categoryId);
    return category ? category->details.categoryName : std::nullopt;
}

// The block method comes in as a member pointer so the four exports share the header, the user
// loop and the naming. The file is named "Export_", then the kind, then the current timestamp
// string.
std::filesystem::path writeAll(MyAdminManager& manager, std::string_view kind, std::string header,
                               std::string (MyAdminManager::*userBlock)(const MyUserDetails&)) {
    std::string text = std::move(header);
    text += '\n';
    for (const auto& user : MyDataManager::instance().getAllUsers()) {
        text += (manager.*userBlock)(*user);
        text += '\n';
    }
    return manager.writeToFile(text,
                               "Export_" + std::string(kind) + "_" + MyUtils::getCurrentTimestampString());
}

// UTF-16 little-endian with its byte-order mark.
std::string utf16WithByteOrderMark(const std::string& text) {
    // The length counts UTF-16 code units, so a character outside the basic plane takes two units
    // and both are written.
    const auto unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    const auto length = static_cast<std::size_t>(unicode.length());
    const char16_t* units = unicode.getBuffer();
    // Two bytes for the byte-order mark, then two bytes for each code unit.
    std::string bytes(2 + 2 * length, '\0');
    bytes[0] = '\xFF';
    bytes[1] = '\xFE';
    for (std::size_t i = 0; i < length; ++i) {
        // The low byte comes first for little-endian order: the unit 0x00E8 becomes the bytes E8
        // then 00.
        bytes[2 + 2 * i] = static_cast<char>(units[i] & 0xFF);
        bytes[3 + 2 * i] = static_cast<char>(units[i] >> 8);
    }
    return bytes;
}

}  // namespace

// Read from the store once and shared by the four files while the store, the day and the zone stay
// as they were: the therapies' diaries are most of the store, and the profile and therapy files
// both need their figures, as both need the episodes. Each kind is read when a file first needs it.
void MyAdminManager::appendCsvCell(std::string& line, const std::optional<std::string>& text) {
    if (!text) {
        line += kMissing;
        line += ';';
        return;
    }
    // The cell is built apart from the line so the apostrophe ends up inside the quotes when the
    // cell needs quoting.
    std::string cell;
    // An empty text gets no apostrophe. "-3" is written as '-3 and "=A1" as '=A1.
    if (!text->empty() && std::string_view("=+-@\t\r").find(text->front()) != std::string_view::npos)
        cell = "'";
    cell += *text;
    // The test runs on the prefixed cell. a"b becomes "a""b" followed by ';'.
    if (cell.find_first_of(";\"\n\r") == std::string::npos) {
        line += cell;
    } else {
        line += '"';
        for (const char c : cell) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    line += ';';
}

// Each kind is held as an optional: absent means not read yet, while an empty map means it was
// read and holds nothing.
struct MyAdminManager::Reading {
    // What a therapy's line shows; its diary is read into the figures and not kept.
    struct Therapy {
        std::optional<std::string> therapyID;
        std::optional<std::string> productID;
        std::optional<MyNumber> durationDays;
        std::optional<MyNumber> timesDaily;
        std::optional<std::string> reminderDailyTimings;
        MyTherapyFigures figures;
    };

    // reading() compares these three fields with the current ones to decide whether the cached
    // kinds still hold.
    std::uint64_t storeStamp = 0;
    std::string zone;
    MyDateComponents today;
    std::optional<std::map<std::optional<std::string>, std::vector<Therapy>>> therapies;
    std::optional<MyDataManager::ItemsByUser<MyEpisodes>> episodes;
    std::optional<MyDataManager::ItemsByUser<MyFavorite>> favorites;

    const std::vector<Therapy>& therapiesOf(const std::optional<std::string>& userId) {
        if (!therapies) {
            therapies.emplace();
            // Figures are computed from each live therapy entity, and the entity's pointer is
            // reset before the next one, so only one diary is held at a time.
            for (auto& [owner, list] : MyDataManager::instance().allTherapiesOfEveryUser()) {
                auto& rows = (*therapies)[owner];
                rows.reserve(list.size());
                for (auto& therapy : list) {
                    rows.push_back({therapy->therapyID(), therapy->productID(), therapy->durationDays(),
                                    therapy->timesDaily(), therapy->reminderDailyTimings(),
                                    MyTherapyManager::instance().computeTherapyFigures(*therapy)});
                    // Its diary is freed as soon as its figures are read.
                    therapy.reset();
                }
            }
        }
        return itemsOf(*therapies, userId);
    }

    const std::vector<std::shared_ptr<MyEpisodes>>& episodesOf(const std::optional<std::string>& userId) {
        // One store fetch for all users; later users and later files reuse the grouped result.
        if (!episodes) episodes = MyDataManager::instance().allEpisodesOfEveryUser();
        return itemsOf(*episodes, userId);
    }

    const std::vector<std::shared_ptr<MyFavorite>>& favoritesOf(const std::optional<std::string>& userId) {
        if (!favorites) favorites = MyDataManager::instance().allFavoritesOfEveryUser();
        return itemsOf(*favorites, userId);
    }
};

// A function-local static, so it is built on first use and lives until the program ends, which the
// logout observer's captured this relies on.
MyAdminManager& MyAdminManager::instance() {
    static MyAdminManager manager;
    return manager;
}

// The observer resets the cache on logout, so the next export reads the store again.
MyAdminManager::MyAdminManager()
    : loggedOut_(kEventLoggedOut, [this](const MyUserInfo&) { reading_.reset(); }) {}
MyAdminManager::~MyAdminManager() = default;

MyAdminManager::Reading& MyAdminManager::reading() {
    // Any change of the content stamp, the zone, or the calendar day in that zone gives a fresh,
    // empty Reading. An export just after midnight reads again, because the figures depend on the
    // day.
    const auto stamp = MyCoreDataManager::instance().contentStamp();
    auto zone = MyDevice::timeZoneId();
    const auto now = MyDateFormatter::components(MyClock::now(), zone);
    // Only year, month and day are compared, so a later export on the same local day keeps the
    // cache.
    const MyDateComponents today{now.year, now.month, now.day};
    if (!reading_ || reading_->storeStamp != stamp || reading_->zone != zone || reading_->today != today) {
        reading_ = std::make_unique<Reading>();
        reading_->storeStamp = stamp;
        reading_->zone = std::move(zone);
        reading_->today = today;
    }
    return *reading_;
}

// The titles after the user's five follow the order in which getStringCsvForUserProfile appends
// its cells.
std::filesystem::path MyAdminManager::writeOnFileCsvAllPatientProfiles() {
    return writeAll(*this, "Profiles",
                    std::string(kUserTitles) +
                        "Totale Terapie;Totale Aderenza;Totale Assunzioni Prese;Totale Assunzioni Non Prese;"
                        "Totale Episodi Registrati;",
                    &MyAdminManager::getStringCsvForUserProfile);
}

std::filesystem::path MyAdminManager::writeOnFileCsvAllPatientTherapies() {
    return writeAll(*this, "Therapies",
                    std::string(kUserTitles) +
                        "TerapiaID;Prodotto;Aderenza;Inizio;Fine;Durata;Assunzioni Giornaliere;"
                        "Orari Assunzioni Giornaliere;Assunzioni prese;Assunzioni non prese;",
                    &MyAdminManager::getStringCsvForUserTherapy);
}

std::filesystem::path MyAdminManager::writeOnFileCsvAllPatientEpisodes() {
    return writeAll(*this, "Episodes", std::string(kUserTitles) + "EpisodioID;Categoria;Dettagli;Data;",
                    &MyAdminManager::getStringCsvForUserEpisode);
}

std::filesystem::path MyAdminManager::writeOnFileCsvAllPatientFavorites() {
    return writeAll(*this, "Favorites", std::string(kUserTitles) + "Tipo Elemento;Nome Elemento;",
                    &MyAdminManager::getStringCsvForUserFavorites);
}

std::string MyAdminManager::getStringCsvForUserProfile(const MyUserDetails& user) {
    auto& read = reading();
    const auto& therapies = read.therapiesOf(user.userID());
    // Counts from all of the user's therapies are summed. They are cast to long only for the
    // therapy manager's calls.
    long long due = 0;
    long long taken = 0;
    for (const auto& therapy : therapies) {
        due += therapy.figures.due;
        taken += therapy.figures.taken;
    }
    std::string line = userFields(user);
    appendCount(line, static_cast<long long>(therapies.size()));
    // Adherence comes from the summed counts, not from an average of each therapy's percentage.
    // With 9 of 10 and 0 of 2, it is computed from 9 taken of 12 due.
    appendOverallPercentage(
        line, MyTherapyManager::adherencePercentage(static_cast<long>(taken), static_cast<long>(due)));
    appendCount(line, taken);
    appendCount(line, MyTherapyManager::notTakenCount(static_cast<long>(taken), static_cast<long>(due)));
    // The episode count comes from the same cached reading the episodes file uses.
    appendCount(line, static_cast<long long>(read.episodesOf(user.userID()).size()));
    return line;
}

std::string MyAdminManager::getStringCsvForUserTherapy(const MyUserDetails& user) {
    return block(user, reading().therapiesOf(user.userID()), "Nessuna Terapia",
                 [](std::string& line, const Reading::Therapy& therapy) {
                     const auto& figures = therapy.figures;
                     MyAdminManager::appendCsvCell(line, therapy.therapyID);
                     MyAdminManager::appendCsvCell(line, productName(therapy.productID));
                     // The adherence text is appended bare, not as a cell, and its ';' is added
                     // after it.
                     line += MyTherapyManager::adherenceText(figures.percentage);
                     line += ';';
                     // The therapy's first and last days as the engine counts them, the days every
                     // screen names (the stored end is an instant of the zone it was chosen in).
                     appendDay(line, figures.firstDay);
                     appendDay(line, figures.lastDay);
                     // An absent duration or daily count is written as 0 rather than "(null)".
                     appendCount(line, therapy.durationDays ? therapy.durationDays->intValue() : 0);
                     appendCount(line, therapy.timesDaily ? therapy.timesDaily->intValue() : 0);
                     MyAdminManager::appendCsvCell(line, withCommas(therapy.reminderDailyTimings));
                     appendCount(line, figures.taken);
                     appendCount(line, figures.notTaken);
                 });
}

std::string MyAdminManager::getStringCsvForUserEpisode(const MyUserDetails& user) {
    return block(user, reading().episodesOf(user.userID()), "Nessun episodio",
                 [](std::string& line, const std::shared_ptr<MyEpisodes>& episode) {
                     MyAdminManager::appendCsvCell(line, episode->episodeID());
                     MyAdminManager::appendCsvCell(line, categoryName(episode->categoryID()));
                     MyAdminManager::appendCsvCell(line, withCommas(episode->details()));
                     appendDate(line, episode->episodeDate());
                 });
}

std::string MyAdminManager::getStringCsvForUserFavorites(const MyUserDetails& user) {
    return block(user, reading().favoritesOf(user.userID()), "Nessun Preferito",
                 [](std::string& line, const std::shared_ptr<MyFavorite>& favorite) {
                     // The type is always written as a cell. Only the two known types add a
                     // second, name cell.
                     const auto type = favorite->elementType();
                     MyAdminManager::appendCsvCell(line, type);
                     // Another kind of element has no name column at all.
                     if (type == "ELEMENT_TYPE_PRODUCT")
                         MyAdminManager::appendCsvCell(line, productName(favorite->elementID()));
                     if (type == "ELEMENT_TYPE_CATEGORY")
                         MyAdminManager::appendCsvCell(line, categoryName(favorite->elementID()));
                 });
}

std::filesystem::path MyAdminManager::writeToFile(const std::string& text, const std::string& fileName) {
    // Pruning runs before writing, so the file written now cannot be removed by this same call.
    removeOldExports();
    // The name is used as given; no extension is added here.
    auto path = exportDirectory() / fileName;
    if (const auto failure = MyPaths::writeFileAtomically(path, utf16WithByteOrderMark(text)))
        MyUtils::log("Error writing file at " + path.string() + "\n" + *failure);
    return path;
}

std::filesystem::path MyAdminManager::exportDirectory() {
    return MyPaths::appDataDirectory() / "exports";
}

void MyAdminManager::removeOldExports() {
    std::error_code error;
    // The cutoff uses the file clock, the same clock last_write_time answers in, so the two times
    // compare directly.
    const auto cutoff = std::filesystem::file_time_type::clock::now() - kExportLifetime;
    // The error-code overload makes a missing folder yield an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(exportDirectory(), error)) {
        std::error_code ignored;
        // Only regular files are removed. A failed check or removal is ignored, so the remaining
        // entries are still checked.
        if (entry.is_regular_file(ignored) && entry.last_write_time(ignored) < cutoff)
            std::filesystem::remove(entry.path(), ignored);
    }
}

}  // namespace curavia
