/*
 * Moves one pathology-diary episode between three forms: a JSON map, JSON text, and the MyEpisodes
 * entity in the local store. It also does the same for a user's whole list of episodes. A record
 * is filled from a map by setFromDictionary or from its entity by setFromEpisode. It is written
 * out by getDictionary, or pushed into the store by saveOnDB, which finds or creates the entity by
 * episodeID. The list keeps its episodes in a vector, uses the MyRecord helpers to read and write
 * the map keyed by episodeID, and saves each episode in turn under one user id.
 */
#include "records/MyUserEpisode.h"

#include "core/MyClock.h"
#include "records/MyRecord.h"
#include "store/MyCoreDataManager.h"
#include "store/MyEntities.h"

namespace curavia {

// --- MyUserEpisode ---

void MyUserEpisode::reset() {
    episodeID = std::string();
    categoryID = std::string();
    details = std::string();
    // A fresh record carries the current time, so an episode built without a date still has one.
    episodeDate = MyClock::now();
    status = std::string();
}

void MyUserEpisode::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyUserEpisode:setFromDictionary:");
    reset();
    episodeID = MyUtils::getJsonString(map, "episodeID");
    categoryID = MyUtils::getJsonString(map, "categoryID");
    details = MyUtils::getJsonString(map, "details");
    status = MyUtils::getJsonString(map, "status");
    // The date is read through MyRecord::getDate, the same helper the therapy dates use, not
    // through the text lookup used for the other fields.
    episodeDate = MyRecord::getDate(map, "episodeDate");
}

MyJson MyUserEpisode::getDictionary(const std::string&) const {
    MyUtils::logCurrentMethod("MyUserEpisode:getDictionary:");
    MyJson map = MyJson::object();
    MyRecord::put(map, "episodeID", episodeID);
    MyRecord::put(map, "categoryID", categoryID);
    // The details stay text inside the episode's map.
    MyRecord::put(map, "details", details);
    MyRecord::put(map, "status", status);
    MyRecord::put(map, "episodeDate", episodeDate);
    return map;
}

void MyUserEpisode::setFromJson(const std::optional<std::string>& text) {
    MyRecord::readJsonText(*this, text, "MyUserEpisode:setFromJson:");
}

std::string MyUserEpisode::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyUserEpisode:getJson:");
    // The argument is handed to getDictionary, which ignores it, so the text always carries the
    // same keys as the map.
    return MyRecord::toJsonText(getDictionary(argument));
}

// All five fields are overwritten from the entity, so nothing the record held before survives.
void MyUserEpisode::setFromEpisode(const MyEpisodes& episode) {
    episodeID = episode.episodeID();
    categoryID = episode.categoryID();
    details = episode.details();
    episodeDate = episode.episodeDate();
    status = episode.status();
}

void MyUserEpisode::saveOnDB(const std::optional<std::string>& userId) const {
    if (!MyRecord::isUsableId(episodeID)) return;
    auto& store = MyCoreDataManager::instance();
    const auto episode = store.fetchOrCreate<MyEpisodes>(episodeID);
    // When the store returns no entity, the record is dropped and the store is not saved.
    if (!episode) return;
    // The owner comes from the caller's userId, not from the record, so saving under another id
    // gives the entity to that user.
    episode->setUserID(userId);
    episode->setEpisodeID(episodeID);
    episode->setCategoryID(categoryID);
    episode->setDetails(details);
    episode->setEpisodeDate(episodeDate);
    episode->setStatus(status);
    // Each episode saves the store on its own, so a list of three episodes saves it three times.
    store.save();
}

// --- MyUserEpisodes ---

void MyUserEpisodes::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyUserEpisodes:setFromDictionary");
    MyRecord::readElements(elements, map);
}

MyJson MyUserEpisodes::getDictionary(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyUserEpisodes:getDictionary");
    return MyRecord::writeElements(elements, &MyUserEpisode::episodeID, [&](const MyUserEpisode& episode) {
        return episode.getDictionary(argument);
    });
}

void MyUserEpisodes::setFromJson(const std::optional<std::string>& text) {
    MyRecord::readJsonText(*this, text, "MyUserEpisodes:setFromJson");
}

std::string MyUserEpisodes::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyUserEpisodes:getJson");
    return MyRecord::toJsonText(getDictionary(argument));
}

void MyUserEpisodes::saveOnDB(const std::optional<std::string>& userId) const {
    // Episodes are saved in vector order under the same user id; one without a usable id is
    // skipped and the rest still go through.
    for (const auto& episode : elements) episode.saveOnDB(userId);
}

}  // namespace curavia
