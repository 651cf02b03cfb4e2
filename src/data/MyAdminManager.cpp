#include "data/MyAdminManager.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <system_error>

#include "core/MyDateFormatter.h"
#include "core/MyPaths.h"
#include "core/MyUtils.h"
#include "data/MyDataManager.h"
#include "therapy/MyTherapyManager.h"

namespace curavia {

namespace {

constexpr std::string_view kMissing = "(null)";
constexpr std::string_view kUserTitles = "UserID;Nome;Cognome;Email;Telefono;";
constexpr auto kExportLifetime = std::chrono::hours(24);

// A text cell and its ";". A text holding the separator, a quote or a line break is quoted (quotes
// doubled), so it stays one cell; a text a spreadsheet would run as a formula is led by an
// apostrophe. Any other text is written as it is.
void appendText(std::string& line, const std::optional<std::string>& text) {
    if (!text) {
        line += kMissing;
        line += ';';
        return;
    }
    std::string cell;
    if (!text->empty() && std::string_view("=+-@\t\r").find(text->front()) != std::string_view::npos)
        cell = "'";
    cell += *text;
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

void appendCount(std::string& line, long long count) {
    line += std::to_string(count);
    line += ';';
}

void appendPercentage(std::string& line, float percentage, const char* format) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(percentage));
    line += buffer;
}

// A calendar day as "dd-MM-yyyy" in the device's zone (the cached formatters), "(null)" when absent.
void appendDate(std::string& line, const std::optional<MyDate>& date, const char* zone = nullptr) {
    if (!date) {
        line += kMissing;
    } else if (zone) {
        line += MyDateFormatter::format(*date, "dd-MM-yyyy", zone, "en_US_POSIX");
    } else {
        line += MyDateFormatter::format(*date, "dd-MM-yyyy");
    }
    line += ';';
}

std::optional<std::string> withCommas(std::optional<std::string> text) {
    if (text) std::replace(text->begin(), text->end(), ';', ',');
    return text;
}

std::string userFields(const MyUserDetails& user) {
    std::string line;
    appendText(line, user.userID());
    appendText(line, user.name());
    appendText(line, user.surname());
    appendText(line, user.email());
    appendText(line, user.phone());
    return line;
}

// One line per item, joined by line breaks; the user fields and the fixed text when there is none.
template <typename Item, typename Write>
std::string block(const MyUserDetails& user, const std::vector<Item>& items, std::string_view none,
                  Write write) {
    const auto fields = userFields(user);
    if (items.empty()) return fields + std::string(none);
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += '\n';
        text += fields;
        write(text, *item);
    }
    return text;
}

std::optional<std::string> productName(const std::optional<std::string>& productId) {
    const auto* product = MyDataManager::instance().getProductById(productId);
    return product ? product->details.productName : std::nullopt;
}

std::optional<std::string> categoryName(const std::optional<std::string>& categoryId) {
    const auto* category = MyDataManager::instance().getCategoryById(categoryId);
    return category ? category->details.categoryName : std::nullopt;
}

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
    const auto unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::string bytes = "\xFF\xFE";
    bytes.reserve(2 + 2 * static_cast<std::size_t>(unicode.length()));
    for (int32_t i = 0; i < unicode.length(); ++i) {
        const char16_t unit = unicode.charAt(i);
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

}  // namespace

MyAdminManager& MyAdminManager::instance() {
    static MyAdminManager manager;
    return manager;
}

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
    auto& data = MyDataManager::instance();
    const auto therapies = data.allTherapiesByUser(user.userID());
    long long due = 0;
    long long taken = 0;
    for (const auto& therapy : therapies) {
        const auto figures = MyTherapyManager::instance().getTherapyFigures(*therapy);
        due += figures.due;
        taken += figures.taken;
    }
    std::string line = userFields(user);
    appendCount(line, static_cast<long long>(therapies.size()));
    appendPercentage(line,
                     MyTherapyManager::adherencePercentage(static_cast<long>(taken), static_cast<long>(due)),
                     "%.1f%%;");
    appendCount(line, taken);
    appendCount(line, MyTherapyManager::notTakenCount(static_cast<long>(taken), static_cast<long>(due)));
    appendCount(line, static_cast<long long>(data.allEpisodesByUser(user.userID()).size()));
    return line;
}

std::string MyAdminManager::getStringCsvForUserTherapy(const MyUserDetails& user) {
    return block(user, MyDataManager::instance().allTherapiesByUser(user.userID()), "Nessuna Terapia",
                 [](std::string& line, const MyTherapies& therapy) {
                     const auto figures = MyTherapyManager::instance().getTherapyFigures(therapy);
                     appendText(line, therapy.therapyID());
                     appendText(line, productName(therapy.productID()));
                     appendPercentage(line, figures.percentage, "%.0f%%;");
                     // A therapy's dates are calendar days kept as 00:00 UTC: read in UTC, they are
                     // the days the patient chose in every zone.
                     appendDate(line, therapy.startDate(), "UTC");
                     appendDate(line, therapy.endDate(), "UTC");
                     appendCount(line, therapy.durationDays() ? therapy.durationDays()->intValue() : 0);
                     appendCount(line, therapy.timesDaily() ? therapy.timesDaily()->intValue() : 0);
                     appendText(line, withCommas(therapy.reminderDailyTimings()));
                     appendCount(line, figures.taken);
                     appendCount(line, figures.notTaken);
                 });
}

std::string MyAdminManager::getStringCsvForUserEpisode(const MyUserDetails& user) {
    return block(user, MyDataManager::instance().allEpisodesByUser(user.userID()), "Nessun episodio",
                 [](std::string& line, const MyEpisodes& episode) {
                     appendText(line, episode.episodeID());
                     appendText(line, categoryName(episode.categoryID()));
                     appendText(line, withCommas(episode.details()));
                     appendDate(line, episode.episodeDate());
                 });
}

std::string MyAdminManager::getStringCsvForUserFavorites(const MyUserDetails& user) {
    return block(user, MyDataManager::instance().allFavoritesByUser(user.userID()), "Nessun Preferito",
                 [](std::string& line, const MyFavorite& favorite) {
                     const auto type = favorite.elementType();
                     appendText(line, type);
                     // Another kind of element has no name column at all.
                     if (type == "ELEMENT_TYPE_PRODUCT") appendText(line, productName(favorite.elementID()));
                     if (type == "ELEMENT_TYPE_CATEGORY")
                         appendText(line, categoryName(favorite.elementID()));
                 });
}

std::filesystem::path MyAdminManager::writeToFile(const std::string& text, const std::string& fileName) {
    removeOldExports();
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
    const auto cutoff = std::filesystem::file_time_type::clock::now() - kExportLifetime;
    for (const auto& entry : std::filesystem::directory_iterator(exportDirectory(), error)) {
        std::error_code ignored;
        if (entry.is_regular_file(ignored) && entry.last_write_time(ignored) < cutoff)
            std::filesystem::remove(entry.path(), ignored);
    }
}

}  // namespace curavia
