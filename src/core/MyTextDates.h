#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/MyDate.h"

namespace curavia {

// Instants of texts in one fixed date pattern, in the device's time zone and locale: the reading
// side of MyDayTexts. Converting a text through the formatter is slow, and the texts a device reads
// repeat (a diary's intakes share their days with the diaries of the same weeks, and an export reads
// every patient's), so each distinct text is converted once per thread, pattern, zone and locale and
// kept. A thread keeps the tables of a few (pattern, zone, locale) sets, and a table is emptied when
// it grows past a few years of intakes, which keeps the memory bounded. The last answer is kept
// too, so the intakes of one day share one lookup.
class MyTextDates {
  public:
    // Reads in the device's zone and locale as they are when it is made.
    explicit MyTextDates(std::string_view pattern);
    ~MyTextDates();
    MyTextDates(const MyTextDates&) = delete;
    MyTextDates& operator=(const MyTextDates&) = delete;

    // The instant the whole text gives; absent when it does not match the pattern.
    std::optional<MyDate> date(std::string_view text);

  private:
    struct Table;
    std::shared_ptr<Table> table_;
    bool hasLast_ = false;
    std::string lastText_;
    std::optional<MyDate> lastDate_;
};

}  // namespace curavia
