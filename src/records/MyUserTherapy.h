#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/MyDate.h"
#include "core/MyJson.h"
#include "core/MyNumber.h"
#include "records/MyTherapyDiary.h"

namespace curavia {

class MyTherapies;

// One therapy as it travels in JSON; its working copy is the MyTherapies entity of the same id.
class MyUserTherapy {
  public:
    MyUserTherapy() { reset(); }

    // "th_" + milliseconds since 1970 at creation; the entityID of its entity.
    std::optional<std::string> therapyID;
    std::optional<std::string> productID;
    // The diary as JSON text (see MyTherapyDiary); empty while none has been built.
    std::optional<std::string> diary;
    std::optional<MyNumber> durationDays;
    std::optional<std::string> reminderDailyEnabled;
    std::optional<std::string> reminderDailyText;
    // "HH:mm" texts joined by ",".
    std::optional<std::string> reminderDailyTimings;
    std::optional<std::string> reminderEmptyEnabled;
    std::optional<MyDate> startDate;
    std::optional<std::string> status;
    std::optional<MyNumber> timesDaily;
    std::optional<MyDate> endDate;

    // Texts empty, numbers 0, both dates now.
    void reset();
    // Direct lookup: a missing key leaves its field absent.
    void setFromDictionary(const MyJson& map);
    // The same, taking the diary text from the map instead of copying it.
    void setFromDictionary(MyJson&& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;

    void setFromTherapy(const MyTherapies& therapy);
    // Writes the record into its entity (fetched or created by therapyID) for the user and saves
    // the store. A record without an id is not saved: no entity could be found by it again.
    void saveOnDB(const std::optional<std::string>& userId) const;
};

// A user's therapies; JSON form: a map from therapyID to the therapy's map.
class MyUserTherapies {
  public:
    std::vector<MyUserTherapy> elements;

    void setFromDictionary(const MyJson& map);
    void setFromDictionary(MyJson&& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;

    void saveOnDB(const std::optional<std::string>& userId) const;
};

}  // namespace curavia
