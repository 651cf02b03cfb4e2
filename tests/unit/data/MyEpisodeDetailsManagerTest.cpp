/*
 * Tests the episode service against the store, the data manager and the cloud mirror. Episodes are
 * seeded through test helpers, and the service lists, saves or withdraws them. Queued work is then
 * drained before the tests check the records, whether the store still has unsaved changes, and the
 * cloud node at prod/users/uE/episodes/<id>. Every test relies on SetUp signing in "uE", because
 * the seeding defaults and the cloud path both use that user.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CuraviaAppTest.h"
#include "MyStoreSeeds.h"
#include "records/MyEpisodeDetailsManager.h"
#include "store/MyCoreDataManager.h"
#include "store/MyEntities.h"

namespace curavia {
namespace {

// The episode service over the real store, data manager and cloud mirror (through the hooks the
// app installs).
class MyEpisodeDetailsManagerTest : public test::CuraviaAppTest {
  protected:
    void SetUp() override {
        CuraviaAppTest::SetUp();
        // The signed-in user must match makeEpisode's default user and the user in cloudEpisode's
        // path, or the listers and the cloud lookups would not see the seeded episodes.
        signIn("uE");
    }

    MyEpisodeDetailsManager& manager() { return MyEpisodeDetailsManager::instance(); }

    std::shared_ptr<MyEpisodes> makeEpisode(const std::string& id, const std::string& category, MyDate date,
                                            const std::string& user = "uE",
                                            const std::string& status = "ENABLED") {
        // Seeds the episode with empty JSON details, "{}", so any details text the tests expect
        // can only come from a saver.
        return test::seedEpisode(id, user, category, date, "{}", status);
    }

    static std::vector<std::string> ids(const std::vector<std::shared_ptr<MyEpisodes>>& episodes) {
        std::vector<std::string> result;
        // An episode without an ID shows as "?", so the comparison fails readably instead of
        // dereferencing an empty optional.
        for (const auto& episode : episodes) result.push_back(episode->episodeID().value_or("?"));
        return result;
    }

    MyJson cloudEpisode(const std::string& id) { return database->valueAt("prod/users/uE/episodes/" + id); }
};

TEST_F(MyEpisodeDetailsManagerTest, EachListerGivesTheLiveEpisodesOfItsCategoryOldestFirst) {
    // Each category gets two live episodes, seeded newest first, plus a DISABLED one and one of
    // another user, which the lister must leave out.
    for (const char* category : {"ARTROSI", "CEFALEA_E_EMICRANIA", "CISTITE", "PCOS_INFERTILITA"}) {
        const std::string c = category;
        makeEpisode("ep_late_" + c, c, test::romeTime(2021, 3, 10));
        makeEpisode("ep_early_" + c, c, test::romeTime(2021, 2, 1));
        makeEpisode("ep_gone_" + c, c, test::romeTime(2021, 2, 5), "uE", "DISABLED");
        makeEpisode("ep_other_" + c, c, test::romeTime(2021, 2, 6), "uOther");
    }
    MyCoreDataManager::instance().save();

    const struct {
        std::vector<std::shared_ptr<MyEpisodes>> listed;
        std::string category;
    } cases[] = {
        {manager().getAllEpisodesForArtrosi(), "ARTROSI"},
        {manager().getAllEpisodesForEmicrania(), "CEFALEA_E_EMICRANIA"},
        {manager().getAllEpisodesForCistite(), "CISTITE"},
        {manager().getAllEpisodesForPCOS(), "PCOS_INFERTILITA"},
    };
    // For ARTROSI the expected order is ep_early_ARTROSI (1 February) then ep_late_ARTROSI (10
    // March), the reverse of the seeding order.
    for (const auto& c : cases)
        EXPECT_EQ(ids(c.listed),
                  (std::vector<std::string>{"ep_early_" + c.category, "ep_late_" + c.category}))
            << c.category;
}

TEST_F(MyEpisodeDetailsManagerTest, SaversKeepTheDetailsTextSaveTheStoreAndReachTheCloud) {
    MyEpisodeDetails_Artrosi artrosi;
    artrosi.intensitaDoloreGiorno = MyNumber(7);
    artrosi.antinfiammatoriUtilizzati = MyNumber(true);
    MyEpisodeDetails_Emicrania emicrania;
    emicrania.sedeEpisodio = "frontale";
    MyEpisodeDetails_Cistite cistite;
    cistite.intensitaBruciore = MyNumber(4);
    MyEpisodeDetails_PCOS pcos;
    pcos.peso_attuale = MyNumber(61.5);

    const struct {
        std::string id;
        std::string category;
        std::function<void(MyEpisodes&)> save;
        std::string text;
    } cases[] = {
        {"ep_1", "ARTROSI", [&](MyEpisodes& e) { manager().saveDetailsForArtrosi(e, artrosi); },
         R"({"intensitaDoloreGiorno":7,"antinfiammatoriUtilizzati":true})"},
        {"ep_2", "CEFALEA_E_EMICRANIA",
         [&](MyEpisodes& e) { manager().saveDetailsForEmicrania(e, emicrania); },
         R"({"sedeEpisodio":"frontale"})"},
        {"ep_3", "CISTITE", [&](MyEpisodes& e) { manager().saveDetailsForCistite(e, cistite); },
         R"({"intensitaBruciore":4})"},
        {"ep_4", "PCOS_INFERTILITA", [&](MyEpisodes& e) { manager().saveDetailsForPCOS(e, pcos); },
         R"({"peso_attuale":61.5})"},
    };
    // Each saver gets a fresh episode of its own category, so one case's details cannot leak into
    // the next case's checks.
    for (const auto& c : cases) {
        auto episode = makeEpisode(c.id, c.category, test::romeTime(2021, 3, 1));
        c.save(*episode);
        // Saving only queues the cloud write; draining the queues lets it reach the mirror before
        // the mirror is read.
        drainQueues();
        // Only the fields set above appear in the stored text, and unset fields are left out.
        EXPECT_EQ(episode->details(), c.text) << c.category;
        EXPECT_FALSE(episode->hasChanges()) << c.category;
        EXPECT_EQ(cloudEpisode(c.id)["details"], c.text) << c.category;
        EXPECT_EQ(cloudEpisode(c.id)["categoryID"], c.category);
    }
}

TEST_F(MyEpisodeDetailsManagerTest, DeletingWithdrawsTheEpisodeKeepingItsValues) {
    auto episode = makeEpisode("ep_d", "ARTROSI", test::romeTime(2021, 3, 2, 10, 15));
    MyEpisodeDetails_Artrosi details;
    details.rigiditaMattino = MyNumber(3);
    manager().saveDetailsForArtrosi(*episode, details);
    drainQueues();
    ASSERT_EQ(manager().getAllEpisodesForArtrosi().size(), 1u);

    // Deleting does not remove the record: the checks below expect it to stay in the store, marked
    // DISABLED.
    manager().deleteEpisode(*episode);
    drainQueues();

    EXPECT_TRUE(manager().getAllEpisodesForArtrosi().empty());
    // Fetched by ID, because the lister no longer returns a DISABLED episode.
    const auto stored = MyCoreDataManager::instance().fetch<MyEpisodes>("ep_d");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->status(), "DISABLED");
    EXPECT_FALSE(stored->hasChanges());
    EXPECT_EQ(stored->details(), R"({"rigiditaMattino":3})");
    EXPECT_EQ(stored->episodeDate(), test::romeTime(2021, 3, 2, 10, 15));
    EXPECT_EQ(cloudEpisode("ep_d")["status"], "DISABLED");
    EXPECT_EQ(cloudEpisode("ep_d")["details"], R"({"rigiditaMattino":3})");
}

}  // namespace
}  // namespace curavia
