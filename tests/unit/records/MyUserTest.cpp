/*
 * Tests MyUser, which reads a whole user node of profile, therapies, episodes and favourites and
 * saves each part as an entity, along with MyUserProfile and MyUserFavorites on their own. The
 * fixture installs a saveLogin hook through MyHooks<MyRecordHooks> that records each credentials
 * save into loginSaves and removes it in TearDown, so tests can check when a profile save reaches
 * the credentials. userNode builds a cloud-shaped node whose ids carry a suffix, letting tests use
 * unique ids and count the entities that result.
 */
#include <gtest/gtest.h>

#include "RecordsTest.h"
#include "records/MyRecordHooks.h"
#include "records/MyUser.h"
#include "store/MyCoreDataManager.h"
#include "store/MyEntities.h"

namespace curavia {
namespace {

class MyUserTest : public test::RecordsTest {
  protected:
    // One captured saveLogin call: the user id and the profile fields it was handed.
    struct LoginSave {
        std::string userId;
        std::optional<std::string> name, surname, email, phone;
    };

    // The hook is installed after the base set-up so it is in place for the whole test body.
    void SetUp() override {
        RecordsTest::SetUp();
        MyRecordHooks hooks;
        // Captures this so every call appends to this fixture's loginSaves.
        hooks.saveLogin = [this](const std::string& userId, const MyUserProfile& profile) {
            loginSaves.push_back({userId, profile.name, profile.surname, profile.email, profile.phone});
        };
        MyHooks<MyRecordHooks>::install(hooks);
    }
    void TearDown() override {
        // Installing an empty hook set before the base tear-down keeps the lambda, which holds
        // this, from outliving the fixture.
        MyHooks<MyRecordHooks>::install({});
        RecordsTest::TearDown();
    }

    // A user's cloud node with a therapy, an episode and a favourite.
    static MyJson userNode(const std::string& user, const std::string& suffix) {
        return {
            {"profile",
             {{"userID", user},
              {"name", "Anna"},
              {"surname", "Rossi"},
              {"email", "anna@example.org"},
              {"phone", "333"}}},
            {"therapies",
             {{"th_" + suffix,
               {{"therapyID", "th_" + suffix}, {"productID", "PROD_01"}, {"status", "ENABLED"}}}}},
            {"episodes",
             {{"ep_" + suffix,
               {{"episodeID", "ep_" + suffix},
                {"categoryID", "ARTROSI"},
                {"episodeDate", "22-03-2021 10:15:00"},
                {"episodeDateUTC", "2021-03-22T09:15:00Z"}}}}},
            {"favorites",
             {{"fav_" + suffix,
               {{"favoriteID", "fav_" + suffix},
                {"elementID", "PROD_01"},
                {"elementType", "ELEMENT_TYPE_PRODUCT"},
                {"status", "ENABLED"}}}}},
        };
    }

    // Filled only by the hook; a test that loops clears it itself.
    std::vector<LoginSave> loginSaves;
};

TEST_F(MyUserTest, UserRoundTripThroughJsonText) {
    const MyJson node = userNode("u1", "1");
    MyUser user;
    user.setFromJson(node.dump());
    EXPECT_EQ(user.profile.email, "anna@example.org");
    ASSERT_EQ(user.favorites.elements.size(), 1u);
    EXPECT_EQ(user.favorites.elements[0].elementType, "ELEMENT_TYPE_PRODUCT");
    EXPECT_EQ(unordered(user.getJson()), unordered(node.dump()));
}

// A sign-in hands its node over: the user read from it, diaries taken rather than copied, is the
// user read from a copy, whatever the therapies member holds.
TEST_F(MyUserTest, ANodeHandedOverReadsAsACopyOfIt) {
    // Four nodes cover a diary held as text, members of the wrong kind, a null therapies member
    // and no therapies member at all.
    MyJson withDiary = userNode("u1", "1");
    withDiary["therapies"]["th_1"]["diary"] = R"({"th_1_2021_03_10_0":{"elementID":"th_1_2021_03_10_0"}})";
    MyJson wrongKinds = userNode("u1", "2");
    wrongKinds["therapies"]["th_2"]["diary"] = 7;
    wrongKinds["therapies"]["th_3"] = "not a therapy";
    MyJson nullTherapies = userNode("u1", "3");
    nullTherapies["therapies"] = nullptr;
    MyJson noTherapies = userNode("u1", "4");
    noTherapies.erase("therapies");
    for (const MyJson& node : {withDiary, wrongKinds, nullTherapies, noTherapies}) {
        MyUser copied;
        // Both users start with one existing therapy, so the two paths are compared on how they
        // treat what was already there, not only on an empty user.
        copied.therapies.elements.resize(1);
        copied.setFromDictionary(node);
        MyUser handedOver;
        handedOver.therapies.elements.resize(1);
        // MyJson(node) is a temporary, so this call receives an rvalue and may take the node's
        // contents, while the call above receives an lvalue.
        handedOver.setFromDictionary(MyJson(node));
        EXPECT_EQ(handedOver.getJson(), copied.getJson()) << node.dump();
    }
    MyUser user;
    // withDiary is copied into the temporary, so it is still intact for the comparison below and
    // the diary text must arrive whole.
    user.setFromDictionary(MyJson(withDiary));
    ASSERT_EQ(user.therapies.elements.size(), 1u);
    EXPECT_EQ(user.therapies.elements[0].diary, withDiary["therapies"]["th_1"]["diary"].get<std::string>());
}

TEST_F(MyUserTest, SavingTheSameNodeTwiceMakesNoDuplicates) {
    const std::string id = uniqueId("user");
    const std::string suffix = uniqueId("n");
    // The same node is read into a fresh user and saved twice, with false so no credentials save
    // is asked for.
    for (int i = 0; i < 2; ++i) {
        MyUser user;
        user.setFromDictionary(userNode(id, suffix));
        user.saveOnDB(false);
    }
    // Each part must exist once, both in memory and from file, despite the second save.
    for (bool fromFile : {false, true}) {
        EXPECT_EQ(countEntities("MyUserDetails", "entityID", id, fromFile), 1u);
        EXPECT_EQ(countEntities("MyTherapies", "userID", id, fromFile), 1u);
        EXPECT_EQ(countEntities("MyEpisodes", "userID", id, fromFile), 1u);
        EXPECT_EQ(countEntities("MyFavorite", "userID", id, fromFile), 1u);
    }
    const auto favorite = MyCoreDataManager::instance().fetch<MyFavorite>("fav_" + suffix);
    ASSERT_TRUE(favorite);
    MyUserFavorite copy;
    copy.setFromFavorite(*favorite);
    // The favourite read back from its entity must write exactly the map the node gave it.
    EXPECT_EQ(copy.getDictionary(), userNode(id, suffix)["favorites"]["fav_" + suffix]);
    // saveOnDB(false) must never reach the saveLogin hook.
    EXPECT_TRUE(loginSaves.empty());
}

TEST_F(MyUserTest, UserWithOnlyAProfileSavesOnlyTheProfile) {
    const std::string id = uniqueId("user");
    MyUser user;
    // Only a profile is given, so the three collections stay empty and must produce no entities.
    user.setFromDictionary({{"profile", {{"userID", id}, {"name", "Luca"}}}});
    EXPECT_TRUE(user.therapies.elements.empty());
    EXPECT_TRUE(user.episodes.elements.empty());
    EXPECT_TRUE(user.favorites.elements.empty());
    // With true the profile save goes on to the hook exactly once.
    user.saveOnDB(true);
    EXPECT_EQ(countEntities("MyUserDetails", "entityID", id), 1u);
    EXPECT_EQ(countEntities("MyTherapies", "userID", id), 0u);
    EXPECT_EQ(countEntities("MyEpisodes", "userID", id), 0u);
    EXPECT_EQ(countEntities("MyFavorite", "userID", id), 0u);
    ASSERT_EQ(loginSaves.size(), 1u);
    EXPECT_EQ(loginSaves[0].userId, id);
    EXPECT_EQ(loginSaves[0].name, "Luca");
}

TEST_F(MyUserTest, ProfileSaveWritesTheEntityAndTheCredentialsOnlyWhenAsked) {
    // Runs without and then with the credentials save; loginSaves is cleared and a fresh id is
    // used each round.
    for (bool loginSave : {false, true}) {
        loginSaves.clear();
        const std::string id = uniqueId("user");
        MyUserProfile profile;
        profile.setFromDictionary({{"userID", id},
                                   {"name", "Anna"},
                                   {"surname", "Rossi"},
                                   {"email", "anna@example.org"},
                                   {"phone", ""}});
        // The entity is written in both rounds; only the hook call depends on loginSave.
        profile.saveOnDB(id, loginSave);

        const auto details = MyCoreDataManager::instance().fetch<MyUserDetails>(id);
        ASSERT_TRUE(details);
        EXPECT_EQ(details->userID(), id);
        EXPECT_EQ(details->email(), "anna@example.org");
        // An empty phone is stored as an empty string, not dropped, and the hook below receives it
        // the same way.
        EXPECT_EQ(details->phone(), "");
        EXPECT_EQ(countEntities("MyUserDetails", "entityID", id, /*fromFile=*/true), 1u);

        ASSERT_EQ(loginSaves.size(), loginSave ? 1u : 0u);
        if (loginSave) {
            EXPECT_EQ(loginSaves[0].userId, id);
            EXPECT_EQ(loginSaves[0].surname, "Rossi");
            EXPECT_EQ(loginSaves[0].phone, "");
        }
    }
}

// No entity may stand for "no user": a profile without an id is not saved, nor are the parts of
// its user, and the credentials are not touched.
TEST_F(MyUserTest, ProfileWithoutUserIdIsNotSaved) {
    const std::string marker = uniqueId("n");
    // An absent id, an empty one, the text null and JSON null must all count as no user id; the
    // marker in name lets the counts below find any profile saved by mistake.
    const MyJson profiles[] = {
        {{"name", marker}},
        {{"userID", ""}, {"name", marker}},
        {{"userID", "null"}, {"name", marker}},
        {{"userID", nullptr}, {"name", marker}},
    };
    for (const auto& profile : profiles) {
        // The node's therapy and favourite ids carry the marker, so a save of those parts would
        // show in the counts below.
        MyJson node = userNode("", marker);
        node["profile"] = profile;
        MyUser user;
        user.setFromDictionary(node);
        // Every form reads back as the empty id.
        EXPECT_EQ(user.profile.userID, "") << profile.dump();
        user.saveOnDB(true);
    }
    MyUserProfile absentId;
    absentId.userID.reset();
    absentId.name = marker;
    // The profile is also saved directly, once with an absent id and once with an empty one.
    absentId.saveOnDB(absentId.userID, true);
    absentId.saveOnDB(std::string(), true);

    EXPECT_EQ(countEntities("MyUserDetails", "name", marker), 0u);
    EXPECT_EQ(countEntities("MyTherapies", "entityID", "th_" + marker), 0u);
    EXPECT_EQ(countEntities("MyFavorite", "entityID", "fav_" + marker), 0u);
    // No details entity may exist under the empty id.
    EXPECT_FALSE(MyCoreDataManager::instance().fetch<MyUserDetails>(std::string()));
    EXPECT_TRUE(loginSaves.empty());
}

TEST_F(MyUserTest, FavouriteReadByDirectLookup) {
    MyUserFavorites favorites;
    // fav_2 comes first in the text; fav_1 has a null status and no elementType.
    favorites.setFromJson(std::string(R"({
      "fav_2": {"favoriteID": "fav_2", "elementID": "ARTROSI", "elementType": "ELEMENT_TYPE_CATEGORY"},
      "fav_1": {"favoriteID": "fav_1", "elementID": "PROD_01", "status": null}
    })"));
    ASSERT_EQ(favorites.elements.size(), 2u);
    EXPECT_EQ(favorites.elements[0].favoriteID, "fav_2");  // map order, not sorted
    EXPECT_EQ(favorites.elements[0].status, std::nullopt);
    EXPECT_EQ(favorites.elements[1].elementType, std::nullopt);
    const MyJson written = MyJson::parse(favorites.getJson());
    EXPECT_FALSE(written.at("fav_2").contains("status"));
    // A null or absent status is left out of the written JSON rather than written as null.
    EXPECT_FALSE(written.at("fav_1").contains("status"));

    const std::string user = uniqueId("user");
    const std::string id = uniqueId("fav");
    MyUserFavorite favorite;
    favorite.favoriteID = id;
    favorite.elementID = "CISTITE";
    favorite.elementType = "ELEMENT_TYPE_CATEGORY";
    favorite.status = "DISABLED";
    // A favourite saved on its own takes the user id passed to saveOnDB.
    favorite.saveOnDB(user);
    const auto entity = MyCoreDataManager::instance().fetch<MyFavorite>(id);
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->userID(), user);
    EXPECT_EQ(entity->status(), "DISABLED");
    MyUserFavorite copy;
    copy.setFromFavorite(*entity);
    EXPECT_EQ(copy.getDictionary(), favorite.getDictionary());
}

}  // namespace
}  // namespace curavia
