#include "core/MyTextDates.h"

#include <functional>
#include <unordered_map>

#include "core/MyDateFormatter.h"
#include "core/MyDevice.h"

namespace curavia {

namespace {

// Looked up by view: most date texts are longer than a string keeps without allocating.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

constexpr std::size_t kTextsPerTable = 1 << 16;
constexpr std::size_t kTablesPerThread = 8;

}  // namespace

struct MyTextDates::Table {
    std::string pattern;
    std::string zoneId;
    std::string localeId;
    std::unordered_map<std::string, std::optional<MyDate>, TextHash, std::equal_to<>> dates;
};

MyTextDates::MyTextDates(std::string_view pattern) {
    std::string zoneId = MyDevice::timeZoneId();
    std::string localeId = MyDevice::localeId();
    std::string key;
    key.reserve(pattern.size() + zoneId.size() + localeId.size() + 2);
    key.append(pattern).append(1, '\x1f').append(localeId).append(1, '\x1f').append(zoneId);
    // Shared with the instances reading from a table, so that dropping it here frees nothing in use.
    thread_local std::unordered_map<std::string, std::shared_ptr<Table>> tables;
    auto found = tables.find(key);
    if (found == tables.end()) {
        if (tables.size() >= kTablesPerThread) tables.clear();
        auto table =
            std::make_shared<Table>(Table{std::string(pattern), std::move(zoneId), std::move(localeId), {}});
        found = tables.emplace(std::move(key), std::move(table)).first;
    }
    table_ = found->second;
}

MyTextDates::~MyTextDates() = default;

std::optional<MyDate> MyTextDates::date(std::string_view text) {
    if (hasLast_ && lastText_ == text) return lastDate_;
    auto& dates = table_->dates;
    auto found = dates.find(text);
    if (found == dates.end()) {
        if (dates.size() >= kTextsPerTable) dates.clear();
        found = dates
                    .emplace(std::string(text),
                             MyDateFormatter::parse(text, table_->pattern, table_->zoneId, table_->localeId))
                    .first;
    }
    hasLast_ = true;
    lastText_.assign(text);  // into the capacity it has: no allocation per text
    lastDate_ = found->second;
    return lastDate_;
}

}  // namespace curavia
