#include "records/MyRecord.h"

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

}  // namespace curavia
