#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/MyDate.h"

namespace curavia {

// A record's date is written twice: the JSON date text (MyUtils::getDateToJson), which has no zone,
// and beside it, under the key + kJsonInstantSuffix, its instant in ISO 8601 UTC, which reads the
// same in every zone: "2026-12-15T00:00:00Z" (".SSS" before the "Z" when it has milliseconds).
inline constexpr std::string_view kJsonInstantSuffix = "UTC";

std::string instantText(MyDate date);
// The instant of such a text; absent unless it has exactly that form (ASCII digits, UTC).
std::optional<MyDate> instantOfText(std::string_view text);
// The calendar fields a JSON date text names, taken as if they were UTC: what the writer's wall
// clock showed, without its zone. Absent unless the text is "dd-MM-yyyy HH:mm:ss" in ASCII digits.
std::optional<MyDate> wallTimeOfDateText(std::string_view text);

}  // namespace curavia
