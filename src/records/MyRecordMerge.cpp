/*
 * Three-way merges of record JSON from the base, the device's copy and the cloud's copy, with a
 * map equality that ignores key order. mergeValues takes the side that changed and, where both
 * sides changed a map, recurses key by key. mergeTherapy adds therapy rules on top of that. A
 * cloud deletion made after the base wins outright, and the seven schedule keys come whole from
 * one side. The diary text is parsed and merged per intake only when both sides changed it or the
 * device's schedule stands. Absent keys read as null through one shared static value, and a null
 * result drops the key.
 */
#include "records/MyRecordMerge.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "records/MyRecord.h"
#include "records/MyTherapyDiary.h"

namespace curavia {

namespace {

// Gives a reference to one static null value for a non-map or a missing key, so callers can
// compare and merge absent members as null without copying; the reference stays valid for the
// program's life.
const MyJson& member(const MyJson& map, std::string_view key) {
    static const MyJson absent;
    if (!map.is_object()) return absent;
    const auto found = map.find(key);
    return found == map.end() ? absent : *found;
}

// Each date with its instant sibling (MyRecord::getDate).
constexpr std::array<std::string_view, 7> kScheduleKeys = {
    "startDate", "startDateUTC", "durationDays", "timesDaily", "reminderDailyTimings",
    "endDate",   "endDateUTC"};

// Linear scan over the seven schedule keys; mergeTherapy asks it for every key of both sides.
bool isSchedule(std::string_view key) {
    for (const auto schedule : kScheduleKeys)
        if (key == schedule) return true;
    return false;
}

bool isDisabled(const MyJson& therapy) {
    const auto& status = member(therapy, "status");
    return status.is_string() && status.get_ref<const std::string&>() == kStatusDisabled;
}

// One field: the device's value where it changed it, the cloud's otherwise.
template <typename T>
const T& pick(const T& base, const T& mine, const T& theirs) {
    // Example: base "08:00", mine "08:00", theirs "09:00" gives "09:00"; mine "10:00" gives
    // "10:00" whatever theirs holds, so the device wins where both changed a field.
    return mine == base ? theirs : mine;
}

// A diary that is absent or not text reads as an empty diary, so mergeDiaries then finds no intake
// of that version.
MyTherapyDiary diaryOf(const MyJson& therapy) {
    const auto& text = member(therapy, "diary");
    if (!text.is_string()) return {};
    return MyTherapyDiary::fromJsonText(text.get_ref<const std::string&>());
}

using ElementsById = std::unordered_map<std::string_view, const MyTherapyDiaryElement*>;

// Keys view the ids inside `diary`, which must outlive the map; elements without an id are left
// out, and of repeated ids the first is kept.
ElementsById byId(const MyTherapyDiary& diary) {
    ElementsById elements;
    elements.reserve(diary.elements.size());
    for (const auto& element : diary.elements)
        if (element.elementID) elements.emplace(*element.elementID, &element);
    return elements;
}

// The intakes of `planned` (the side whose schedule stands), each merged per field with the other
// versions of the same intake.
std::string mergeDiaries(const MyTherapyDiary& planned, const MyTherapyDiary& base,
                         const MyTherapyDiary& mine, const MyTherapyDiary& theirs) {
    const auto baseIds = byId(base);
    const auto myIds = byId(mine);
    const auto theirIds = byId(theirs);
    // Ids missing from a version resolve to one static element whose fields are all absent, so the
    // lookups below never yield null.
    const auto find = [](const ElementsById& ids, const std::optional<std::string>& id) {
        static const MyTherapyDiaryElement absent;
        if (!id) return &absent;
        const auto found = ids.find(*id);
        return found == ids.end() ? &absent : found->second;
    };
    MyTherapyDiary merged;
    merged.elements.reserve(planned.elements.size());
    for (const auto& element : planned.elements) {
        const auto* b = find(baseIds, element.elementID);
        const auto* m = find(myIds, element.elementID);
        const auto* t = find(theirIds, element.elementID);
        // An intake only one side has keeps that side's fields.
        if (!m->elementID) m = b->elementID ? b : t;
        // t may fall back to the m just chosen: an intake in mine only ends with m and t the same
        // element, so pick returns mine's fields; one in base and theirs but not mine gets m = b,
        // so theirs' fields win.
        if (!t->elementID) t = b->elementID ? b : m;
        MyTherapyDiaryElement result;
        result.elementID = element.elementID;
        result.timing = pick(b->timing, m->timing, t->timing);
        result.timingDate = pick(b->timingDate, m->timingDate, t->timingDate);
        result.index = pick(b->index, m->index, t->index);
        result.status = pick(b->status, m->status, t->status);
        merged.elements.push_back(std::move(result));
    }
    // An element of `planned` without an id merges to one with no id, which the text form leaves
    // out.
    return merged.toJsonText();
}

}  // namespace

// Non-maps use the JSON library's ==; maps need equal size and each key of `a` equal in `b`, which
// together rule out extra keys in `b`.
bool MyRecordMerge::sameValue(const MyJson& a, const MyJson& b) {
    if (!a.is_object() || !b.is_object()) return a == b;
    if (a.size() != b.size()) return false;
    for (auto item = a.begin(); item != a.end(); ++item) {
        const auto found = b.find(item.key());
        if (found == b.end() || !sameValue(item.value(), *found)) return false;
    }
    return true;
}

MyJson MyRecordMerge::mergeValues(const MyJson& base, const MyJson& mine, const MyJson& theirs) {
    // The device left the value as it read it, so the cloud's copy stands, including its deletion
    // as null.
    if (sameValue(mine, base)) return theirs;
    if (sameValue(theirs, base) || sameValue(theirs, mine)) return mine;
    // Both sides changed a non-map value differently: the device's wins.
    if (!mine.is_object() || !theirs.is_object()) return mine;
    // Example: base {a:1,b:1,c:1}, mine {a:2,b:1}, theirs {a:1,b:3,c:1} give a 2, b 3, and c null
    // (removed on the device, unchanged in the cloud), so c is dropped.
    MyJson merged = MyJson::object();
    const auto add = [&](const std::string& key) {
        if (merged.contains(key)) return;
        MyJson value = mergeValues(member(base, key), member(mine, key), member(theirs, key));
        if (!value.is_null()) merged[key] = std::move(value);
    };
    // Keys only in the base are never visited, since both sides removed them; the cloud's keys are
    // visited first.
    for (auto item = theirs.begin(); item != theirs.end(); ++item) add(item.key());
    for (auto item = mine.begin(); item != mine.end(); ++item) add(item.key());
    return merged;
}

MyJson MyRecordMerge::mergeTherapy(const MyJson& base, const MyJson& mine, const MyJson& theirs) {
    if (!theirs.is_object()) return mine;  // the cloud holds none: the device's copy is the therapy
    if (!mine.is_object()) return theirs;
    // Deleted elsewhere after this device's base: nothing done on the stale copy brings it back.
    if (isDisabled(theirs) && !isDisabled(base)) return theirs;

    // Any of the seven keys changed on the device makes the device's whole schedule stand, else
    // the cloud's is taken whole, even if each side changed a different key of it.
    bool myScheduleChanged = false;
    for (const auto key : kScheduleKeys)
        myScheduleChanged = myScheduleChanged || !sameValue(member(mine, key), member(base, key));
    const MyJson& schedule = myScheduleChanged ? mine : theirs;

    MyJson merged = MyJson::object();
    const auto add = [&](const std::string& key) {
        if (merged.contains(key)) return;
        MyJson value;
        // When the device changed the schedule, the cloud's diary is not taken as is even with the
        // device's diary untouched; mergeDiaries lays the marks onto the intakes of the device's
        // schedule instead.
        if (key == "diary") {
            // The common case, one side's diary unchanged, needs no parsing.
            if (sameValue(member(theirs, key), member(base, key)))
                value = member(mine, key);
            else if (sameValue(member(mine, key), member(base, key)) && !myScheduleChanged)
                value = member(theirs, key);
            else
                value = mergeDiaries(diaryOf(schedule), diaryOf(base), diaryOf(mine), diaryOf(theirs));
        } else if (isSchedule(key)) {
            // A schedule key missing on the standing side comes out null and is dropped, even if
            // the other side has it.
            value = member(schedule, key);
        } else {
            value = mergeValues(member(base, key), member(mine, key), member(theirs, key));
        }
        // Null drops the key, which is how a key deleted on one side disappears from the result.
        if (!value.is_null()) merged[key] = std::move(value);
    };
    // The device's keys are visited first, the reverse of mergeValues; a key already in the merged
    // map is not merged again.
    for (auto item = mine.begin(); item != mine.end(); ++item) add(item.key());
    for (auto item = theirs.begin(); item != theirs.end(); ++item) add(item.key());
    return merged;
}

}  // namespace curavia
