#pragma once

#include "core/MyJson.h"

namespace curavia {

// Three-way merges of a record: `base` is the version this device last read or wrote, `mine` the
// device's version now, `theirs` the cloud's current copy. The device's own changes (what differs
// from the base) are applied onto the cloud's copy; where both sides changed the same value, the
// device's change wins, since it is the one written later. An absent value (or null) is a value
// too: a key the device removed stays removed unless the cloud changed it.
class MyRecordMerge {
  public:
    // Maps merge per key, recursively; any other value is taken whole.
    static MyJson mergeValues(const MyJson& base, const MyJson& mine, const MyJson& theirs);

    // A therapy's map (its diary as text). On top of the per-key merge:
    // - a deletion wins: when the cloud's copy was disabled after the base, it is the answer, whatever
    //   the device changed on its stale copy;
    // - the schedule (start, days, intakes a day, times, end) is one unit: the device's when it
    //   changed it, the cloud's otherwise; the diary's intakes are those of that schedule;
    // - each intake of the diary merges per field, so marks made on different intakes all stay and an
    //   edit of the times keeps the other side's marks of the intakes that still exist.
    static MyJson mergeTherapy(const MyJson& base, const MyJson& mine, const MyJson& theirs);

    // Equality in which the order of a map's keys does not count (the cloud answers maps in its own
    // key order).
    static bool sameValue(const MyJson& a, const MyJson& b);
};

}  // namespace curavia
