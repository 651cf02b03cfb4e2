#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MyDate.h"
#include "core/MyJson.h"
#include "core/MyNumber.h"

namespace curavia {

class MyTextDates;

// One planned intake of a therapy's diary. All fields are absent until set.
class MyTherapyDiaryElement {
  public:
    // Therapy id, the day as yyyy_MM_dd and the intake's index, joined by "_".
    std::optional<std::string> elementID;
    // The intake time "HH:mm".
    std::optional<std::string> timing;
    // The intake's day, at the time of day of the therapy's start. Written with its day's UTC
    // sibling, "timingDateUTC" (00:00 UTC of the day), which names the day in every zone.
    std::optional<MyDate> timingDate;
    std::optional<MyNumber> index;
    // "ENABLED" when taken, "DISABLED" when not.
    std::optional<std::string> status;

    void setFromDictionary(const MyJson& map);
    MyJson getDictionary() const;
};

// The parsed diary of one therapy; JSON form: a map from elementID to the element's map (compact,
// the element's keys in the order elementID, timing, timingDate, timingDateUTC, status, index).
//
// The text is read and written in linear time, without building the JSON tree: a long therapy's
// diary holds thousands of intakes and the engine reads or writes one on every screen update. The
// map form (setFromDictionary/getDictionary) gives the same diary and the same text.
class MyTherapyDiary {
  public:
    std::vector<MyTherapyDiaryElement> elements;

    // Each element takes its id from its own "elementID"; the outer key is not consulted.
    void setFromDictionary(const MyJson& map);
    MyJson getDictionary() const;
    // Nothing for absent, empty or "null" text; otherwise the diary the text holds (empty when the
    // text is malformed or holds no map).
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson() const;

    // The same reading and writing without the log line per element, for the engine.
    static MyTherapyDiary fromJsonText(std::string_view text);
    std::string toJsonText() const;

    // One element of a diary's text as the engine reads it without making the element: its texts
    // still inside the text being read, its day converted only when asked.
    class ElementView {
      public:
        std::optional<std::string_view> elementID;
        std::optional<std::string_view> timing;
        std::optional<MyNumber> index;
        std::optional<std::string_view> status;
        std::optional<std::string_view> timingDateText;
        std::optional<std::string_view> timingDateUTCText;

        // The intake's instant on this device: timingDateText in the device's zone, on the day of
        // timingDateUTCText when it has one.
        std::optional<MyDate> timingDate() const;

      private:
        friend class MyTherapyDiary;
        MyTextDates* dates_ = nullptr;
    };
    // Calls `visit` with each element of the diary the text holds, in diary order (a key that comes
    // again keeps its first place and takes its last element, as the map form does).
    static void readElements(std::string_view text, const std::function<void(const ElementView&)>& visit);
};

}  // namespace curavia
