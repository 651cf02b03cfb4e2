/*
 * Turns instants into texts of one fixed pattern and into local days, bypassing the ICU formatter
 * where it can. The constructor splits the pattern into runs. When every letter run is a supported
 * numeric field and the zone is an ICU BasicTimeZone, text() writes the digits itself from the
 * zone offset; otherwise every text goes to MyDateFormatter. The first text written that way is
 * also formatted by ICU and compared, and the result decides for good which path is used. The
 * object keeps mutable caches: the last date with its text, and the span of constant offset around
 * the last instant.
 */
#include "core/MyDayTexts.h"

#include <unicode/basictz.h>
#include <unicode/tztrans.h>

#include <chrono>
#include <limits>

#include "core/MyDateFormatter.h"
#include "core/MyDevice.h"

namespace curavia {

namespace {

// Letters of the numeric fields written here, each with the width it has in the pattern: the
// four-digit year, then two digits each.
bool supported(char letter, std::size_t count) {
    switch (letter) {
        case 'y':
            return count == 4;
        case 'M':
        case 'd':
        case 'H':
        case 'm':
        case 's':
            return count == 2;
        default:
            return false;
    }
}

// Zero-padded decimal digits of a value that fits the width.
void appendDigits(std::string& text, int value, int width) {
    // Fills digits from the last one back; 7 at width 2 gives "07". Only values that fit are
    // passed: years limited to 1600 to 9999 in fromFields, and the other fields below 100.
    char digits[4];
    for (int at = width - 1; at >= 0; --at, value /= 10) digits[at] = static_cast<char>('0' + value % 10);
    text.append(digits, static_cast<std::size_t>(width));
}

// Answers an owned BasicTimeZone for the id, or null when ICU gives a zone of another kind, which
// offers no transition queries; the unique_ptr then frees that zone.
icu::BasicTimeZone* basicZone(const std::string& id) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(
        icu::UnicodeString::fromUTF8(icu::StringPiece(id.data(), static_cast<int32_t>(id.size())))));
    // Ownership passes to the caller only when the zone is of the kind asked for.
    if (!dynamic_cast<icu::BasicTimeZone*>(zone.get())) return nullptr;
    return static_cast<icu::BasicTimeZone*>(zone.release());
}

}  // namespace

MyDayTexts::MyDayTexts(std::string pattern)
    : pattern_(std::move(pattern)), zoneId_(MyDevice::timeZoneId()), localeId_(MyDevice::localeId()) {
    // Splits the pattern into runs of one repeated character. "dd.MM.yyyy" gives d×2, ".", M×2,
    // ".", y×4; each letter run is kept as its letter alone and each other run as literal text.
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
        if (letter)
            fields_.push_back({c, {}});
        else
            fields_.push_back({0, std::string(count, c)});
        at += count;
    }
    // Without a BasicTimeZone there are no transitions to cache offsets between, so the formatter
    // does all the work.
    zone_.reset(basicZone(zoneId_));
    if (!zone_) mode_ = Mode::Formatter;
}

MyDayTexts::~MyDayTexts() = default;

const std::string& MyDayTexts::text(MyDate date) {
    // A repeated call for the same instant answers the stored text at no cost; the returned
    // reference holds only until a call with another date.
    if (hasLast_ && lastDate_ == date) return lastText_;
    hasLast_ = true;
    lastDate_ = date;
    std::optional<std::string> fromCalendar;
    if (mode_ != Mode::Formatter) fromCalendar = fromFields(date);
    // In unchecked mode, the first text the fields can write is compared with the formatter's. A
    // match switches to the fields for all later dates and a mismatch switches to the formatter. A
    // date the fields cannot write goes to the formatter and leaves the mode unchecked.
    if (mode_ == Mode::Unchecked && fromCalendar) {
        lastText_ = fromFormatter(date);
        mode_ = (lastText_ == *fromCalendar) ? Mode::Fields : Mode::Formatter;
        return lastText_;
    }
    // In Fields mode, a date the fields cannot write still gets the formatter's text.
    lastText_ = (mode_ == Mode::Fields && fromCalendar) ? std::move(*fromCalendar) : fromFormatter(date);
    return lastText_;
}

std::chrono::sys_days MyDayTexts::day(MyDate date) {
    using namespace std::chrono;
    // Adding the offset to the UTC instant and flooring to days gives the local calendar day;
    // without a zone or an offset, ICU's calendar decides.
    if (zone_)
        if (const auto offset = offsetAt(date)) return floor<days>(date + milliseconds(*offset));
    return localDay(date, zoneId_);
}

std::string MyDayTexts::fromFormatter(MyDate date) const {
    return MyDateFormatter::format(date, pattern_, zoneId_, localeId_);
}

std::optional<std::int64_t> MyDayTexts::offsetAt(MyDate date) {
    const double at = static_cast<double>(millisecondsOf(date));
    // The offset is looked up again only when the instant leaves the cached span between the
    // previous and next transitions, where the zone's offset cannot change. A side with no
    // transition leaves the span open there.
    if (!hasSpan_ || at < spanStart_ || at >= spanEnd_) {
        UErrorCode status = U_ZERO_ERROR;
        int32_t raw = 0;
        int32_t dst = 0;
        zone_->getOffset(at, false, raw, dst, status);
        if (U_FAILURE(status)) return std::nullopt;
        icu::TimeZoneTransition transition;
        // The inclusive lookup counts an instant exactly on a transition as the start of its span;
        // the next transition is taken strictly after it, and the span end is exclusive.
        spanStart_ = zone_->getPreviousTransition(at, true, transition)
                         ? transition.getTime()
                         : -std::numeric_limits<double>::infinity();
        spanEnd_ = zone_->getNextTransition(at, false, transition) ? transition.getTime()
                                                                   : std::numeric_limits<double>::infinity();
        // The standard offset plus daylight saving, in milliseconds: a zone one hour ahead in
        // summer time gives 7200000.
        spanOffset_ = static_cast<std::int64_t>(raw) + dst;
        hasSpan_ = true;
    }
    return spanOffset_;
}

std::optional<std::string> MyDayTexts::fromFields(MyDate date) {
    using namespace std::chrono;
    const auto offset = offsetAt(date);
    if (!offset) return std::nullopt;
    // With an offset of 3600000 ms, an instant at 23:30 UTC becomes 00:30 of the next local day,
    // and the day and time fields are written from that.
    const sys_time<milliseconds> local = date + milliseconds(*offset);
    const auto day = floor<days>(local);
    const year_month_day ymd{day};
    const int year = static_cast<int>(ymd.year());
    // Years outside this range give no text here, and text() uses the formatter for them.
    if (year < 1600 || year > 9999) return std::nullopt;
    // The time since local midnight split into hours, minutes and seconds; the milliseconds are
    // not written.
    const hh_mm_ss<milliseconds> time{local - day};

    std::string text;
    text.reserve(pattern_.size());
    for (const Field& field : fields_) {
        switch (field.letter) {
            case 0:
                text += field.literal;
                break;
            case 'y':
                appendDigits(text, year, 4);
                break;
            case 'M':
                appendDigits(text, static_cast<int>(static_cast<unsigned>(ymd.month())), 2);
                break;
            case 'd':
                appendDigits(text, static_cast<int>(static_cast<unsigned>(ymd.day())), 2);
                break;
            case 'H':
                appendDigits(text, static_cast<int>(time.hours().count()), 2);
                break;
            case 'm':
                appendDigits(text, static_cast<int>(time.minutes().count()), 2);
                break;
            case 's':
                appendDigits(text, static_cast<int>(time.seconds().count()), 2);
                break;
        }
    }
    return text;
}

}  // namespace curavia
