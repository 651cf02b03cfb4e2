#include "records/MyRecord.h"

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

std::optional<MyDate> MyRecord::getDate(const MyJson& map, std::string_view key) {
    return MyUtils::getDateFromJson(MyUtils::getJsonString(map, key));
}

void MyRecord::put(MyJson& map, std::string_view key, const std::optional<std::string>& value) {
    if (value) map[std::string(key)] = *value;
}

void MyRecord::put(MyJson& map, std::string_view key, const std::optional<MyNumber>& value) {
    if (value) map[std::string(key)] = value->toJson();
}

void MyRecord::put(MyJson& map, std::string_view key, const std::optional<MyDate>& value) {
    if (value) map[std::string(key)] = MyUtils::getDateToJson(*value);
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
