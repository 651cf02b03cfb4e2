#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MyDate.h"

namespace curavia {

// Texts of instants in one fixed numeric date pattern ("yyyy_MM_dd", "dd-MM-yyyy HH:mm:ss" ...), in
// the device's time zone and locale, for runs of many days. Where the locale writes the pattern in
// ASCII digits (checked once against the formatter) the text is put together from the calendar
// fields, which costs a fraction of a formatter call; otherwise every text comes from the formatter.
// The last answer is kept, so the intakes of one day share one text.
class MyDayTexts {
public:
    explicit MyDayTexts(std::string pattern);

    const std::string& text(MyDate date);

private:
    struct Field {
        char letter = 0;  // 0 for literal text
        std::string literal;
    };
    enum class Mode { Unchecked, Fields, Formatter };

    std::string fromFormatter(MyDate date) const;
    // Absent when a field cannot be written from its value (years outside 1000-9999).
    std::optional<std::string> fromFields(MyDate date) const;

    std::string pattern_;
    std::string zone_;
    std::string locale_;
    std::vector<Field> fields_;
    Mode mode_ = Mode::Unchecked;
    bool hasLast_ = false;
    MyDate lastDate_{};
    std::string lastText_;
};

}  // namespace curavia
