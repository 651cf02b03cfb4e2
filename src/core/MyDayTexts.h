#pragma once

#include <unicode/uversion.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MyDate.h"

U_NAMESPACE_BEGIN
class BasicTimeZone;
U_NAMESPACE_END

namespace curavia {

// Texts of instants in one fixed numeric date pattern ("yyyy_MM_dd", "dd-MM-yyyy HH:mm:ss" ...), in
// the device's time zone and locale, for runs of many days. A diary or a reminder set needs one text
// per day, and a formatter call per day would be most of its cost; instead the zone's offset is
// taken once per stretch between two clock changes, and each text is put together from the
// calendar fields. That is done only where the result is the formatter's own: patterns of the
// numeric fields below, years 1600 to 9999 (the proleptic Gregorian range the formatter shares)
// and locales that write these fields in ASCII digits, checked against the formatter on the first
// text. Otherwise every text comes from the formatter. The last answer is kept, so the intakes of
// one day share one text.
class MyDayTexts {
  public:
    explicit MyDayTexts(std::string pattern);
    ~MyDayTexts();
    MyDayTexts(const MyDayTexts&) = delete;
    MyDayTexts& operator=(const MyDayTexts&) = delete;

    const std::string& text(MyDate date);

    // The instant's calendar day in the device's zone, from the same kept offsets (runs of days
    // need it for every day).
    std::chrono::sys_days day(MyDate date);

  private:
    struct Field {
        char letter = 0;  // 0 for literal text
        std::string literal;
    };
    enum class Mode { Unchecked, Fields, Formatter };

    std::string fromFormatter(MyDate date) const;
    // Absent when the fields cannot be written here (years outside the range above).
    std::optional<std::string> fromFields(MyDate date);
    // The zone's offset at the instant, in milliseconds, from the stretch of time that holds it.
    std::optional<std::int64_t> offsetAt(MyDate date);

    std::string pattern_;
    std::string zoneId_;
    std::string localeId_;
    std::vector<Field> fields_;
    Mode mode_ = Mode::Unchecked;
    std::unique_ptr<icu::BasicTimeZone> zone_;
    // The offset holds from `spanStart_` (inclusive) to `spanEnd_` (exclusive), in ms since 1970.
    bool hasSpan_ = false;
    double spanStart_ = 0;
    double spanEnd_ = 0;
    std::int64_t spanOffset_ = 0;
    bool hasLast_ = false;
    MyDate lastDate_{};
    std::string lastText_;
};

}  // namespace curavia
