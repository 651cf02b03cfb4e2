/*
 * Exercises MyUserEpisode: conversion to and from maps and text, saving episodes as MyEpisodes
 * entities, and MyEpisodeDetailsManager's reading of the details text stored on an entity. The
 * details stay a JSON string on the episode; the manager parses them into one of four per-category
 * records held in a variant, and each record writes them back in its own key order. Tests take ids
 * from uniqueId and count stored entities with countEntities, with or without fromFile.
 */
#include <gtest/gtest.h>

#include "RecordsTest.h"
#include "records/MyEpisodeDetails.h"
#include "records/MyEpisodeDetailsManager.h"
#include "records/MyUserEpisode.h"
#include "store/MyCoreDataManager.h"
#include "store/MyEntities.h"

namespace curavia {
namespace {

using test::romeTime;

class MyUserEpisodeTest : public test::RecordsTest {};

// details is a JSON string inside the map, not a nested object, and must come back as the same
// string.
TEST_F(MyUserEpisodeTest, MapRoundTripKeepsDetailsAsText) {
    const MyJson map = {{"episodeID", "ep_1"},
                        {"categoryID", "ARTROSI"},
                        {"details", R"({"intensitaDoloreGiorno":7})"},
                        {"status", "ENABLED"},
                        {"episodeDate", "22-03-2021 10:15:00"},
                        {"episodeDateUTC", "2021-03-22T09:15:00Z"}};
    MyUserEpisode episode;
    episode.setFromDictionary(map);
    // 10:15 device time is read as Rome time, which matches the 09:15Z instant given beside it.
    EXPECT_EQ(episode.episodeDate, romeTime(2021, 3, 22, 10, 15));
    EXPECT_EQ(episode.getDictionary(), map);  // same keys, same order, details still text

    MyJson withoutStatus = map;
    withoutStatus.erase("status");
    // Reading a map without status clears the status left by the earlier read instead of keeping
    // it.
    episode.setFromDictionary(withoutStatus);
    EXPECT_EQ(episode.status, std::nullopt);
    EXPECT_EQ(episode.getDictionary(), withoutStatus);

    MyUserEpisodes episodes;
    // The collection is read from text keyed by any name, here other, but written keyed by the
    // episode's own id.
    episodes.setFromJson(MyJson{{"other", map}}.dump());
    ASSERT_EQ(episodes.elements.size(), 1u);
    EXPECT_TRUE(MyJson::parse(episodes.getJson()).contains("ep_1"));
}

TEST_F(MyUserEpisodeTest, SaveOnDbAndBack) {
    const std::string id = uniqueId("ep");
    const std::string user = uniqueId("user");
    MyUserEpisode episode;
    episode.episodeID = id;
    episode.categoryID = "ARTROSI";
    episode.details = R"({"rigiditaMattino":3})";
    episode.episodeDate = romeTime(2021, 3, 22, 10, 15);
    episode.status = "ENABLED";
    MyUserEpisodes episodes;
    episodes.elements = {episode, MyUserEpisode()};  // the second has an empty id: not saved
    // Saving twice must update rather than add, leaving one entity for the user in memory and one
    // on file.
    episodes.saveOnDB(user);
    episodes.saveOnDB(user);
    EXPECT_EQ(countEntities("MyEpisodes", "userID", user), 1u);
    EXPECT_EQ(countEntities("MyEpisodes", "entityID", id, /*fromFile=*/true), 1u);

    const auto entity = MyCoreDataManager::instance().fetch<MyEpisodes>(id);
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->episodeID(), id);
    MyUserEpisode copy;
    // The copy read back from the entity must write the same map as the episode that was saved.
    copy.setFromEpisode(*entity);
    EXPECT_EQ(copy.getDictionary(), episode.getDictionary());
}

TEST_F(MyUserEpisodeTest, DetailsTextsReadAndWrittenBack) {
    struct Case {
        std::string category;
        std::string details;   // as stored
        std::string expected;  // written again
    };
    // Each case stores a category and details text and expects what the manager's record writes:
    // unknown keys are dropped, a date gains a UTC companion (Rome midnight on 1 March gives
    // 2021-02-28T23:00:00Z), a string where a number belongs or an unreadable date is dropped, a
    // stored 1 stays 1, and unreadable or empty text gives an empty object.
    const Case cases[] = {
        {"ARTROSI",
         R"({"dataEpisodio":"22-03-2021 10:15:00","intensitaDoloreMattino":2,"intensitaDoloreGiorno":7,)"
         R"("rigiditaMattino":3,"antinfiammatoriUtilizzati":false})",
         // A date is written with its instant.
         R"({"dataEpisodio":"22-03-2021 10:15:00","dataEpisodioUTC":"2021-03-22T09:15:00Z",)"
         R"("intensitaDoloreMattino":2,"intensitaDoloreGiorno":7,"rigiditaMattino":3,"antinfiammatoriUtilizzati":false})"},
        // Keys in another order are written in the record's order; a boolean stays a boolean.
        {"ARTROSI", R"({"antinfiammatoriUtilizzati":true,"rigiditaMattino":3})",
         R"({"rigiditaMattino":3,"antinfiammatoriUtilizzati":true})"},
        {"ARTROSI", R"({"antinfiammatoriUtilizzati":1})", R"({"antinfiammatoriUtilizzati":1})"},
        {"CISTITE", R"({"antinfiammatoriUtilizzati":true,"intensitaBruciore":4,"extra":"x"})",
         R"({"antinfiammatoriUtilizzati":true,"intensitaBruciore":4})"},
        {"CEFALEA_E_EMICRANIA", R"({"disabilita":2,"aura":"visiva","sedeEpisodio":"","durata":3.5})",
         R"({"sedeEpisodio":"","aura":"visiva","durata":3.5,"disabilita":2})"},
        {"PCOS_INFERTILITA",
         R"({"qualita_vita":6,"fine_ciclo":"05-03-2021 00:00:00","mese":"01-03-2021 00:00:00","peso_attuale":61.5})",
         R"({"mese":"01-03-2021 00:00:00","meseUTC":"2021-02-28T23:00:00Z","peso_attuale":61.5,)"
         R"("fine_ciclo":"05-03-2021 00:00:00","fine_cicloUTC":"2021-03-04T23:00:00Z","qualita_vita":6})"},
        {"ARTROSI", R"({"intensitaDoloreGiorno":"7","dataEpisodio":"yesterday"})", "{}"},
        {"ARTROSI", "not json", "{}"},
        {"CISTITE", "", "{}"},
    };
    auto& manager = MyEpisodeDetailsManager::instance();
    // One entity serves every case; each sets both category and details before reading, so nothing
    // carries over between cases.
    const auto entity = MyCoreDataManager::instance().fetchOrCreate<MyEpisodes>(uniqueId("ep"));
    ASSERT_TRUE(entity);
    for (const auto& c : cases) {
        entity->setCategoryID(c.category);
        entity->setDetails(c.details);
        const auto details = manager.getDetails(*entity);
        // Each category listed is known, so a record must come back even when the details cannot
        // be read.
        ASSERT_TRUE(details) << c.category;
        const std::string written =
            std::visit([](const auto& record) { return record.getDetailsToSave(); }, *details);
        EXPECT_EQ(written, c.expected) << c.details;
    }
}

// Variant positions follow ARTROSI, CEFALEA_E_EMICRANIA, CISTITE, PCOS_INFERTILITA; matching is
// case-sensitive, so lower-case and empty names give no record.
TEST_F(MyUserEpisodeTest, CategoryToDetailClass) {
    struct Case {
        std::string category;
        std::optional<std::size_t> variantIndex;
    };
    const Case cases[] = {
        {"ARTROSI", 0},          {"CEFALEA_E_EMICRANIA", 1}, {"CISTITE", 2},
        {"PCOS_INFERTILITA", 3}, {"artrosi", std::nullopt},  {"", std::nullopt},
    };
    auto& manager = MyEpisodeDetailsManager::instance();
    // instance() must hand back the same object on every call.
    EXPECT_EQ(&manager, &MyEpisodeDetailsManager::instance());
    for (const auto& c : cases) {
        const auto details = manager.newDetailsForCategory(c.category);
        EXPECT_EQ(details ? std::optional<std::size_t>(details->index()) : std::nullopt, c.variantIndex)
            << c.category;
    }
}

TEST_F(MyUserEpisodeTest, ReadersOfTheManager) {
    const auto entity = MyCoreDataManager::instance().fetchOrCreate<MyEpisodes>(uniqueId("ep"));
    ASSERT_TRUE(entity);
    // One details text carries keys of several categories, so each category reader is tried on the
    // same shared text.
    entity->setDetails(
        R"({"dataEpisodio":"22-03-2021 10:15:00","intensitaDoloreGiorno":7,"rigiditaMattino":3,)"
        R"("antinfiammatoriUtilizzati":true,"intensitaBruciore":4,"peso_attuale":60})");
    auto& manager = MyEpisodeDetailsManager::instance();

    const auto artrosi = manager.getDetailsForArtrosi(*entity);
    EXPECT_EQ(artrosi.dataEpisodio, romeTime(2021, 3, 22, 10, 15));
    EXPECT_EQ(artrosi.intensitaDoloreGiorno, MyNumber(7));
    EXPECT_EQ(artrosi.rigiditaMattino, MyNumber(3));
    // A key absent from the text stays empty instead of becoming zero.
    EXPECT_EQ(artrosi.intensitaDoloreMattino, std::nullopt);
    ASSERT_TRUE(artrosi.antinfiammatoriUtilizzati);
    // The JSON true is kept as a boolean-kinded number, not turned into 1.
    EXPECT_TRUE(artrosi.antinfiammatoriUtilizzati->isBoolean());

    const auto cistite = manager.getDetailsForCistiteToSave(*entity);
    EXPECT_EQ(cistite.intensitaBruciore, MyNumber(4));
    EXPECT_TRUE(cistite.antinfiammatoriUtilizzati->boolValue());
    EXPECT_EQ(manager.getDetailsForPCOSToSave(*entity).peso_attuale, MyNumber(60));
    // The Emicrania reader takes the same dataEpisodio key as the Artrosi reader.
    EXPECT_EQ(manager.getDetailsForEmicraniaToSave(*entity).dataEpisodio, romeTime(2021, 3, 22, 10, 15));

    // A new Artrosi record as the creator fills it writes the JSON boolean.
    MyEpisodeDetails_Artrosi fresh;
    fresh.antinfiammatoriUtilizzati = MyNumber(true);
    EXPECT_EQ(fresh.getJson(), R"({"antinfiammatoriUtilizzati":true})");
}

}  // namespace
}  // namespace curavia
