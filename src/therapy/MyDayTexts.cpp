/*
 * Splits a date pattern once into runs of a field letter or of literal characters, then gives
 * texts for instants and keeps the last one. The first text that can be built from calendar fields
 * is compared with the formatter's, which settles for good whether later texts come from the
 * fields alone. A pattern with quotes or any field not written here always uses the formatter.
 */
#include "therapy/MyDayTexts.h"

#include "core/MyDateFormatter.h"
#include "core/MyDevice.h"

namespace curavia {

namespace {

// Letters of the numeric fields this helper writes itself, each with the width it has in the
// pattern: four-digit year, then two digits each.
bool supported(char letter, std::size_t count) {
    switch (letter) {
        case 'y': return count == 4;
        case 'M':
        case 'd':
        case 'H':
        case 'm':
        case 's': return count == 2;
        default: return false;
    }
}

// Zero-padded decimal digits of a value that fits the width.
void appendDigits(std::string& text, int value, int width) {
    char digits[4];
    // The width is 2 or 4 here, so the four-byte buffer is enough and no terminator is written.
    for (int at = width - 1; at >= 0; --at, value /= 10) digits[at] = static_cast<char>('0' + value % 10);
    text.append(digits, static_cast<std::size_t>(width));
}

}  // namespace

MyDayTexts::MyDayTexts(std::string pattern)
    : pattern_(std::move(pattern)), zone_(MyDevice::timeZoneId()), locale_(MyDevice::localeId()) {
    for (std::size_t at = 0; at < pattern_.size();) {
        const char c = pattern_[at];
        std::size_t count = 1;
        while (at + count < pattern_.size() && pattern_[at + count] == c) ++count;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (c == '\'' || (letter && !supported(c, count))) {
            // Quoted text or a field written here by no rule: everything goes to the formatter.
            mode_ = Mode::Formatter;
            fields_.clear();
            return;
        }
        if (letter) fields_.push_back({c, {}});
        else fields_.push_back({0, std::string(count, c)});
        at += count;
    }
}

const std::string& MyDayTexts::text(MyDate date) {
    // The instant is compared exactly, so only a repeat of the same instant is answered from the
    // kept text.
    if (hasLast_ && lastDate_ == date) return lastText_;
    hasLast_ = true;
    lastDate_ = date;
    std::optional<std::string> fromCalendar;
    if (mode_ != Mode::Formatter) fromCalendar = fromFields(date);
    // Only the first field text is checked. The formatter's text is returned either way, and a
    // mismatch, such as digits that are not ASCII, sends every later call to the formatter.
    if (mode_ == Mode::Unchecked && fromCalendar) {
        lastText_ = fromFormatter(date);
        mode_ = (lastText_ == *fromCalendar) ? Mode::Fields : Mode::Formatter;
        return lastText_;
    }
    // A year outside the range fromFields can write falls back to the formatter without changing
    // the mode.
    lastText_ = (mode_ == Mode::Fields && fromCalendar) ? std::move(*fromCalendar) : fromFormatter(date);
    return lastText_;
}

std::string MyDayTexts::fromFormatter(MyDate date) const { return MyDateFormatter::format(date, pattern_, zone_, locale_); }

std::optional<std::string> MyDayTexts::fromFields(MyDate date) const {
    const MyDateComponents c = MyDateFormatter::components(date, zone_);
    if (c.year < 1000 || c.year > 9999) return std::nullopt;
    std::string text;
    text.reserve(pattern_.size());
    for (const Field& field : fields_) {
        switch (field.letter) {
            case 0: text += field.literal; break;
            case 'y': appendDigits(text, c.year, 4); break;
            case 'M': appendDigits(text, c.month, 2); break;
            case 'd': appendDigits(text, c.day, 2); break;
            case 'H': appendDigits(text, c.hour, 2); break;
            case 'm': appendDigits(text, c.minute, 2); break;
            case 's': appendDigits(text, c.second, 2); break;
        }
    }
    return text;
}

}  // namespace curavia
