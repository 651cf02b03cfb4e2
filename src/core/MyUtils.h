#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/MyColor.h"
#include "core/MyDate.h"
#include "core/MyJson.h"
#include "core/MyNumber.h"

namespace curavia {

// Class operations used from every room: the method-tag log line, timestamps for new ids, colours
// from hexadecimal text, month names, and the JSON value readers of the records.
class MyUtils {
  public:
    // Writes "\n[HH:mm:ss] thread:<thread> - method:<tag>".
    static void logCurrentMethod(std::string_view tag);
    // Writes a plain log line ("Save error: ..." and the like).
    static void log(std::string_view line);

    // Milliseconds since 1970 as decimal text.
    static std::string getCurrentTimestampString();

    static MyColor colorFromHexString(const std::optional<std::string>& text);

    static std::string getMonthString(int month);
    static std::string getPrevMonthString(int month);
    static std::string getNextMonthString(int month);

    // --- JSON value readers of the records ---
    static bool isStringEmptyOrNull(const std::optional<std::string>& text);

    // The map's value for the key; absent when the container is not a map, the key is missing, the
    // value is null, or the value is not of the asked kind. The previous value is not used.
    static std::optional<std::string> getJsonString(const MyJson& map, std::string_view key,
                                                    const std::optional<std::string>& old = std::nullopt);
    static std::optional<MyNumber> getJsonNumber(const MyJson& map, std::string_view key,
                                                 const std::optional<MyNumber>& old = std::nullopt);
    static std::optional<bool> getJsonBoolean(const MyJson& map, std::string_view key,
                                              const std::optional<bool>& old = std::nullopt);
    static std::optional<MyDate> getJsonDate(const MyJson& map, std::string_view key,
                                             const std::optional<MyDate>& old = std::nullopt);

    static std::optional<std::string> setCorrectValue_String(const std::optional<std::string>& value,
                                                             const std::optional<std::string>& old);
    static std::optional<MyNumber> setCorrectValue_Number(const std::optional<MyNumber>& value,
                                                          const std::optional<MyNumber>& old);
    static std::optional<std::string> setCorrectValue_String_NotEmpty(const std::optional<std::string>& value,
                                                                      const std::optional<std::string>& old);
    static std::optional<MyNumber> setCorrectValue_Number_Not0(const std::optional<MyNumber>& value,
                                                               const std::optional<MyNumber>& old);

    // Dates in JSON: "dd-MM-yyyy HH:mm:ss" in the device's time zone. A text is converted once and
    // kept (MyTextDates): records read the same days again and again.
    static std::string getDateToJson(MyDate date);
    static std::optional<MyDate> getDateFromJson(const std::optional<std::string>& text);
};

inline constexpr std::string_view kJsonDatePattern = "dd-MM-yyyy HH:mm:ss";

}  // namespace curavia
