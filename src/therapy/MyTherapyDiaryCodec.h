#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MyNumber.h"
#include "records/MyUserTherapy.h"

namespace curavia {

// The diary's JSON text, read and written in linear time: the same form as MyTherapyDiary's
// setFromJson and getJson (a map from element id to the element's map, compact, the element's keys
// in the order elementID, timing, timingDate, status, index), without a log line per element and
// with one date conversion per day instead of one per intake. Diaries of a long therapy hold
// thousands of intakes, and the engine reads or writes one on every screen update.
class MyTherapyDiaryCodec {
  public:
    // The taken mark of one planned intake, its texts still inside the text being read.
    struct Mark {
        std::string_view elementID;
        std::optional<MyNumber> index;
        std::optional<std::string_view> status;
    };

    // The diary the text holds; empty for absent, empty or malformed text and for text that holds
    // no map. Members whose value is not a map are skipped; each element's id is its own
    // "elementID", whatever the member's name.
    static MyTherapyDiary read(std::string_view text);

    // Calls `visit` with the mark of each element of the diary the text holds that has an id, in
    // diary order, without making the elements.
    static void readMarks(std::string_view text, const std::function<void(const Mark&)>& visit);

    // The diary's text. Elements without an id are left out; of several elements with one id, the
    // text keeps the place of the first and the content of the last, as the map form does.
    static std::string write(const MyTherapyDiary& diary);
    // The same text for a diary whose ids are known to be distinct, without looking for repeats.
    static std::string writeDistinct(const MyTherapyDiary& diary);

  private:
    static std::string writeMembers(const std::vector<const MyTherapyDiaryElement*>& members);
};

}  // namespace curavia
