#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/MyDate.h"
#include "core/MyJson.h"
#include "core/MyNumber.h"
#include "core/MyUtils.h"

namespace curavia {

// Values shared by the user-data records and their entities.
inline constexpr std::string_view kStatusEnabled = "ENABLED";
inline constexpr std::string_view kStatusDisabled = "DISABLED";
inline constexpr std::string_view kElementTypeProduct = "ELEMENT_TYPE_PRODUCT";
inline constexpr std::string_view kElementTypeCategory = "ELEMENT_TYPE_CATEGORY";

// What every record class shares: reading JSON text, writing present fields, the key scan of the
// catalogue leaves and the collection form. Every reader takes anything but a JSON object as the
// absent map, so values of the wrong kind never reach a typed access.
class MyRecord {
  public:
    // The parsed text, or null (the absent map) when the text is absent or not JSON.
    static MyJson parse(const std::optional<std::string>& text);
    // Compact JSON text; "Error: ..." and the empty text when the value cannot be written (text
    // that is not UTF-8).
    static std::string toJsonText(const MyJson& value);

    // The value as text, or absent when it is not text.
    static std::optional<std::string> textOf(const MyJson& value);
    // A date field of a direct-lookup record: the text under the key in the JSON date format.
    static std::optional<MyDate> getDate(const MyJson& map, std::string_view key);

    // Puts a field under its key only when present.
    static void put(MyJson& map, std::string_view key, const std::optional<std::string>& value);
    static void put(MyJson& map, std::string_view key, const std::optional<MyNumber>& value);
    static void put(MyJson& map, std::string_view key, const std::optional<MyDate>& value);

    // An id under which an entity or a map member can be kept.
    static bool isUsableId(const std::optional<std::string>& id) { return id && !id->empty(); }

    // The signed-in user's favourite mark of a catalogue element, through MyRecordHooks; false and
    // nothing done when no hook is installed.
    static bool isFavorite(const std::optional<std::string>& elementId, std::string_view elementType);
    static void setFavorite(const std::optional<std::string>& elementId, std::string_view elementType,
                            std::string_view newStatus);

    // A text field of a key-scan record: its key, its member and whether it is read by the
    // not-empty rule (setCorrectValue_String_NotEmpty) instead of the present rule.
    template <typename Record>
    struct TextField {
        std::string_view key;
        std::optional<std::string> Record::*member;
        bool notEmpty = false;
    };

    // Key scan of a leaf whose fields were just reset: each known key, in the map's order, sets
    // its field to the corrected value; null and wrong kinds count as absent and keep the default.
    template <typename Record, std::size_t N>
    static void scanTextKeys(Record& record, const MyJson& map, const TextField<Record> (&fields)[N]) {
        if (!map.is_object()) return;
        for (auto member = map.begin(); member != map.end(); ++member) {
            for (const auto& field : fields) {
                if (member.key() != field.key) continue;
                auto& current = record.*field.member;
                const auto value = textOf(member.value());
                current = field.notEmpty ? MyUtils::setCorrectValue_String_NotEmpty(value, current)
                                         : MyUtils::setCorrectValue_String(value, current);
            }
        }
    }

    template <typename Record, std::size_t N>
    static void putTextFields(MyJson& map, const Record& record, const TextField<Record> (&fields)[N]) {
        for (const auto& field : fields) put(map, field.key, record.*field.member);
    }

    // setFromJson of every record: nothing for absent, empty or "null" text; else the tag and the
    // parsed map (the absent map when the text is not JSON).
    template <typename Record>
    static void readJsonText(Record& record, const std::optional<std::string>& text, std::string_view tag) {
        if (MyUtils::isStringEmptyOrNull(text)) return;
        MyUtils::logCurrentMethod(tag);
        record.setFromDictionary(parse(text));
    }

    // Collection form: one element per member whose value is a map, in the map's key order.
    template <typename Element>
    static void readElements(std::vector<Element>& elements, const MyJson& map) {
        elements.clear();
        if (!map.is_object()) return;
        for (auto member = map.begin(); member != map.end(); ++member) {
            if (!member.value().is_object()) continue;
            Element element;
            element.setFromDictionary(member.value());
            elements.push_back(std::move(element));
        }
    }

    // The same, each element taking what it can from its member instead of copying it.
    template <typename Element>
    static void readElements(std::vector<Element>& elements, MyJson&& map) {
        elements.clear();
        if (!map.is_object()) return;
        for (auto member = map.begin(); member != map.end(); ++member) {
            if (!member.value().is_object()) continue;
            Element element;
            element.setFromDictionary(std::move(member.value()));
            elements.push_back(std::move(element));
        }
    }

    // The map from each element's id to its map; an element without an id cannot be keyed.
    template <typename Element, typename ElementMap>
    static MyJson writeElements(const std::vector<Element>& elements, std::optional<std::string> Element::*id,
                                ElementMap elementMap) {
        // Appended straight to the ordered map, whose own insert looks keys up one by one and makes a
        // large diary quadratic. As with an insert, a repeated id keeps its place and the last map.
        MyJson map = MyJson::object();
        auto& members = map.get_ref<MyJson::object_t&>();
        members.reserve(elements.size());
        std::unordered_map<std::string_view, std::size_t> position;
        position.reserve(elements.size());
        for (const auto& element : elements) {
            const auto& key = element.*id;
            if (!key) continue;
            const auto [found, isNew] = position.emplace(*key, members.size());
            if (isNew)
                members.emplace_back(*key, elementMap(element));
            else
                (members.begin() + static_cast<std::ptrdiff_t>(found->second))->second = elementMap(element);
        }
        return map;
    }
};

}  // namespace curavia
