#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"

namespace curavia::test {

// A live therapy of the user in the store, its diary built by the engine and saved; its first
// `takenIntakes` intakes are marked taken. Reminders off; the end date `length` days after the start.
inline std::shared_ptr<MyTherapies> seedTherapy(const std::string& id, const std::string& userId,
                                                const std::string& productId, MyDate start, long length,
                                                long timesDaily, const std::string& timings,
                                                long takenIntakes, const std::string& status = "ENABLED") {
    auto entity = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>(id);
    entity->setTherapyID(id);
    entity->setUserID(userId);
    entity->setProductID(productId);
    entity->setStartDate(start);
    entity->setEndDate(start + std::chrono::days(length));
    entity->setDurationDays(MyNumber(length));
    entity->setTimesDaily(MyNumber(timesDaily));
    entity->setReminderDailyTimings(timings);
    entity->setReminderDailyEnabled(std::string("DISABLED"));
    entity->setReminderEmptyEnabled(std::string("DISABLED"));
    entity->setStatus(status);
    entity->setDiary(std::string());
    auto& engine = MyTherapyManager::instance();
    auto diary = engine.updateCreateDiary(*entity);
    for (long i = 0; i < takenIntakes && i < static_cast<long>(diary.elements.size()); ++i)
        diary.elements[static_cast<std::size_t>(i)].status = std::string("ENABLED");
    engine.saveTherapy(*entity, diary);
    return entity;
}

// An episode of the user in the store, saved.
inline std::shared_ptr<MyEpisodes> seedEpisode(const std::string& id, const std::string& userId,
                                               const std::string& categoryId, MyDate date,
                                               const std::string& details,
                                               const std::string& status = "ENABLED") {
    auto& store = MyCoreDataManager::instance();
    auto entity = store.fetchOrCreate<MyEpisodes>(id);
    entity->setEpisodeID(id);
    entity->setUserID(userId);
    entity->setCategoryID(categoryId);
    entity->setEpisodeDate(date);
    entity->setDetails(details);
    entity->setStatus(status);
    store.save();
    return entity;
}

// A live favourite mark of the user in the store, saved.
inline void seedFavorite(const std::string& id, const std::string& userId, const std::string& elementId,
                         const std::string& type) {
    auto& store = MyCoreDataManager::instance();
    auto entity = store.fetchOrCreate<MyFavorite>(id);
    entity->setUserID(userId);
    entity->setElementID(elementId);
    entity->setElementType(type);
    entity->setStatus(std::string("ENABLED"));
    store.save();
}

}  // namespace curavia::test
