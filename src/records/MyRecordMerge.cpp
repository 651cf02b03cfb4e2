#include "records/MyRecordMerge.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/MyHybridClock.h"
#include "records/MyRecord.h"
#include "records/MyTherapyDiary.h"

namespace curavia {

namespace {

constexpr std::string_view kScheduleStamp = "schedule";
constexpr std::string_view kDiary = "diary";

const MyJson& member(const MyJson& map, std::string_view key) {
    static const MyJson absent;
    if (!map.is_object()) return absent;
    const auto found = map.find(key);
    return found == map.end() ? absent : *found;
}

std::string_view textOf(const MyJson& value) {
    return value.is_string() ? std::string_view(value.get_ref<const std::string&>()) : std::string_view();
}

std::string_view stampOf(const MyJson& record, std::string_view key) {
    return textOf(member(member(record, MyRecordMerge::kStampsKey), key));
}

constexpr std::array<std::string_view, 5> kScheduleKeys = {"startDate", "durationDays", "timesDaily",
                                                           "reminderDailyTimings", "endDate"};

// The dates' siblings (their instant in another form) go with them.
bool isSchedule(std::string_view key) {
    for (const auto schedule : kScheduleKeys)
        if (key == schedule || (schedule.ends_with("Date") && key.starts_with(schedule))) return true;
    return false;
}

bool isDisabled(const MyJson& therapy) {
    return textOf(member(therapy, "status")) == kStatusDisabled;
}

// One field: the device's value where it changed it, the cloud's otherwise.
template <typename T>
const T& pick(const T& base, const T& mine, const T& theirs) {
    return mine == base ? theirs : mine;
}

// Which side's value of a field stands: by stamp where one decides, else by the three-way rule
// (absent). A stamp the device only carried from its base does not outrank an unstamped change of
// the cloud: the device did not act on that field.
enum class Winner { Mine, Theirs };
std::optional<Winner> byStamp(std::string_view base, std::string_view mine, std::string_view theirs) {
    if (theirs.empty() && (mine.empty() || mine == base)) return std::nullopt;
    return MyStamp::compare(mine, theirs) >= 0 ? Winner::Mine : Winner::Theirs;
}

// A therapy's diary with the stamps of its marks, in the diary's order; a list that does not match
// the diary (written by another version) counts as none.
struct StampedDiary {
    MyTherapyDiary diary;
    std::vector<std::string_view> stamps;
    std::unordered_map<std::string_view, std::size_t> indexOf;

    // Its index points into its own diary: never copied.
    StampedDiary(const StampedDiary&) = delete;
    StampedDiary& operator=(const StampedDiary&) = delete;

    explicit StampedDiary(const MyJson& therapy) {
        diary = MyTherapyDiary::fromJsonText(textOf(member(therapy, kDiary)));
        const auto list = stampOf(therapy, kDiary);
        for (std::size_t start = 0; !list.empty();) {
            const auto comma = list.find(',', start);
            stamps.push_back(list.substr(start, comma == std::string_view::npos ? comma : comma - start));
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        stamps.resize(diary.elements.size());  // "" where the list has none (or is not this diary's)
        if (stampOf(therapy, kDiary).empty() ||
            std::count(list.begin(), list.end(), ',') + 1 != static_cast<long>(diary.elements.size()))
            std::fill(stamps.begin(), stamps.end(), std::string_view());
        indexOf.reserve(diary.elements.size());
        for (std::size_t i = 0; i < diary.elements.size(); ++i)
            if (const auto& id = diary.elements[i].elementID) indexOf.emplace(*id, i);
    }

    // The intake with the id and its mark's stamp; null when the diary has none.
    std::pair<const MyTherapyDiaryElement*, std::string_view> find(
        const std::optional<std::string>& id) const {
        if (!id) return {nullptr, {}};
        const auto found = indexOf.find(*id);
        if (found == indexOf.end()) return {nullptr, {}};
        return {&diary.elements[found->second], stamps[found->second]};
    }
};

std::string joinStamps(const std::vector<std::string>& stamps) {
    std::string text;
    for (std::size_t i = 0; i < stamps.size(); ++i) {
        if (i) text += ',';
        text += stamps[i];
    }
    return text;
}

bool allEmpty(const std::vector<std::string>& stamps) {
    return std::all_of(stamps.begin(), stamps.end(), [](const auto& s) { return s.empty(); });
}

// The intakes of `planned` (the side whose schedule stands), each merged with the other versions of
// the same intake: its mark by stamp (else per field three-way), its time and day from the planned
// schedule when a stamp chose it. Answers the diary's text and its marks' stamps.
std::pair<std::string, std::string> mergeDiaries(const StampedDiary& planned, const StampedDiary& base,
                                                 const StampedDiary& mine, const StampedDiary& theirs,
                                                 bool scheduleByStamp) {
    static const MyTherapyDiaryElement absent;
    MyTherapyDiary merged;
    merged.elements.reserve(planned.diary.elements.size());
    std::vector<std::string> stamps;
    stamps.reserve(planned.diary.elements.size());
    for (const auto& element : planned.diary.elements) {
        auto [b, sb] = base.find(element.elementID);
        auto [m, sm] = mine.find(element.elementID);
        auto [t, st] = theirs.find(element.elementID);
        if (!b) b = &absent;
        if (!m && !t) m = t = &element;  // an intake without an id
        // An intake only one side has keeps that side's fields.
        if (!m) std::tie(m, sm) = b->elementID ? std::pair{b, sb} : std::pair{t, st};
        if (!t) std::tie(t, st) = b->elementID ? std::pair{b, sb} : std::pair{m, sm};
        MyTherapyDiaryElement result;
        result.elementID = element.elementID;
        if (scheduleByStamp) {
            result.timing = element.timing;
            result.timingDate = element.timingDate;
            result.index = element.index;
        } else {
            result.timing = pick(b->timing, m->timing, t->timing);
            result.timingDate = pick(b->timingDate, m->timingDate, t->timingDate);
            result.index = pick(b->index, m->index, t->index);
        }
        if (const auto winner = byStamp(sb, sm, st)) {
            result.status = *winner == Winner::Mine ? m->status : t->status;
            stamps.emplace_back(*winner == Winner::Mine ? sm : st);
        } else {
            result.status = pick(b->status, m->status, t->status);
            stamps.emplace_back();
        }
        merged.elements.push_back(std::move(result));
    }
    return {merged.toJsonText(), allEmpty(stamps) ? std::string() : joinStamps(stamps)};
}

// One key of a record by stamp, else three-way; its stamp goes into `stamps`.
MyJson mergeKey(const std::string& key, const MyJson& base, const MyJson& mine, const MyJson& theirs,
                MyJson& stamps) {
    const auto winner = byStamp(stampOf(base, key), stampOf(mine, key), stampOf(theirs, key));
    if (!winner) return MyRecordMerge::mergeValues(member(base, key), member(mine, key), member(theirs, key));
    const MyJson& side = *winner == Winner::Mine ? mine : theirs;
    stamps[key] = stampOf(side, key);
    return member(side, key);
}

void putStamps(MyJson& record, MyJson stamps) {
    if (stamps.is_object() && !stamps.empty()) record[MyRecordMerge::kStampsKey] = std::move(stamps);
}

}  // namespace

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
    if (sameValue(mine, base)) return theirs;
    if (sameValue(theirs, base) || sameValue(theirs, mine)) return mine;
    if (!mine.is_object() || !theirs.is_object()) return mine;
    MyJson merged = MyJson::object();
    const auto add = [&](const std::string& key) {
        if (merged.contains(key)) return;
        MyJson value = mergeValues(member(base, key), member(mine, key), member(theirs, key));
        if (!value.is_null()) merged[key] = std::move(value);
    };
    for (auto item = theirs.begin(); item != theirs.end(); ++item) add(item.key());
    for (auto item = mine.begin(); item != mine.end(); ++item) add(item.key());
    return merged;
}

MyJson MyRecordMerge::mergeRecord(const MyJson& base, const MyJson& mine, const MyJson& theirs) {
    if (!mine.is_object() || !theirs.is_object()) return mergeValues(base, mine, theirs);
    MyJson merged = MyJson::object();
    MyJson stamps = MyJson::object();
    const auto add = [&](const std::string& key) {
        if (key == kStampsKey || merged.contains(key)) return;
        MyJson value = mergeKey(key, base, mine, theirs, stamps);
        merged[key] = std::move(value);  // null for now: keeps the key from being merged twice
    };
    for (auto item = theirs.begin(); item != theirs.end(); ++item) add(item.key());
    for (auto item = mine.begin(); item != mine.end(); ++item) add(item.key());
    for (const auto* side : {&mine, &theirs})  // a removed field keeps its stamp
        for (auto item = member(*side, kStampsKey).begin(); item != member(*side, kStampsKey).end(); ++item)
            if (!merged.contains(item.key())) add(item.key());
    for (auto item = merged.begin(); item != merged.end();)
        item = item->is_null() ? merged.erase(item) : std::next(item);
    putStamps(merged, std::move(stamps));
    return merged;
}

MyJson MyRecordMerge::mergeTherapy(const MyJson& base, const MyJson& mine, const MyJson& theirs) {
    if (!theirs.is_object()) return mine;  // the cloud holds none: the device's copy is the therapy
    if (!mine.is_object()) return theirs;
    // Without a stamp of the deletion (an earlier version deleted it): nothing done on the stale copy
    // brings it back.
    if (isDisabled(theirs) && !isDisabled(base) && stampOf(theirs, "status").empty()) return theirs;

    const auto scheduleWinner = byStamp(stampOf(base, kScheduleStamp), stampOf(mine, kScheduleStamp),
                                        stampOf(theirs, kScheduleStamp));
    bool myScheduleChanged = false;
    for (const auto key : kScheduleKeys)
        myScheduleChanged = myScheduleChanged || !sameValue(member(mine, key), member(base, key));
    const bool mineStands = scheduleWinner ? *scheduleWinner == Winner::Mine : myScheduleChanged;
    const MyJson& schedule = mineStands ? mine : theirs;

    MyJson merged = MyJson::object();
    MyJson stamps = MyJson::object();
    if (const auto stamp = stampOf(schedule, kScheduleStamp); !stamp.empty()) stamps[kScheduleStamp] = stamp;
    const auto diaryUnchanged = [&](const MyJson& side) {
        return sameValue(member(side, kDiary), member(base, kDiary)) &&
               stampOf(side, kDiary) == stampOf(base, kDiary);
    };
    const auto add = [&](const std::string& key) {
        if (key == kStampsKey || merged.contains(key)) return;
        MyJson value;
        if (key == kDiary) {
            // The common case, one side's diary unchanged, needs no parsing.
            const MyJson* side = diaryUnchanged(theirs)                ? &mine
                                 : diaryUnchanged(mine) && !mineStands ? &theirs
                                                                       : nullptr;
            if (side) {
                value = member(*side, kDiary);
                if (const auto stamp = stampOf(*side, kDiary); !stamp.empty()) stamps[kDiary] = stamp;
            } else {
                auto [diary, diaryStamps] =
                    mergeDiaries(StampedDiary(schedule), StampedDiary(base), StampedDiary(mine),
                                 StampedDiary(theirs), scheduleWinner.has_value());
                value = std::move(diary);
                if (!diaryStamps.empty()) stamps[kDiary] = std::move(diaryStamps);
            }
        } else if (isSchedule(key)) {
            value = member(schedule, key);
        } else {
            value = mergeKey(key, base, mine, theirs, stamps);
        }
        merged[key] = std::move(value);
    };
    for (auto item = mine.begin(); item != mine.end(); ++item) add(item.key());
    for (auto item = theirs.begin(); item != theirs.end(); ++item) add(item.key());
    for (const auto* side : {&mine, &theirs})  // a removed field keeps its stamp
        for (auto item = member(*side, kStampsKey).begin(); item != member(*side, kStampsKey).end(); ++item)
            if (item.key() != kScheduleStamp && !isSchedule(item.key())) add(item.key());
    for (auto item = merged.begin(); item != merged.end();)
        item = item->is_null() ? merged.erase(item) : std::next(item);
    putStamps(merged, std::move(stamps));
    return merged;
}

MyJson MyRecordMerge::stampChanges(const MyJson& base, const MyJson& mine, bool therapy,
                                   const std::function<std::string()>& newStamp) {
    if (!mine.is_object()) return mine;
    std::string stamp;
    const auto now = [&]() -> const std::string& {
        if (stamp.empty()) stamp = newStamp();
        return stamp;
    };
    MyJson stamped = mine;
    stamped.erase(kStampsKey);
    MyJson stamps = MyJson::object();
    const auto keep = [&](std::string_view key) {
        if (const auto old = stampOf(base, key); !old.empty()) stamps[std::string(key)] = old;
    };
    bool scheduleChanged = false;
    const auto visit = [&](const std::string& key) {
        if (key == kStampsKey || stamps.contains(key) || (therapy && key == kDiary)) return;
        const bool changed = !sameValue(member(base, key), member(stamped, key));
        if (therapy && isSchedule(key)) {
            scheduleChanged = scheduleChanged || changed;
        } else if (changed) {
            stamps[key] = now();
        } else {
            keep(key);
        }
    };
    for (auto item = stamped.begin(); item != stamped.end(); ++item) visit(item.key());
    if (base.is_object())
        for (auto item = base.begin(); item != base.end(); ++item) visit(item.key());
    if (therapy) {
        if (scheduleChanged)
            stamps[kScheduleStamp] = now();
        else
            keep(kScheduleStamp);
        if (sameValue(member(base, kDiary), member(stamped, kDiary))) {
            keep(kDiary);
        } else if (member(stamped, kDiary).is_string()) {
            // A mark set or changed since the base (or of an intake the base lacks) is this action's.
            const StampedDiary before(base);
            const auto diary = MyTherapyDiary::fromJsonText(textOf(member(stamped, kDiary)));
            std::vector<std::string> marks;
            marks.reserve(diary.elements.size());
            for (const auto& element : diary.elements) {
                const auto [old, oldStamp] = before.find(element.elementID);
                marks.emplace_back(old && old->status == element.status ? std::string(oldStamp) : now());
            }
            if (!allEmpty(marks)) stamps[kDiary] = joinStamps(marks);
        }
    }
    putStamps(stamped, std::move(stamps));
    return stamped;
}

std::string MyRecordMerge::latestStamp(const MyJson& record) {
    std::string_view latest;
    const auto consider = [&](std::string_view stamp) {
        if (MyStamp::compare(stamp, latest) > 0) latest = stamp;
    };
    const auto& stamps = member(record, kStampsKey);
    if (!stamps.is_object()) return {};
    for (auto item = stamps.begin(); item != stamps.end(); ++item) {
        const auto text = textOf(item.value());
        if (item.key() != kDiary) {
            consider(text);
            continue;
        }
        for (std::size_t start = 0; start <= text.size();) {
            const auto comma = text.find(',', start);
            consider(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    }
    return std::string(latest);
}

}  // namespace curavia
