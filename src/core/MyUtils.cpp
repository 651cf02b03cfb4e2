/*
 * Static helpers shared across the app: timestamped log lines written through MyLog, colours
 * parsed from hexadecimal text, localized month names made by formatting a fixed date, and readers
 * that pull typed values out of JSON objects. The JSON readers all go through one lookup that
 * treats a non-object, a missing key and a JSON null alike as absent. The setCorrectValue
 * functions then choose between a read value and the previous one. Dates travel as text in
 * kJsonDatePattern and are parsed through MyTextDates' per-thread cache.
 */
#include "core/MyUtils.h"

#include <algorithm>
#include <cctype>

#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyDevice.h"
#include "core/MyLog.h"
#include "core/MyTextDates.h"

namespace curavia {

void MyUtils::logCurrentMethod(std::string_view tag) {
    std::string line = "\n[";
    line += MyDateFormatter::format(MyClock::now(), "HH:mm:ss");
    line += "] thread:";
    line += MyLog::currentThreadDescription();
    line += " - method:";
    line += tag;
    MyLog::write(line);
}

void MyUtils::log(std::string_view line) {
    MyLog::write(line);
}

std::string MyUtils::getCurrentTimestampString() {
    return std::to_string(millisecondsOf(MyClock::now()));
}

MyColor MyUtils::colorFromHexString(const std::optional<std::string>& text) {
    if (!text) return {};
    std::string_view digits = *text;
    // Accepts "#", "0x" or "0X" before the digits, or none; "#0x" loses both prefixes.
    if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits.remove_prefix(2);
    // Reads hexadecimal digits up to the first other character; only the low 24 bits count, so
    // the value may wrap silently past 32 bits without changing the answer's low bits.
    std::uint64_t value = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    // For "#FF8000" the value is 0xFF8000, giving red 1.0, green 128/255 ≈ 0.502 and blue 0. An
    // eight-digit "80FF8000" keeps only the same low six digits, so a leading alpha is dropped and
    // alpha is always 1. Empty or non-hex text gives black.
    return MyColor{static_cast<double>((value >> 16) & 0xFF) / 255.0,
                   static_cast<double>((value >> 8) & 0xFF) / 255.0,
                   static_cast<double>(value & 0xFF) / 255.0, 1.0};
}

std::string MyUtils::getMonthString(int month) {
    // 2020-month-04 12:00 UTC; months outside 1-12 roll over as the calendar does.
    const MyDate date = MyDateFormatter::date({2020, month, 4, 12, 0, 0, 0}, "UTC");
    // Only the month name is formatted, in the device's locale, so the day and time of the date do
    // not matter; UTC on both sides keeps the fourth at noon inside its month.
    return MyDateFormatter::format(date, "MMMM", "UTC", MyDevice::localeId());
}

std::string MyUtils::getPrevMonthString(int month) {
    // Month 1 and anything below it wrap to December; for example, 3 gives the name of February.
    return getMonthString(month < 2 ? 12 : month - 1);
}

std::string MyUtils::getNextMonthString(int month) {
    // Month 12 and anything above it wrap to January.
    return getMonthString(month < 12 ? month + 1 : 1);
}

bool MyUtils::isStringEmptyOrNull(const std::optional<std::string>& text) {
    if (!text || text->empty()) return true;
    // Only a four-character text can spell "null", so others skip the lowercase copy; "NULL" and
    // "Null" count as empty, " null" does not.
    if (text->size() != 4) return false;
    std::string lower = *text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower == "null";
}

namespace {
const MyJson* memberOf(const MyJson& map, std::string_view key) {
    if (!map.is_object()) return nullptr;
    const auto found = map.find(key);
    // A JSON null counts as missing, so every reader below answers absent for it.
    if (found == map.end() || found->is_null()) return nullptr;
    return &*found;
}
}  // namespace

std::optional<std::string> MyUtils::getJsonString(const MyJson& map, std::string_view key,
                                                  const std::optional<std::string>&) {
    const MyJson* value = memberOf(map, key);
    // No conversion: a number or boolean under the key gives absent, not its text.
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::optional<MyNumber> MyUtils::getJsonNumber(const MyJson& map, std::string_view key,
                                               const std::optional<MyNumber>&) {
    const MyJson* value = memberOf(map, key);
    if (!value) return std::nullopt;
    return MyNumber::fromJson(*value);
}

std::optional<bool> MyUtils::getJsonBoolean(const MyJson& map, std::string_view key,
                                            const std::optional<bool>&) {
    const MyJson* value = memberOf(map, key);
    if (!value) return std::nullopt;
    // The boolean is read through MyNumber, so MyNumber::fromJson and boolValue decide the answer;
    // a value fromJson rejects gives absent.
    const auto number = MyNumber::fromJson(*value);
    if (!number) return std::nullopt;
    return number->boolValue();
}

std::optional<MyDate> MyUtils::getJsonDate(const MyJson& map, std::string_view key,
                                           const std::optional<MyDate>&) {
    return getDateFromJson(getJsonString(map, key));
}

std::optional<std::string> MyUtils::setCorrectValue_String(const std::optional<std::string>& value,
                                                           const std::optional<std::string>& old) {
    return value ? value : old;
}

std::optional<MyNumber> MyUtils::setCorrectValue_Number(const std::optional<MyNumber>& value,
                                                        const std::optional<MyNumber>& old) {
    return value ? value : old;
}

std::optional<std::string> MyUtils::setCorrectValue_String_NotEmpty(const std::optional<std::string>& value,
                                                                    const std::optional<std::string>& old) {
    // Falls back to old for text "null" in any case as well, not only for absent or empty text.
    return isStringEmptyOrNull(value) ? old : value;
}

std::optional<MyNumber> MyUtils::setCorrectValue_Number_Not0(const std::optional<MyNumber>& value,
                                                             const std::optional<MyNumber>& old) {
    // An absent value, or one whose intValue is 0, keeps old.
    return (!value || value->intValue() == 0) ? old : value;
}

std::string MyUtils::getDateToJson(MyDate date) {
    return MyDateFormatter::format(date, kJsonDatePattern);
}

std::optional<MyDate> MyUtils::getDateFromJson(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    // Making a MyTextDates here is cheap: its constructor finds this thread's table for the
    // pattern, zone and locale, so a text already read on this thread is not parsed again.
    return MyTextDates(kJsonDatePattern).date(*text);
}

}  // namespace curavia
