#include "records/MyRecord.h"

#include <chrono>

#include "core/MyInstantTexts.h"
#include "records/MyRecordHooks.h"

namespace curavia {

MyJson MyRecord::parse(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    MyJson value = parseJsonOrDiscarded(*text);
    if (value.is_discarded()) return nullptr;
    return value;
}

std::string MyRecord::toJsonText(const MyJson& value) {
    try {
        return value.dump();
    } catch (const MyJson::exception& error) {
        MyUtils::log(std::string("Error: ") + error.what());
        return {};
    }
}

std::optional<std::string> MyRecord::textOf(const MyJson& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

// A date is written twice (put): the text under the key, which has no zone and which readers of
// earlier versions know, and its instant under the key + "UTC", which reads the same in every zone and
// is preferred. The text alone is read as before. A text that no zone's clock could show for the
// instant (more than 14 hours apart) was changed since by a writer that knows only the text: it wins.
std::optional<MyDate> MyRecord::getDate(const MyJson& map, std::string_view key) {
    // Zones run from 12 hours behind UTC to 14 ahead.
    constexpr auto kWidestOffset = std::chrono::hours(14);
    const auto text = MyUtils::getJsonString(map, key);
    const auto instant = MyUtils::getJsonString(map, std::string(key).append(kJsonInstantSuffix));
    const auto exact = instant ? instantOfText(*instant) : std::nullopt;
    if (!exact) return MyUtils::getDateFromJson(text);
    const auto wall = text ? wallTimeOfDateText(*text) : std::nullopt;
    if (wall && (*wall - *exact > kWidestOffset || *exact - *wall > kWidestOffset))
        return MyUtils::getDateFromJson(text);
    return exact;
}

void MyRecord::put(MyJson& map, std::string_view key, const std::optional<std::string>& value) {
    if (value) map[std::string(key)] = *value;
}

void MyRecord::put(MyJson& map, std::string_view key, const std::optional<MyNumber>& value) {
    if (value) map[std::string(key)] = value->toJson();
}

void MyRecord::put(MyJson& map, std::string_view key, const std::optional<MyDate>& value) {
    if (!value) return;
    map[std::string(key)] = MyUtils::getDateToJson(*value);
    map[std::string(key).append(kJsonInstantSuffix)] = instantText(*value);
}

bool MyRecord::isFavorite(const std::optional<std::string>& elementId, std::string_view elementType) {
    const auto hooks = MyHooks<MyRecordHooks>::installed();
    return hooks->isFavorite && hooks->isFavorite(elementId, std::string(elementType));
}

void MyRecord::setFavorite(const std::optional<std::string>& elementId, std::string_view elementType,
                           std::string_view newStatus) {
    const auto hooks = MyHooks<MyRecordHooks>::installed();
    if (hooks->setFavorite) hooks->setFavorite(elementId, std::string(elementType), std::string(newStatus));
}

}  // namespace curavia
