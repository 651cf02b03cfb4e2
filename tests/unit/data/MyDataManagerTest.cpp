/*
 * Tests the data manager's catalogue loading from the package's JSON files, with an English
 * edition merged field by field for any language but Italian. It also tests favourites, kept as
 * one entity per element and mirrored to a fake cloud database, and the user-scoped episode and
 * user queries. Last comes the sign-in flow, which uploads a new user's profile, downloads a known
 * user's data and has reminders scheduled by the time its completion runs. Each test gets its own
 * resource root, and the sign-in tests drive the fake database, authentication and notifications,
 * draining the queues so asynchronous work finishes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "CuraviaAppTest.h"
#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "account/MyNetworkManager.h"
#include "core/MyClock.h"
#include "core/MyDevice.h"
#include "core/MyJson.h"
#include "core/MyResources.h"
#include "data/MyDataManager.h"
#include "store/MyCoreDataManager.h"

namespace curavia {
namespace {

class MyDataManagerTest : public test::CuraviaAppTest {
  protected:
    void SetUp() override {
        CuraviaAppTest::SetUp();
        // A per-test resource root keeps the package's real catalogue out of these tests.
        MyResources::setRoot(root / "package");
        std::filesystem::create_directories(root / "package" / "catalogue");
    }
    void TearDown() override {
        MyResources::setRoot(std::nullopt);
        CuraviaAppTest::TearDown();
    }
    void writeCatalogue(const std::string& file, const std::string& text) {
        std::ofstream(root / "package" / "catalogue" / file) << text;
    }
    MyDataManager& data() { return MyDataManager::instance(); }
    MyCoreDataManager& store() { return MyCoreDataManager::instance(); }
};

TEST_F(MyDataManagerTest, CatalogueKeepsFileOrderAndMatchesCategoriesByContainment) {
    // The keys come z then a, and the first product is p2, so file order is kept rather than key
    // order; the null record is skipped.
    writeCatalogue("products.txt", R"({
        "z": {"details": {"productID": "p2", "productName": "Gel", "categoryIDs": "ARTROSI,CISTITE"}},
        "a": {"details": {"productID": "p1", "productName": "Bustine", "categoryIDs": "CISTITE"}},
        "n": null})");
    writeCatalogue("categories.txt", R"({"c": {"details": {"categoryID": "CISTITE"}}})");
    data().initFromJson();

    ASSERT_EQ(data().getAllProducts().size(), 2u);
    EXPECT_EQ(data().getAllProducts()[0].details.productID, "p2");
    EXPECT_EQ(data().getProductById("p1")->details.productName, "Bustine");
    EXPECT_EQ(data().getProductById("nope"), nullptr);
    EXPECT_EQ(data().getCategoryById("CISTITE")->details.categoryID, "CISTITE");
    // Categories match by plain text containment in categoryIDs: ARTROSI is only in p2, while
    // CISTITE, and even the fragment CIST, is in both; empty or absent ids match nothing.
    EXPECT_EQ(data().getAllProductsForCategory("ARTROSI").size(), 1u);
    EXPECT_EQ(data().getAllProductsForCategory("CISTITE").size(), 2u);
    EXPECT_EQ(data().getAllProductsForCategory("CIST").size(), 2u);  // plain containment
    EXPECT_TRUE(data().getAllProductsForCategory("").empty());
    EXPECT_TRUE(data().getAllProductsForCategory(std::nullopt).empty());
}

TEST_F(MyDataManagerTest, MissingOrBrokenCatalogueFilesGiveEmptyLists) {
    // With no files written, loading yields empty lists rather than failing.
    data().initFromJson();
    EXPECT_TRUE(data().getAllProducts().empty());
    // Text that cannot be parsed, and a JSON array where an object is expected, are both treated
    // as no catalogue.
    writeCatalogue("products.txt", "{ not json");
    writeCatalogue("categories.txt", "[1, 2]");
    data().initFromJson();
    EXPECT_TRUE(data().getAllProducts().empty());
    EXPECT_TRUE(data().getAllCategories().empty());
    // The text NULL reads as an empty object, while broken JSON gives absent.
    EXPECT_EQ(MyDataManager::getDictFromJson("NULL"), MyJson::object());
    EXPECT_EQ(MyDataManager::getDictFromJson("{"), std::nullopt);
}

class MyCatalogueEditionTest : public MyDataManagerTest {
  protected:
    void TearDown() override {
        // Puts the Italian locale back so that the next test starts from it.
        MyDevice::setLocaleId("it_IT");
        MyDataManagerTest::TearDown();
    }
    // Two products and a category in Italian; the English edition translates one product (but for
    // one of its titles), the category's name, and names a product the catalogue does not have.
    void writeEditions() {
        writeCatalogue("products.txt", R"({
            "a": {"details": {"productID": "a", "productName": "Flessimara", "productDetails": "Gel fresco"},
                  "infos": {"1": {"infoID": "1", "infoTitle": "Avvertenze", "infoDesc": "Non usare su ferite."},
                            "2": {"infoID": "2", "infoTitle": "Modo d'uso", "infoDesc": "Applica il gel."}}},
            "b": {"details": {"productID": "b", "productName": "Mannavera", "productDetails": "Bustine"}}})");
        writeCatalogue("products_en.txt", R"({
            "a": {"details": {"productDetails": "Cooling gel"},
                  "infos": {"1": {"infoTitle": "Warnings", "infoDesc": "Do not use on wounds."},
                            "2": {"infoDesc": "Apply the gel."}}},
            "z": {"details": {"productID": "z", "productName": "Only in English"}}})");
        writeCatalogue("categories.txt",
                       R"({"c": {"details": {"categoryID": "CISTITE", "categoryName": "Cistite"}}})");
        writeCatalogue("categories_en.txt", R"({"c": {"details": {"categoryName": "Cystitis"}}})");
    }
    std::string info(const char* product, std::size_t index, bool title) {
        // at throws for a missing index, which fails the test instead of reading past the list.
        const auto& element = data().getProductById(product)->infos.elements.at(index);
        return (title ? element.infoTitle : element.infoDesc).value_or("");
    }
};

TEST_F(MyCatalogueEditionTest, AnyLanguageButItalianReadsTheEnglishTextsFieldByField) {
    writeEditions();
    // Only English edition files exist, so fr_FR falls back to the English texts just as en_US
    // does.
    for (const char* locale : {"en_US", "fr_FR"}) {
        SCOPED_TRACE(locale);
        MyDevice::setLocaleId(locale);
        data().initFromJson();
        EXPECT_EQ(info("a", 0, true), "Warnings");
        EXPECT_EQ(info("a", 0, false), "Do not use on wounds.");
        EXPECT_EQ(data().getProductById("a")->details.productDetails, "Cooling gel");
        // The edition has no productName for a, so the Italian name stays.
        EXPECT_EQ(data().getProductById("a")->details.productName, "Flessimara");
        // A field the edition lacks, and a product it lacks, stay Italian.
        EXPECT_EQ(info("a", 1, true), "Modo d'uso");
        EXPECT_EQ(info("a", 1, false), "Apply the gel.");
        EXPECT_EQ(data().getProductById("b")->details.productDetails, "Bustine");
        // The edition adds nothing the Italian catalogue does not have.
        EXPECT_EQ(data().getAllProducts().size(), 2u);
        EXPECT_EQ(data().getProductById("z"), nullptr);
        EXPECT_EQ(data().getCategoryById("CISTITE")->details.categoryName, "Cystitis");
    }
}

TEST_F(MyCatalogueEditionTest, ItalianReadsTheItalianFileAloneAndABrokenEditionLeavesItItalian) {
    writeEditions();
    // Under Italian the English files are not read, even though they are present.
    MyDevice::setLocaleId("it_IT");
    data().initFromJson();
    EXPECT_EQ(info("a", 0, true), "Avvertenze");
    EXPECT_EQ(info("a", 0, false), "Non usare su ferite.");
    EXPECT_EQ(data().getCategoryById("CISTITE")->details.categoryName, "Cistite");

    MyDevice::setLocaleId("en_GB");
    // A broken products edition leaves the product texts Italian while the valid categories
    // edition still applies, so each file is merged on its own.
    writeCatalogue("products_en.txt", "{ not json");
    data().initFromJson();
    EXPECT_EQ(info("a", 0, false), "Non usare su ferite.");
    EXPECT_EQ(data().getCategoryById("CISTITE")->details.categoryName, "Cystitis");
}

// The package's own catalogue: every text of every Italian product and category has its English
// counterpart, so the edition cannot fall behind the catalogue; the English one holds only texts
// that the Italian one has (the ids, names, links and pictures are the Italian file's).
TEST(MyCatalogueEditionPackageTest, EveryItalianTextHasItsEnglishCounterpart) {
    // These are the fields that carry text to translate; any other field found in the English file
    // fails the check.
    const std::set<std::string> translated = {"categoryName", "categoryDesc", "productDetails",
                                              "productType",  "content",      "typeElement",
                                              "infoTitle",    "infoDesc",     "infoPreview"};
    for (const std::string name : {"products", "categories"}) {
        SCOPED_TRACE(name);
        // Reads the packaged catalogue, not a test copy; text that is missing or cannot be parsed
        // gives a discarded value, which the object checks then reject.
        const auto italian = parseJsonOrDiscarded(MyResources::text("catalogue", name + ".txt").value_or(""));
        const auto english =
            parseJsonOrDiscarded(MyResources::text("catalogue", name + "_en.txt").value_or(""));
        ASSERT_TRUE(italian.is_object() && !italian.empty());
        ASSERT_TRUE(english.is_object());
        // Walks the Italian record beside its English counterpart.
        std::function<void(const MyJson&, const MyJson*, const std::string&)> walk =
            [&](const MyJson& it, const MyJson* en, const std::string& path) {
                for (auto member = it.begin(); member != it.end(); ++member) {
                    const std::string at = path + "/" + member.key();
                    // The English counterpart is the member with the same key at the same depth;
                    // without one it is null.
                    const MyJson* counterpart =
                        en && en->contains(member.key()) ? &(*en)[member.key()] : nullptr;
                    // Nested objects recurse, carrying the English sub-object when there is one.
                    if (member->is_object()) {
                        walk(*member, counterpart, at);
                    } else if (translated.count(member.key())) {
                        EXPECT_TRUE(counterpart && counterpart->is_string() &&
                                    !counterpart->get<std::string>().empty())
                            << at << " has no English text";
                    } else {
                        // A field that is not a text to translate must have no English counterpart
                        // at all.
                        EXPECT_EQ(counterpart, nullptr) << at << " is not a text to translate";
                    }
                }
                // Without an English record there is nothing more to check; otherwise each English
                // key must also exist in Italian.
                if (!en) return;
                for (auto member = en->begin(); member != en->end(); ++member)
                    EXPECT_TRUE(it.contains(member.key()))
                        << path << "/" << member.key() << " is not in Italian";
            };
        // Top-level records are matched by key; a record with no English counterpart is walked
        // with null, so each of its texts fails.
        for (auto record = italian.begin(); record != italian.end(); ++record)
            walk(*record, english.contains(record.key()) ? &english[record.key()] : nullptr, record.key());
        for (auto record = english.begin(); record != english.end(); ++record)
            EXPECT_TRUE(italian.contains(record.key())) << record.key() << " is not in the Italian catalogue";
    }
}

TEST_F(MyDataManagerTest, FavouritesSwitchOnAndOffReusingOneEntityAndMirrorToTheCloud) {
    signIn("uA");
    EXPECT_FALSE(data().isFavorite("p1", "ELEMENT_TYPE_PRODUCT"));
    // Setting DISABLED on an element never marked still creates an entity with a fav_ id, which
    // later calls reuse.
    data().setFavorite("p1", "ELEMENT_TYPE_PRODUCT", "DISABLED");  // never marked: a disabled entity
    EXPECT_FALSE(data().isFavorite("p1", "ELEMENT_TYPE_PRODUCT"));
    const auto first = data().getFavorite("p1", "ELEMENT_TYPE_PRODUCT");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->entityID()->rfind("fav_", 0), 0u);

    data().setFavorite("p1", "ELEMENT_TYPE_PRODUCT", "ENABLED");
    EXPECT_TRUE(data().isFavorite("p1", "ELEMENT_TYPE_PRODUCT"));
    EXPECT_FALSE(data().isFavorite("p1", "ELEMENT_TYPE_CATEGORY"));
    // Enabling gives back the same shared entity, and the store still holds only one favourite.
    EXPECT_EQ(data().getFavorite("p1", "ELEMENT_TYPE_PRODUCT"), first);
    EXPECT_EQ(store().fetchAllEntitiesOfType("MyFavorite")->size(), 1u);
    EXPECT_EQ(data().allFavoritesByUser("uA").size(), 1u);

    // Cloud writes are queued; draining runs them, so the fake database holds the status under the
    // user's favourites path.
    drainQueues();
    EXPECT_EQ(database->valueAt("prod/users/uA/favorites/" + *first->entityID() + "/status"), "ENABLED");

    // Another user's marks are theirs.
    signIn("uB");
    // Favourites are looked up for the signed-in user only.
    EXPECT_FALSE(data().isFavorite("p1", "ELEMENT_TYPE_PRODUCT"));
}

TEST_F(MyDataManagerTest, UserQueriesFilterByStatusCategoryAndUserInOrder) {
    signIn("uA");
    // Creates an episode without saving; the store is saved once, after all five.
    auto episode = [&](const std::string& id, const char* user, const char* category, const char* status,
                       int day) {
        auto e = store().fetchOrCreate<MyEpisodes>(id);
        e->setEpisodeID(id);
        e->setUserID(std::string(user));
        e->setCategoryID(std::string(category));
        e->setStatus(std::string(status));
        e->setEpisodeDate(test::romeTime(2021, 3, day, 10));
    };
    episode("ep_3", "uA", "ARTROSI", "ENABLED", 3);
    episode("ep_1", "uA", "ARTROSI", "ENABLED", 1);
    episode("ep_2", "uA", "ARTROSI", "DISABLED", 2);
    episode("ep_4", "uA", "CISTITE", "ENABLED", 4);
    episode("ep_5", "uB", "ARTROSI", "ENABLED", 5);
    store().save();

    std::vector<std::string> ids;
    for (const auto& e : data().getAllEpisodes("ARTROSI")) ids.push_back(*e->episodeID());
    // Only the enabled ARTROSI episodes of the signed-in user, ordered by date: ep_2 is disabled,
    // ep_4 is another category and ep_5 is another user's.
    EXPECT_EQ(ids, (std::vector<std::string>{"ep_1", "ep_3"}));
    EXPECT_EQ(data().allEpisodesByUser("uA").size(), 3u);

    for (const char* surname : {"rossi", "Rossi", "Bianchi"}) {
        auto user = store().fetchOrCreate<MyUserDetails>(std::string("u_") + surname);
        user->setSurname(std::string(surname));
    }
    std::vector<std::string> surnames;
    for (const auto& user : data().getAllUsers()) surnames.push_back(user->surname().value_or(""));
    // Users come back ordered by surname, with the capitalised form before the lower-case one; the
    // three were never saved, yet they are found.
    EXPECT_EQ(surnames, (std::vector<std::string>{"Bianchi", "Rossi", "rossi"}));
}

class MySignInFlowTest : public MyDataManagerTest {
  protected:
    std::vector<std::string> runFlow() {
        std::vector<std::string> steps;
        // The completion records whether the flow failed and how many reminders were pending at
        // that moment, so the tests see scheduling relative to completion.
        data().initializeProfileJustLoggedIn([&](MyOptionalError error) {
            steps.push_back(error ? "completion:" + std::to_string(error->code) : "completion");
            steps.push_back("pending reminders:" + std::to_string(notifications->pendingRequests().size()));
        });
        // The flow runs on queues; draining them lets every callback run before the steps are
        // returned.
        drainQueues();
        return steps;
    }
    void addLiveTherapy() {
        // A live therapy in the fake cloud, with a daily reminder at 11:00 from 12 to 19 March,
        // gives a known user's download something to schedule.
        database->tree["prod"]["users"]["uA"]["therapies"]["th_1"] = MyJson::parse(R"({
            "therapyID":"th_1","productID":"p1","status":"ENABLED","durationDays":7,"timesDaily":1,
            "reminderDailyEnabled":"ENABLED","reminderDailyTimings":"11:00",
            "startDate":"12-03-2021 01:00:00","endDate":"19-03-2021 01:00:00"})");
    }
};

TEST_F(MySignInFlowTest, NewUserGetsACloudProfileThenTheCompletionThenReminders) {
    signIn("uA");
    // A saved name with no profile in the cloud makes this a new user whose profile the flow
    // uploads.
    MyApp::loginManager().loginUser().saveName("Anna", "uA", false);
    const auto steps = runFlow();
    // No reminders are pending because the new user has no therapy.
    EXPECT_EQ(steps, (std::vector<std::string>{"completion", "pending reminders:0"}));
    EXPECT_EQ(database->valueAt("prod/users/uA/profile/name"), "Anna");
    // Exactly one update to the profile path means the profile is written once.
    EXPECT_EQ(
        std::count(database->operations.begin(), database->operations.end(), "update prod/users/uA/profile"),
        1);
}

TEST_F(MySignInFlowTest, KnownUserIsNotUploadedAndGetsReminders) {
    signIn("uA");
    // An existing cloud profile marks the user as known, so nothing is uploaded.
    database->tree["prod"]["users"]["uA"]["profile"] = {{"userID", "uA"}, {"name", "Anna"}};
    addLiveTherapy();
    const auto steps = runFlow();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], "completion");
    EXPECT_EQ(
        std::count(database->operations.begin(), database->operations.end(), "update prod/users/uA/profile"),
        0);
    EXPECT_FALSE(notifications->pendingRequests().empty());
    // After the flow, the cloud therapy is in the local store.
    EXPECT_TRUE(MyCoreDataManager::instance().fetch<MyTherapies>("th_1"));
}

TEST_F(MySignInFlowTest, ASignUpIsDoneOnceTheAccountExistsAndItsProfileWaitsInTheOutbox) {
    // With the database offline, account creation still succeeds and returns the new id.
    database->offline = true;
    std::optional<std::string> uid;
    MyApp::loginManager().registerNewUser("Anna", "Rossi", "anna@example.org", "segreto1", "333",
                                          [&](std::optional<std::string> id, MyOptionalError) { uid = id; });
    drainQueues();
    ASSERT_TRUE(uid);
    EXPECT_EQ(runFlow(), (std::vector<std::string>{"completion", "pending reminders:0"}));
    // The profile write waits in the outbox with its path and its fields.
    const auto pending = MyApp::networkManager().outbox().pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].path, "prod/users/" + *uid + "/profile");
    EXPECT_EQ(pending[0].children["name"], "Anna");

    // The profile reaches the cloud when the connection returns.
    database->offline = false;
    // Reporting the connection back lets the outbox send what it held.
    database->reportConnected(true);
    drainQueues();
    EXPECT_TRUE(MyApp::networkManager().outbox().empty());
    EXPECT_EQ(database->valueAt("prod/users/" + *uid + "/profile/name"), "Anna");
}

TEST_F(MySignInFlowTest, ANewUsersProfileWriteThatFailsStillCompletesTheSignIn) {
    signIn("uA");
    MyApp::loginManager().loginUser().saveName("Anna", "uA", false);
    // One queued network error makes the profile write fail; the flow still completes, and the
    // write waits in the outbox.
    database->writeErrors.push_back(test::MyFakeRealtimeDatabase::networkError());
    EXPECT_EQ(runFlow(), (std::vector<std::string>{"completion", "pending reminders:0"}));
    EXPECT_EQ(MyApp::networkManager().outbox().pending().size(), 1u);
}

TEST_F(MySignInFlowTest, WithoutTheNetworkTheKeptSessionGoesOnWithTheStore) {
    auth->addAccount("anna@example.org", "segreto1", "uA");
    addLiveTherapy();
    MyApp::loginManager().login("anna@example.org", "segreto1", nullptr);
    drainQueues();
    EXPECT_EQ(runFlow()[0], "completion");

    // A password sign-in whose data cannot be read stops with the error.
    database->offline = true;
    // With the database offline after a password sign-in, the completion carries the read's error
    // instead of finishing plainly.
    EXPECT_EQ(runFlow()[0], "completion:-24");

    // The next launch, on a plane: the kept session opens the store's data.
    auth->signOut();
    auth->offline = true;
    // This starts as a non-null error, so the assertion shows that the callback ran and cleared
    // it.
    MyOptionalError restored = MyError{"pending", -1, ""};
    // With authentication offline, restoring the kept session still succeeds, and the flow then
    // works from the local store.
    MyApp::loginManager().loginWithSavedSession([&](MyOptionalError error) { restored = error; });
    drainQueues();
    ASSERT_EQ(restored, std::nullopt);
    const auto steps = runFlow();
    EXPECT_EQ(steps[0], "completion");
    EXPECT_NE(steps[1], "pending reminders:0");  // the store's therapy got its reminders
}

TEST_F(MySignInFlowTest, AFailedReadStopsTheFlowWithItsError) {
    signIn("uA");
    database->refuseReads = true;
    const auto steps = runFlow();
    // Refused reads end the flow with error code 1, and nothing is scheduled.
    EXPECT_EQ(steps, (std::vector<std::string>{"completion:1", "pending reminders:0"}));
}

}  // namespace
}  // namespace curavia
