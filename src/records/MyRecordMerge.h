#pragma once

#include <functional>
#include <string>

#include "core/MyJson.h"

namespace curavia {

// Merges of a record: `base` is the version this device last read or wrote, `mine` the device's
// version now, `theirs` the cloud's current copy.
//
// Each field carries the stamp (MyStamp's text) of the patient's action that set it, in the record's
// map "_stamps" (a key today's readers ignore): a field's key holds its stamp; a therapy's schedule
// (start, days, intakes a day, times, end) is one field, "schedule"; its diary's marks are "diary", a
// text of stamps separated by "," in the order of the diary's intakes (empty for a mark never set).
// Where a stamp decides, the newest action wins whichever device sends it later, so a stale or
// replayed write loses to anything newer. A value without a stamp (written before stamps) loses to a
// stamped one that the device set; where neither side has one, the device's change (what differs from
// the base) is applied onto the cloud's copy, the device's winning where both changed a value.
class MyRecordMerge {
  public:
    static constexpr const char* kStampsKey = "_stamps";

    // The three-way merge without stamps: maps merge per key, recursively; any other value is taken
    // whole. An absent value (or null) is a value too.
    static MyJson mergeValues(const MyJson& base, const MyJson& mine, const MyJson& theirs);

    // A record's map (profile, episode, favourite): per key, by stamp, else by mergeValues.
    static MyJson mergeRecord(const MyJson& base, const MyJson& mine, const MyJson& theirs);

    // A therapy's map (its diary as text). On top of the per-key merge:
    // - the schedule is one unit, and the diary's intakes are those of the schedule that stands;
    // - each mark of the diary merges on its own, so marks made on different intakes all stay;
    // - status is a field like the others (a deletion is a newer "DISABLED"); without stamps, a
    //   therapy disabled in the cloud after the base stays disabled, whatever the device changed.
    static MyJson mergeTherapy(const MyJson& base, const MyJson& mine, const MyJson& theirs);

    // The device's record `mine` with its stamps: each field (a therapy: the schedule, each mark) that
    // differs from `base` takes `newStamp()` (asked once, only when something changed), the others
    // keep the base's stamps.
    static MyJson stampChanges(const MyJson& base, const MyJson& mine, bool therapy,
                               const std::function<std::string()>& newStamp);
    // The newest stamp of a record; empty when it has none.
    static std::string latestStamp(const MyJson& record);

    // Equality in which the order of a map's keys does not count (the cloud answers maps in its own
    // key order).
    static bool sameValue(const MyJson& a, const MyJson& b);
};

}  // namespace curavia
