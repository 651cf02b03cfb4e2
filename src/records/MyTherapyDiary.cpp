#include "records/MyTherapyDiary.h"

#include <simdjson.h>

#include <charconv>
#include <chrono>
#include <unordered_map>

#include "core/MyDateFormatter.h"
#include "core/MyDayTexts.h"
#include "core/MyInstantTexts.h"
#include "core/MyTextDates.h"
#include "core/MyUtils.h"
#include "records/MyRecord.h"

namespace curavia {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr std::string_view kTimingDateUTC = "timingDateUTC";

// A diary day's timingDate stands for its day on the writer's device (the engine puts it on that
// calendar day of the device's zone), so the text names the day in every zone but the instant does
// not. Its UTC sibling is therefore the day itself, at 00:00 UTC as the therapy's start is.
std::string dayInstantText(sys_days day) {
    return instantText(MyDate{day});
}

// The instant of a diary day as read on this device: the text's when it names the day of the UTC
// sibling (or there is no sibling), else midday of that day here. A text naming another day than the
// sibling was written by a writer that knows only the text, which then wins.
std::optional<MyDate> diaryDate(MyTextDates& dates, std::optional<std::string_view> text,
                                std::optional<std::string_view> utc) {
    const auto exact = utc ? instantOfText(*utc) : std::nullopt;
    if (!exact) return text ? dates.date(*text) : std::nullopt;
    const sys_days day = std::chrono::floor<days>(*exact);
    if (text) {
        const auto wall = wallTimeOfDateText(*text);
        if (!wall || std::chrono::floor<days>(*wall) != day) return dates.date(*text);
        if (const auto date = dates.date(*text)) return date;
    }
    const std::chrono::year_month_day date{day};
    return MyDateFormatter::date({static_cast<int>(date.year()),
                                  static_cast<int>(static_cast<unsigned>(date.month())),
                                  static_cast<int>(static_cast<unsigned>(date.day())), 12, 0, 0, 0});
}

std::optional<std::string_view> textOf(simdjson::dom::element value) {
    std::string_view text;
    if (value.get_string().get(text)) return std::nullopt;
    return text;
}

// Numbers and booleans, by the same rule as every other JSON number of the records.
std::optional<MyNumber> numberOf(simdjson::dom::element value) {
    switch (value.type()) {
        case simdjson::dom::element_type::BOOL:
            return MyNumber::fromJson(MyJson(bool(value.get_bool().value_unsafe())));
        case simdjson::dom::element_type::INT64:
            return MyNumber::fromJson(MyJson(value.get_int64().value_unsafe()));
        case simdjson::dom::element_type::UINT64:
            return MyNumber::fromJson(MyJson(value.get_uint64().value_unsafe()));
        case simdjson::dom::element_type::DOUBLE:
            return MyNumber::fromJson(MyJson(value.get_double().value_unsafe()));
        default:
            return std::nullopt;
    }
}

MyTherapyDiary::ElementView viewOf(simdjson::dom::object element) {
    // A later key of one element replaces an earlier one, as the map form does.
    MyTherapyDiary::ElementView view;
    for (const auto field : element) {
        if (field.key == "elementID")
            view.elementID = textOf(field.value);
        else if (field.key == "timing")
            view.timing = textOf(field.value);
        else if (field.key == "timingDate")
            view.timingDateText = textOf(field.value);
        else if (field.key == kTimingDateUTC)
            view.timingDateUTCText = textOf(field.value);
        else if (field.key == "index")
            view.index = numberOf(field.value);
        else if (field.key == "status")
            view.status = textOf(field.value);
    }
    return view;
}

// Calls `visit` with each member of the text's top-level map whose value is a map, in text order.
// A key that comes again keeps its first place and takes its last value, as the map form does.
template <typename Visit>
void forEachElement(std::string_view text, Visit visit) {
    // One parser per thread keeps its buffers between diaries.
    thread_local simdjson::dom::parser parser;
    // An empty text holds no element (and its data may be null, which the parser must not copy from).
    if (text.empty()) return;
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size()).get(root)) return;
    simdjson::dom::object members;
    if (root.get_object().get(members)) return;

    struct Member {
        std::string_view key;
        std::optional<simdjson::dom::object> value;
    };
    std::vector<Member> values;
    values.reserve(members.size());
    // Keys in increasing order, as the diary is written, cannot come twice: no lookup then.
    bool increasing = true;
    for (const auto member : members) {
        simdjson::dom::object element;
        Member entry{member.key, std::nullopt};
        if (!member.value.get_object().get(element)) entry.value = element;
        if (!values.empty() && !(values.back().key < entry.key)) increasing = false;
        values.push_back(entry);
    }
    if (!increasing) {
        std::vector<Member> unique;
        std::unordered_map<std::string_view, std::size_t> places;
        unique.reserve(values.size());
        places.reserve(values.size());
        for (const auto& entry : values) {
            const auto [place, added] = places.try_emplace(entry.key, unique.size());
            if (added)
                unique.push_back(entry);
            else
                unique[place->second].value = entry.value;
        }
        values = std::move(unique);
    }
    for (const auto& entry : values)
        if (entry.value) visit(viewOf(*entry.value));
}

std::optional<std::string> owned(const std::optional<std::string_view>& text) {
    if (!text) return std::nullopt;
    return std::string(*text);
}

// A JSON string as the JSON library writes it. Texts of plain printable ASCII, which is what
// ids, times, dates and statuses are, are copied as they are; anything else goes through the
// library, which also replaces bytes that are not UTF-8 instead of failing the whole diary.
void appendString(std::string& out, std::string_view text) {
    bool plain = true;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') {
            plain = false;
            break;
        }
    }
    if (plain) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    out += MyJson(std::string(text)).dump(-1, ' ', false, MyJson::error_handler_t::replace);
}

void appendNumber(std::string& out, const MyNumber& number) {
    if (number.kind() != MyNumber::Kind::Integer) {
        out += number.toJson().dump();
        return;
    }
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, number.intValue());
    out.append(digits, result.ptr);
}

// The elements written: one per id, in the place of the first element with it and with the
// content of the last, as the map form does; elements without an id cannot be keyed.
std::vector<const MyTherapyDiaryElement*> membersOf(const std::vector<MyTherapyDiaryElement>& elements) {
    std::vector<const MyTherapyDiaryElement*> members;
    // Ids in increasing order, as the engine makes them, are distinct without a lookup.
    const std::string* previous = nullptr;
    bool increasing = true;
    for (const auto& element : elements) {
        if (!element.elementID) continue;
        if (previous && !(*previous < *element.elementID)) {
            increasing = false;
            break;
        }
        previous = &*element.elementID;
    }
    if (increasing) {
        members.reserve(elements.size());
        for (const auto& element : elements)
            if (element.elementID) members.push_back(&element);
        return members;
    }
    std::unordered_map<std::string_view, std::size_t> places;
    members.reserve(elements.size());
    places.reserve(elements.size());
    for (const auto& element : elements) {
        if (!element.elementID) continue;
        const auto [place, added] = places.try_emplace(*element.elementID, members.size());
        if (added)
            members.push_back(&element);
        else
            members[place->second] = &element;
    }
    return members;
}

std::string textOfMembers(const std::vector<const MyTherapyDiaryElement*>& members) {
    MyDayTexts dates{std::string(kJsonDatePattern)};
    // The intakes of one day share their day's instant text.
    std::optional<sys_days> lastDay;
    std::string lastDayText;
    std::string out;
    out.reserve(2 + members.size() * 200);
    std::string id;
    out += '{';
    for (const MyTherapyDiaryElement* element : members) {
        if (out.size() > 1) out += ',';
        id.clear();
        appendString(id, *element->elementID);
        out += id;
        out += ":{\"elementID\":";
        out += id;
        if (element->timing) {
            out += ",\"timing\":";
            appendString(out, *element->timing);
        }
        if (element->timingDate) {
            out += ",\"timingDate\":";
            appendString(out, dates.text(*element->timingDate));
            const sys_days day = dates.day(*element->timingDate);
            if (day != lastDay) {
                lastDay = day;
                lastDayText = dayInstantText(day);
            }
            out += ",\"timingDateUTC\":";
            appendString(out, lastDayText);
        }
        if (element->status) {
            out += ",\"status\":";
            appendString(out, *element->status);
        }
        if (element->index) {
            out += ",\"index\":";
            appendNumber(out, *element->index);
        }
        out += '}';
    }
    out += '}';
    return out;
}

}  // namespace

// --- MyTherapyDiaryElement ---

void MyTherapyDiaryElement::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyTherapyDiaryElement:setFromDictionary:");
    elementID = MyUtils::getJsonString(map, "elementID");
    timing = MyUtils::getJsonString(map, "timing");
    MyTextDates dates{kJsonDatePattern};
    const auto text = MyUtils::getJsonString(map, "timingDate");
    const auto utc = MyUtils::getJsonString(map, kTimingDateUTC);
    timingDate = diaryDate(dates, text ? std::optional<std::string_view>(*text) : std::nullopt,
                           utc ? std::optional<std::string_view>(*utc) : std::nullopt);
    index = MyUtils::getJsonNumber(map, "index");
    status = MyUtils::getJsonString(map, "status");
}

MyJson MyTherapyDiaryElement::getDictionary() const {
    MyUtils::logCurrentMethod("MyTherapyDiaryElement:getDictionary:");
    MyJson map = MyJson::object();
    MyRecord::put(map, "elementID", elementID);
    MyRecord::put(map, "timing", timing);
    if (timingDate) {
        map["timingDate"] = MyUtils::getDateToJson(*timingDate);
        map[std::string(kTimingDateUTC)] = dayInstantText(localDay(*timingDate));
    }
    MyRecord::put(map, "status", status);
    MyRecord::put(map, "index", index);
    return map;
}

// --- MyTherapyDiary ---

void MyTherapyDiary::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyTherapyDiary:setFromDictionary");
    MyRecord::readElements(elements, map);
}

MyJson MyTherapyDiary::getDictionary() const {
    MyUtils::logCurrentMethod("MyTherapyDiary:getDictionary");
    return MyRecord::writeElements(
        elements, &MyTherapyDiaryElement::elementID,
        [](const MyTherapyDiaryElement& element) { return element.getDictionary(); });
}

void MyTherapyDiary::setFromJson(const std::optional<std::string>& text) {
    if (MyUtils::isStringEmptyOrNull(text)) return;
    MyUtils::logCurrentMethod("MyTherapyDiary:setFromJson");
    MyUtils::logCurrentMethod("MyTherapyDiary:setFromDictionary");
    *this = fromJsonText(*text);
    for (std::size_t i = 0; i < elements.size(); ++i)
        MyUtils::logCurrentMethod("MyTherapyDiaryElement:setFromDictionary:");
}

std::string MyTherapyDiary::getJson() const {
    MyUtils::logCurrentMethod("MyTherapyDiary:getJson");
    MyUtils::logCurrentMethod("MyTherapyDiary:getDictionary");
    const auto members = membersOf(elements);
    for (std::size_t i = 0; i < members.size(); ++i)
        MyUtils::logCurrentMethod("MyTherapyDiaryElement:getDictionary:");
    return textOfMembers(members);
}

MyTherapyDiary MyTherapyDiary::fromJsonText(std::string_view text) {
    MyTherapyDiary diary;
    readElements(text, [&](const ElementView& view) {
        MyTherapyDiaryElement element;
        element.elementID = owned(view.elementID);
        element.timing = owned(view.timing);
        element.timingDate = view.timingDate();
        element.index = view.index;
        element.status = owned(view.status);
        diary.elements.push_back(std::move(element));
    });
    return diary;
}

std::string MyTherapyDiary::toJsonText() const {
    return textOfMembers(membersOf(elements));
}

std::optional<MyDate> MyTherapyDiary::ElementView::timingDate() const {
    if (!dates_) return std::nullopt;
    return diaryDate(*dates_, timingDateText, timingDateUTCText);
}

void MyTherapyDiary::readElements(std::string_view text,
                                  const std::function<void(const ElementView&)>& visit) {
    MyTextDates dates{kJsonDatePattern};
    forEachElement(text, [&](ElementView view) {
        view.dates_ = &dates;
        visit(view);
    });
}

}  // namespace curavia
