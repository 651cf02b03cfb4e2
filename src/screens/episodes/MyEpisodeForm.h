#pragma once

#include <QColor>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MyDate.h"
#include "core/MyJson.h"

namespace curavia {

class MyEpisodes;

// One value of a pathology's episode as the diary shows it and the creator asks for it. Values are
// kept in the stored form of the category's detail record (its JSON map), under the field's key.
struct MyEpisodeField {
    enum Kind {
        Number,  // a slider with a range and a step; a position is cut toward zero at the step
        Choice,  // one of a short list, stored as its text
        YesNo,   // a switch, stored as a JSON boolean
        Date,    // a day picked on the date picker; absent until picked
    };
    struct Option {
        std::string value;  // as stored
        const char* textKey;
    };

    std::string key;
    Kind kind = Number;
    const char* labelKey = nullptr;    // the row's caption and the chart's legend
    const char* captionKey = nullptr;  // the creator's question
    const char* detailsKey = nullptr;  // the creator's explanation of the scale; none for no explanation
    double minimum = 0;
    double maximum = 10;
    int decimals = 0;  // the step is one unit of the last decimal
    double initial = 2;
    const char* unitKey = nullptr;  // after the number in rows and the creator
    bool startsFromLast = false;    // a new episode starts from the last one's value (a weight)
    std::vector<Option> options{};  // a choice's; the first is where a new episode starts
    std::optional<QColor> chartColor{};
    // A date that may not fall before another date field's (a period's end, its start), and the
    // text that says so when it would.
    std::string notBefore{};
    const char* notBeforeTextKey = nullptr;

    double step() const;
    // A position as the value kept: within the range, cut toward zero at the step.
    double storedNumber(double position) const;
    // The field's value in a details map, as shown and charted: absent (or unreadable) is 0 for a
    // number, false for yes/no.
    double numberIn(const MyJson& details) const;
    bool yesIn(const MyJson& details) const;
    // The value as a row shows it: numbers with their unit, YES/NO, the choice's text (a text from
    // elsewhere as it is), a date as day and month; "–" for an absent choice or date.
    QString displayText(const MyJson& details) const;
    QString numberText(double value) const;
};

// A pathology's episode diary and creator described: which detail field holds the date, the fields
// in the order a patient reads them, which of them are charted and how.
struct MyEpisodeForm {
    std::string categoryID;
    std::string dateKey;       // the details' date of the episode
    bool dateIsMonth = false;  // the date names a month: kept as its first day, shown as month and year
    const char* cellIdentifier = nullptr;
    const char* dateCaptionKey = nullptr;
    double chartMinimum = 0;
    double chartMaximum = 10;
    std::vector<MyEpisodeField> fields{};

    // The forms of the pathologies the generic diary serves; none for any other category.
    static const MyEpisodeForm* forCategory(std::string_view categoryID);
    static const std::vector<const MyEpisodeForm*>& all();
    // The osteoarthritis form, kept out of all(): that diary has its own named screens.
    static const MyEpisodeForm& artrosi();

    const MyEpisodeField* field(std::string_view key) const;
    std::vector<const MyEpisodeField*> chartedFields() const;
    // The details of a new episode dated `date`: every field at its start.
    MyJson newDetails(MyDate date) const;
    // The details map of a stored episode (empty when its text cannot be read).
    MyJson detailsOf(const MyEpisodes& episode) const;
    // The date field whose order the day picked for `key` would break (an end before its start);
    // none when the order holds or the other date is not set.
    const MyEpisodeField* dateOrderBroken(const MyJson& details, const std::string& key, MyDate day) const;
    // Sets the date field (a month's first day where the date names a month).
    void putDate(MyJson& details, MyDate date) const;
    // The row's title: the details' date, empty when absent; where the date names a month, the
    // episode's own day, so that a month's entries can be told apart.
    QString titleOf(const MyJson& details, std::optional<MyDate> episodeDate) const;
};

// "ep_" and the current time in milliseconds; a later millisecond when that id is taken, so two
// episodes made within one millisecond never share an entity.
std::string newEpisodeID();
// A day after today in the device's zone: an episode is noted once it has happened.
bool isAfterToday(MyDate date);
// A new enabled episode of the category for the signed-in user, under a new id; none (and a log line)
// when the store cannot make it.
std::shared_ptr<MyEpisodes> newEpisode(std::string_view categoryID);

}  // namespace curavia
