/*
 * Moves one therapy between a JSON map, JSON text and the MyTherapies entity in the local store,
 * and does the same for a user's list of therapies. It works like the episode records, with one
 * extra path for large data: the diary text can be huge. The rvalue overloads of setFromDictionary
 * therefore move it out of the map instead of copying it. getDictionary writes twelve keys,
 * saveOnDB copies every field into the entity found or created by therapyID, and the list saves
 * its therapies one by one under one user id.
 */
#include "records/MyUserTherapy.h"

#include <utility>

#include "core/MyClock.h"
#include "records/MyRecord.h"
#include "store/MyCoreDataManager.h"
#include "store/MyEntities.h"

namespace curavia {

// --- MyUserTherapy ---

void MyUserTherapy::reset() {
    // One clock reading serves both dates, so a reset therapy starts and ends at the same instant.
    const MyDate now = MyClock::now();
    therapyID = std::string();
    productID = std::string();
    diary = std::string();
    durationDays = MyNumber(0);
    reminderDailyEnabled = std::string();
    reminderDailyText = std::string();
    reminderDailyTimings = std::string();
    reminderEmptyEnabled = std::string();
    startDate = now;
    status = std::string();
    timesDaily = MyNumber(0);
    endDate = now;
}

void MyUserTherapy::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyUserTherapy:setFromDictionary:");
    reset();
    therapyID = MyUtils::getJsonString(map, "therapyID");
    productID = MyUtils::getJsonString(map, "productID");
    diary = MyUtils::getJsonString(map, "diary");
    durationDays = MyUtils::getJsonNumber(map, "durationDays");
    reminderDailyEnabled = MyUtils::getJsonString(map, "reminderDailyEnabled");
    reminderDailyText = MyUtils::getJsonString(map, "reminderDailyText");
    reminderDailyTimings = MyUtils::getJsonString(map, "reminderDailyTimings");
    reminderEmptyEnabled = MyUtils::getJsonString(map, "reminderEmptyEnabled");
    startDate = MyRecord::getDate(map, "startDate");
    endDate = MyRecord::getDate(map, "endDate");
    status = MyUtils::getJsonString(map, "status");
    timesDaily = MyUtils::getJsonNumber(map, "timesDaily");
}

// Example: a map whose "diary" holds 5 MB of text. The string is moved into text, and the node is
// set to null. The const overload then copies only the small fields, and the moved string ends up
// in diary. When the key is missing or is not a string, text stays absent and diary ends absent,
// whatever the plain lookup found.
void MyUserTherapy::setFromDictionary(MyJson&& map) {
    std::optional<std::string> text;
    // Only an object can hold the key; any other JSON value goes straight to the plain read.
    if (map.is_object()) {
        if (const auto found = map.find("diary"); found != map.end() && found->is_string()) {
            // get_ref yields the stored string itself, so it can be moved out; the node is then
            // nulled so the following read copies nothing large.
            text = std::move(found->get_ref<std::string&>());
            *found = nullptr;
        }
    }
    // std::as_const makes plain that the const overload runs here, not this one again.
    setFromDictionary(std::as_const(map));
    // This must come after the plain read: that read resets the record and sets diary from the
    // nulled node, which would otherwise be kept.
    diary = std::move(text);
}

MyJson MyUserTherapy::getDictionary(const std::string&) const {
    MyUtils::logCurrentMethod("MyUserTherapy:getDictionary:");
    MyJson map = MyJson::object();
    MyRecord::put(map, "therapyID", therapyID);
    MyRecord::put(map, "productID", productID);
    // The diary stays text inside the therapy's map.
    MyRecord::put(map, "diary", diary);
    MyRecord::put(map, "durationDays", durationDays);
    MyRecord::put(map, "reminderDailyEnabled", reminderDailyEnabled);
    MyRecord::put(map, "reminderDailyText", reminderDailyText);
    MyRecord::put(map, "reminderDailyTimings", reminderDailyTimings);
    MyRecord::put(map, "reminderEmptyEnabled", reminderEmptyEnabled);
    MyRecord::put(map, "status", status);
    MyRecord::put(map, "timesDaily", timesDaily);
    MyRecord::put(map, "startDate", startDate);
    MyRecord::put(map, "endDate", endDate);
    return map;
}

void MyUserTherapy::setFromJson(const std::optional<std::string>& text) {
    MyRecord::readJsonText(*this, text, "MyUserTherapy:setFromJson:");
}

std::string MyUserTherapy::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyUserTherapy:getJson:");
    return MyRecord::toJsonText(getDictionary(argument));
}

// All twelve fields are overwritten from the entity, including the full diary text, which is
// copied.
void MyUserTherapy::setFromTherapy(const MyTherapies& therapy) {
    therapyID = therapy.therapyID();
    productID = therapy.productID();
    diary = therapy.diary();
    durationDays = therapy.durationDays();
    reminderDailyEnabled = therapy.reminderDailyEnabled();
    reminderDailyText = therapy.reminderDailyText();
    reminderDailyTimings = therapy.reminderDailyTimings();
    reminderEmptyEnabled = therapy.reminderEmptyEnabled();
    startDate = therapy.startDate();
    status = therapy.status();
    timesDaily = therapy.timesDaily();
    endDate = therapy.endDate();
}

void MyUserTherapy::saveOnDB(const std::optional<std::string>& userId) const {
    if (!MyRecord::isUsableId(therapyID)) return;
    auto& store = MyCoreDataManager::instance();
    const auto therapy = store.fetchOrCreate<MyTherapies>(therapyID);
    // When the store returns no entity, nothing is written and the store is not saved.
    if (!therapy) return;
    // Absent values overwrite: the entity becomes what the record says.
    therapy->setUserID(userId);
    therapy->setTherapyID(therapyID);
    therapy->setProductID(productID);
    therapy->setDiary(diary);
    therapy->setDurationDays(durationDays);
    therapy->setReminderDailyEnabled(reminderDailyEnabled);
    therapy->setReminderDailyText(reminderDailyText);
    therapy->setReminderDailyTimings(reminderDailyTimings);
    therapy->setReminderEmptyEnabled(reminderEmptyEnabled);
    therapy->setStartDate(startDate);
    therapy->setStatus(status);
    therapy->setTimesDaily(timesDaily);
    therapy->setEndDate(endDate);
    // Each therapy saves the store on its own, so a list of n therapies saves it n times.
    store.save();
}

// --- MyUserTherapies ---

void MyUserTherapies::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyUserTherapies:setFromDictionary");
    // Reading from a const map copies every therapy's diary.
    MyRecord::readElements(elements, map);
}

void MyUserTherapies::setFromDictionary(MyJson&& map) {
    MyUtils::logCurrentMethod("MyUserTherapies:setFromDictionary");
    // The map is passed on as an rvalue so the element reader can use MyUserTherapy's moving
    // overload and keep the diaries without copies.
    MyRecord::readElements(elements, std::move(map));
}

MyJson MyUserTherapies::getDictionary(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyUserTherapies:getDictionary");
    // Each therapy's map is keyed by its therapyID; the argument is forwarded to every element.
    return MyRecord::writeElements(elements, &MyUserTherapy::therapyID, [&](const MyUserTherapy& therapy) {
        return therapy.getDictionary(argument);
    });
}

void MyUserTherapies::setFromJson(const std::optional<std::string>& text) {
    MyRecord::readJsonText(*this, text, "MyUserTherapies:setFromJson");
}

std::string MyUserTherapies::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyUserTherapies:getJson");
    return MyRecord::toJsonText(getDictionary(argument));
}

void MyUserTherapies::saveOnDB(const std::optional<std::string>& userId) const {
    // Therapies are saved in vector order; one without a usable id is skipped and the rest still
    // go through.
    for (const auto& therapy : elements) therapy.saveOnDB(userId);
}

}  // namespace curavia
