/*
 * Tests a store that keeps typed entities in an SQLite file, each test with a fresh temporary
 * folder that the fixture makes in SetUp and deletes in TearDown. Each test drives
 * MyCoreDataManager through fetchOrCreate, fetch, setters, save and batch scopes, then checks the
 * results through the store itself, through a reopened store on the same folder, or on disk
 * through RawDatabase, a separate sqlite3 connection. The behaviours covered are these: one object
 * per row, content and value stamps, fetches that merge unsaved changes in row order, one
 * transaction per save or per batch, rollback of a failed save, upgrading an older file's schema,
 * leaving a non-database file untouched, and deleting by user.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <map>

#include "CuraviaTestEnvironment.h"
#include "core/MyPaths.h"
#include "store/MyCoreDataManager.h"

namespace curavia {
namespace {

using namespace std::string_literals;

// A second, plain connection to the store file, to look at what really is on disk.
class RawDatabase {
  public:
    // sqlite3_open normally hands back a connection even when it fails, and sqlite3_errmsg reads
    // the reason from it. A failure marks the test as failed but does not stop it.
    explicit RawDatabase(const std::filesystem::path& file) {
        if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db_);
    }
    // The destructor closes the connection whether or not the open succeeded; sqlite3_close
    // accepts a null handle.
    ~RawDatabase() { sqlite3_close(db_); }

    // Runs statements that return no rows. On failure it records the SQL and SQLite's message, and
    // the test continues.
    void exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << error;
        // The message is allocated by SQLite and must be released with sqlite3_free; freeing a
        // null pointer when there was no error is harmless.
        sqlite3_free(error);
    }
    // One column (the first unless told) of every row, as text ("NULL" for null).
    std::vector<std::string> column(const std::string& sql, int index = 0) {
        std::vector<std::string> values;
        sqlite3_stmt* statement = nullptr;
        // If the statement cannot be prepared, the test is marked failed and an empty list is
        // returned, so later size checks fail as well.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return values;
        }
        // Stepping stops at the first result other than a row, so a step error simply ends the
        // list early.
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // sqlite3_column_text gives null for an SQL NULL, which is why such values are
            // reported as the literal text "NULL".
            const auto* text = sqlite3_column_text(statement, index);
            values.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        sqlite3_finalize(statement);
        return values;
    }
    // Returns the first column of the first row, or an empty string when there are no rows.
    // Callers compare the result with texts such as "3" or "wal".
    std::string value(const std::string& sql) {
        const auto values = column(sql);
        return values.empty() ? "" : values.front();
    }

  private:
    sqlite3* db_ = nullptr;
};

// Reads the whole file as raw bytes, so a test can check that a file the store rejected is still
// byte-for-byte what was written.
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> idsOf(const std::optional<MyEntityList>& list) {
    std::vector<std::string> ids;
    if (list)
        for (const auto& entity : *list) ids.push_back(entity->entityID().value_or("<none>"));
    return ids;
}

class MyCoreDataManagerTest : public test::CuraviaTest {
  protected:
    // The base SetUp runs first. mkdtemp replaces the XXXXXX in place inside the string's buffer,
    // hence pattern.data(). The ASSERT ends SetUp if no folder could be made.
    void SetUp() override {
        CuraviaTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "curavia-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    // Removes the folder and everything under it, including the store file and any journal files,
    // before the base teardown runs.
    void TearDown() override {
        std::filesystem::remove_all(folder);
        CuraviaTest::TearDown();
    }

    // Builds a predicate whose %@ placeholders are filled from the arguments in order. A format
    // that does not parse fails the current test, naming the format, and the empty optional is
    // still returned to the fetch.
    std::optional<MyPredicate> where(std::string_view format, std::vector<MyAttributeValue> arguments) {
        auto predicate = MyPredicate::withFormat(format, std::move(arguments));
        EXPECT_TRUE(predicate) << format;
        return predicate;
    }

    std::filesystem::path folder;
};

// Before any save, a second fetchOrCreate with the same type and id gives back the same shared
// object. After a save the object is clean and its identity is kept.
TEST_F(MyCoreDataManagerTest, FetchOrCreateTwiceWithoutSaveAnswersTheSameEntity) {
    MyCoreDataManager store(folder);
    const auto first = store.fetchOrCreate<MyTherapies>("th_1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->entityID(), "th_1");
    // A newly created entity counts as changed and has no user id.
    EXPECT_TRUE(first->hasChanges());
    EXPECT_FALSE(first->userID());

    EXPECT_EQ(store.fetchOrCreate<MyTherapies>("th_1"), first);
    EXPECT_EQ(store.fetchEntityWithID("th_1", "MyTherapies"), first);
    // Ids are unique per type, not across types.
    const auto episode = store.fetchOrCreate<MyEpisodes>("th_1");
    ASSERT_TRUE(episode);
    // The pointer is cast to the common base so that the therapy and the episode, which have
    // different types, can be compared as objects.
    EXPECT_NE(static_cast<MyManagedObject*>(episode.get()), first.get());
    EXPECT_FALSE(store.fetchEntityWithID("th_2", "MyTherapies"));
    EXPECT_EQ(idsOf(store.fetchAllEntitiesOfType("MyTherapies")), std::vector<std::string>{"th_1"});

    store.save();
    EXPECT_FALSE(first->hasChanges());
    EXPECT_EQ(store.fetchOrCreate<MyTherapies>("th_1"), first);
    EXPECT_EQ(idsOf(store.fetchAllEntitiesOfType("MyTherapies")), std::vector<std::string>{"th_1"});
}

// The stamp follows the content: a new entity and a changed value change it; fetching, saving and
// setting a value it already has do not; another store never shares it.
TEST_F(MyCoreDataManagerTest, TheContentStampChangesWithTheContentOnly) {
    MyCoreDataManager store(folder);
    // This is the baseline that each call to changed() compares against.
    auto stamp = store.contentStamp();
    // Compares the current stamp with the last one seen and then moves the baseline. Each call
    // therefore reports only what happened since the previous call: create gives true, a new
    // status gives true, a save plus a fetch plus the same status gives false, and a new diary
    // gives true.
    const auto changed = [&] {
        const auto now = store.contentStamp();
        const bool answer = now != stamp;
        stamp = now;
        return answer;
    };
    const auto therapy = store.fetchOrCreate<MyTherapies>("th_1");
    EXPECT_TRUE(changed());
    therapy->setStatus("ENABLED");
    EXPECT_TRUE(changed());
    store.save();
    store.fetchAllEntitiesOfType("MyTherapies");
    therapy->setStatus("ENABLED");
    EXPECT_FALSE(changed());
    therapy->setDiary("{}");
    EXPECT_TRUE(changed());
    // A second store in its own subfolder must start with a stamp different from this store's.
    MyCoreDataManager other(folder / "other");
    EXPECT_NE(other.contentStamp(), store.contentStamp());
}

// The stamp of an object's values is renewed by a change and only by a change, and an object read
// again from its row (another object) has a stamp of its own.
TEST_F(MyCoreDataManagerTest, TheValuesStampChangesWithTheValuesOnly) {
    // Kept outside the block so it can be compared with the object read back after the first store
    // is gone.
    std::uint64_t first = 0;
    {
        MyCoreDataManager store(folder);
        const auto favorite = store.fetchOrCreate<MyFavorite>("fav_1");
        // The stamp the object had when it was created; the first real change must replace it.
        const std::uint64_t made = favorite->valuesStamp();
        favorite->setStatus("ENABLED");
        EXPECT_NE(favorite->valuesStamp(), made);
        first = favorite->valuesStamp();
        // Setting a value the object already has must not renew the stamp, and neither must the
        // save that follows.
        favorite->setStatus("ENABLED");
        EXPECT_EQ(favorite->valuesStamp(), first);
        store.save();
        EXPECT_EQ(favorite->valuesStamp(), first);
    }
    // A fresh store on the same folder reads the row into a new object. That object has a stamp of
    // its own, even though its values are the same.
    MyCoreDataManager store(folder);
    const auto reread = store.fetch<MyFavorite>("fav_1");
    ASSERT_TRUE(reread);
    EXPECT_NE(reread->valuesStamp(), first);
}

TEST_F(MyCoreDataManagerTest, TheSameRowAnswersTheSameObject) {
    std::shared_ptr<MyFavorite> held;
    {
        MyCoreDataManager store(folder);
        // Both rows are saved so that the second store starts with nothing in memory and has to
        // read everything from the file.
        for (const char* id : {"fav_1", "fav_2"}) store.fetchOrCreate<MyFavorite>(id)->setStatus("ENABLED");
        store.save();
    }
    {
        MyCoreDataManager store(folder);
        held = store.fetch<MyFavorite>("fav_2");
        ASSERT_TRUE(held);
        EXPECT_EQ(store.fetch<MyFavorite>("fav_2"), held);
        const auto all = store.fetchAllEntitiesOfType("MyFavorite");
        ASSERT_TRUE(all);
        ASSERT_EQ(all->size(), 2u);
        // fav_2 was written second, so it comes second in row order. It must be exactly the object
        // held from the single fetch, not a copy.
        EXPECT_EQ((*all)[1], held);
        const auto enabled =
            store.fetchEntitiesOfType("MyFavorite", where("status == %@", {std::string("ENABLED")}));
        ASSERT_TRUE(enabled);
        EXPECT_EQ((*enabled)[1], held);
        EXPECT_EQ((*enabled)[0], (*all)[0]);

        // A change made through one reference is what every later fetch sees.
        held->setElementID("p42");
        EXPECT_EQ(store.fetch<MyFavorite>("fav_2")->elementID(), "p42");
    }
    // The entity outlives its store: changing it is harmless and goes nowhere.
    held->setElementID("p43");
    EXPECT_EQ(held->elementID(), "p43");
}

// Whichever of the matching rows are held in memory, a fetch answers every one in row order: the
// held ones as the same objects with their unsaved values, the others read from the file.
TEST_F(MyCoreDataManagerTest, AFetchAnswersHeldAndUnheldRowsAlikeInRowOrder) {
    {
        MyCoreDataManager store(folder);
        for (int i = 0; i < 6; ++i) {
            auto favorite = store.fetchOrCreate<MyFavorite>("fav_" + std::to_string(i));
            // fav_2 belongs to u2, so the u1 filter skips it and five of the six rows match.
            favorite->setUserID(i == 2 ? "u2" : "u1");
            favorite->setElementID("p" + std::to_string(i));
        }
        store.save();
    }
    // The held sets are: nothing held, the first match, the last match, a run that includes the
    // non-matching fav_2, and every match.
    const std::vector<std::vector<int>> heldCases = {{}, {0}, {5}, {1, 2, 3}, {0, 1, 3, 4, 5}};
    for (const auto& heldRows : heldCases) {
        SCOPED_TRACE(testing::PrintToString(heldRows));
        // Each case uses a new store, so no object from an earlier case is still held.
        MyCoreDataManager store(folder);
        std::map<std::string, std::shared_ptr<MyFavorite>> held;
        for (const int i : heldRows) {
            const std::string id = "fav_" + std::to_string(i);
            held[id] = store.fetch<MyFavorite>(id);
            // The unsaved elementType marks which objects came from memory. Only held ones may
            // show "unsaved"; rows read from the file have no elementType.
            held[id]->setElementType("unsaved");
        }
        const auto found =
            store.fetchEntitiesOfType("MyFavorite", where("userID == %@", {std::string("u1")}));
        ASSERT_EQ(idsOf(found), (std::vector<std::string>{"fav_0", "fav_1", "fav_3", "fav_4", "fav_5"}));
        for (const auto& object : *found) {
            const std::string id = *object->entityID();
            // substr(4) removes the "fav_" prefix, so fav_3 must carry elementID "p3".
            EXPECT_EQ(object->text("elementID"), "p" + id.substr(4)) << id;
            if (held.contains(id)) {
                EXPECT_EQ(object, held[id]) << id;
                EXPECT_EQ(object->text("elementType"), "unsaved") << id;
            } else {
                EXPECT_EQ(object->text("elementType"), std::nullopt) << id;
            }
        }
    }
}

TEST_F(MyCoreDataManagerTest, ValuesOfEveryKindSurviveReopening) {
    // The values cover small and negative integers, 2.0 kept as a double, a fraction, both
    // booleans, the int64 limits and a huge double. Both kind() and the JSON form must survive a
    // save and reopen.
    const std::vector<MyNumber> numbers = {MyNumber(7),
                                           MyNumber(-3),
                                           MyNumber(2.0),
                                           MyNumber(0.1),
                                           MyNumber(true),
                                           MyNumber(false),
                                           MyNumber(std::numeric_limits<std::int64_t>::max()),
                                           MyNumber(std::numeric_limits<std::int64_t>::min()),
                                           MyNumber(1e300)};
    const MyDate start = dateFromMilliseconds(1615536000123);
    const MyDate beforeEpoch = dateFromMilliseconds(-86400001);
    // The ""s literal keeps the embedded NUL and the "end" after it; built from a plain char
    // pointer, the string would stop at the NUL.
    const std::string tricky = "x' OR '1'='1; DROP TABLE MyTherapies; -- \xC3\xA8\0end"s;
    {
        MyCoreDataManager store(folder);
        // Each therapy gets numbers[i] and the mirrored entry numbers[n-1-i], so th_0 gets 7 and
        // 1e300. Every value is then written into both number columns.
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            auto therapy = store.fetchOrCreate<MyTherapies>("th_" + std::to_string(i));
            therapy->setDurationDays(numbers[i]);
            therapy->setTimesDaily(numbers[numbers.size() - 1 - i]);
        }
        auto therapy = store.fetch<MyTherapies>("th_0");
        therapy->setStartDate(start);
        therapy->setEndDate(beforeEpoch);
        therapy->setDiary(tricky);
        // An empty text is distinct from an absent one: after reopening it reads back as "", not
        // as nullopt.
        therapy->setReminderDailyText("");
        auto episode = store.fetchOrCreate<MyEpisodes>("ep_1");
        episode->setEpisodeDate(start);
        episode->setDetails("{\"a\":1}");
        auto user = store.fetchOrCreate<MyUserDetails>("u1");
        user->setName("Anna");
        user->setEmail("anna@example.org");
        store.fetchOrCreate<MyFavorite>("fav_1")->setElementType("ELEMENT_TYPE_PRODUCT");
        store.save();
    }
    MyCoreDataManager reopened(folder);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto therapy = reopened.fetch<MyTherapies>("th_" + std::to_string(i));
        ASSERT_TRUE(therapy) << i;
        // The same three checks run on both number columns, each paired with the value that was
        // written to it.
        for (const auto& [read, written] :
             {std::pair{therapy->durationDays(), numbers[i]},
              std::pair{therapy->timesDaily(), numbers[numbers.size() - 1 - i]}}) {
            ASSERT_TRUE(read) << i;
            EXPECT_EQ(read->kind(), written.kind()) << i;
            EXPECT_EQ(read->toJson(), written.toJson()) << i;
        }
    }
    const auto therapy = reopened.fetch<MyTherapies>("th_0");
    EXPECT_EQ(therapy->startDate(), start);
    EXPECT_EQ(therapy->endDate(), beforeEpoch);
    EXPECT_EQ(therapy->diary(), tricky);
    EXPECT_EQ(therapy->reminderDailyText(), std::optional<std::string>(""));
    EXPECT_EQ(therapy->reminderDailyTimings(), std::nullopt);
    EXPECT_EQ(therapy->status(), std::nullopt);
    EXPECT_EQ(reopened.fetch<MyEpisodes>("ep_1")->episodeDate(), start);
    EXPECT_EQ(reopened.fetch<MyEpisodes>("ep_1")->details(), "{\"a\":1}");
    EXPECT_EQ(reopened.fetch<MyUserDetails>("u1")->email(), "anna@example.org");
    EXPECT_EQ(reopened.fetch<MyUserDetails>("u1")->phone(), std::nullopt);
    EXPECT_EQ(reopened.fetch<MyFavorite>("fav_1")->elementType(), "ELEMENT_TYPE_PRODUCT");
    // The text that looks like SQL is found by equality and by nothing else.
    EXPECT_EQ(idsOf(reopened.fetchEntitiesOfType("MyTherapies", where("diary == %@", {tricky}))),
              std::vector<std::string>{"th_0"});
    EXPECT_EQ(idsOf(reopened.fetchEntitiesOfType("MyTherapies",
                                                 where("diary == %@", {std::string("x' OR '1'='1")}))),
              std::vector<std::string>{});
    // The whole round trip, including the fetches with SQL-like text, must log nothing containing
    // "error".
    EXPECT_FALSE(logged("error"));
}

TEST_F(MyCoreDataManagerTest, FetchesSeeUnsavedChanges) {
    MyCoreDataManager store(folder);
    // Every therapy is created with timesDaily set to the integer 2. The number-comparison check
    // below relies on this.
    auto make = [&](const std::string& id, const std::string& user, const std::string& status) {
        auto therapy = store.fetchOrCreate<MyTherapies>(id);
        therapy->setUserID(user);
        therapy->setStatus(status);
        therapy->setTimesDaily(MyNumber(2));
        return therapy;
    };
    const auto a = make("th_a", "u1", "ENABLED");
    make("th_b", "u2", "ENABLED");
    const auto c = make("th_c", "u1", "DISABLED");
    make("th_d", "u1", "ENABLED");
    store.save();

    // These changes are made after the save, so they are unsaved: th_a becomes DISABLED, th_c
    // becomes ENABLED, a new th_e is added, and th_b moves to u1.
    a->setStatus("DISABLED");
    c->setStatus("ENABLED");
    make("th_e", "u1", "ENABLED");
    store.fetch<MyTherapies>("th_b")->setUserID("u1");

    // Tracing the expected result: th_a is now DISABLED and is left out; th_b, th_c and th_d
    // qualify; the unsaved th_e comes last, after the rows already on disk.
    const auto live = where("userID == %@ && status == %@", {std::string("u1"), std::string("ENABLED")});
    EXPECT_EQ(idsOf(store.fetchEntitiesOfType("MyTherapies", live)),
              (std::vector<std::string>{"th_b", "th_c", "th_d", "th_e"}));
    EXPECT_EQ(
        idsOf(store.fetchEntitiesOfType("MyTherapies", where("status == %@", {std::string("DISABLED")}))),
        std::vector<std::string>{"th_a"});
    // Numbers compare by value: 2, 2.0 and an unsaved change alike.
    store.fetch<MyTherapies>("th_d")->setTimesDaily(MyNumber(3));
    EXPECT_EQ(idsOf(store.fetchEntitiesOfType("MyTherapies", where("timesDaily == %@", {MyNumber(2.0)}))),
              (std::vector<std::string>{"th_a", "th_b", "th_c", "th_e"}));

    // After the save, a reopened store must give the same answer from the file alone.
    store.save();
    MyCoreDataManager reopened(folder);
    EXPECT_EQ(idsOf(reopened.fetchEntitiesOfType("MyTherapies", live)),
              (std::vector<std::string>{"th_b", "th_c", "th_d", "th_e"}));
}

// New entities of a batch are found by id however often their ids change before the save, and a
// fetch by id finds the one made first when two new ones share an id.
TEST_F(MyCoreDataManagerTest, NewEntitiesAreFoundByTheIdTheyHaveNow) {
    MyCoreDataManager store(folder);
    // The scope stays open for the whole test, and nothing here is saved.
    MyCoreDataManager::BatchScope batch(store);
    const auto renamed = store.fetchOrCreate<MyEpisodes>("ep_old");
    const auto kept = store.fetchOrCreate<MyEpisodes>("ep_kept");
    // After the rename, the old id finds nothing and the new id finds the renamed object.
    renamed->setEntityID("ep_new");
    EXPECT_EQ(store.fetch<MyEpisodes>("ep_old"), nullptr);
    EXPECT_EQ(store.fetch<MyEpisodes>("ep_new"), renamed);
    EXPECT_EQ(store.fetchOrCreate<MyEpisodes>("ep_kept"), kept);
    // Now two new entities share ep_kept. The fetch by id gives the one created first, which is
    // the renamed one, while the predicate fetch returns both.
    renamed->setEntityID("ep_kept");
    renamed->setEntityID("ep_kept");                         // no change, no second entry
    EXPECT_EQ(store.fetch<MyEpisodes>("ep_kept"), renamed);  // made first
    EXPECT_EQ(
        idsOf(store.fetchEntitiesOfType("MyEpisodes", where("entityID == %@", {std::string("ep_kept")}))),
        (std::vector<std::string>{"ep_kept", "ep_kept"}));
    // Once kept has no id, ep_kept names only the renamed entity, and fetching with a null id
    // finds kept.
    kept->setEntityID(std::nullopt);
    EXPECT_EQ(store.fetch<MyEpisodes>("ep_kept"), renamed);
    EXPECT_EQ(store.fetchEntityWithID(std::nullopt, "MyEpisodes"), kept);
}

TEST_F(MyCoreDataManagerTest, AConditionOrOrderOnAnAttributeNotInTheModelFailsTheFetch) {
    MyCoreDataManager store(folder);
    store.fetchOrCreate<MyEpisodes>("ep_1");
    store.save();
    // Clears the log so only the messages from the failing fetches below are counted.
    clearLog();

    // elementID is an attribute of favourites, not of episodes.
    EXPECT_FALSE(store.fetchEntitiesOfType("MyEpisodes", where("elementID == %@", {std::string("x")})));
    EXPECT_TRUE(logged("Fetch error: MyEpisodes has no attribute elementID"));
    // No predicate, the sort key "nickname", and true, which the sort test shows means ascending.
    EXPECT_FALSE(store.fetchEntitiesOfType("MyEpisodes", std::nullopt, "nickname", true));
    EXPECT_TRUE(logged("Fetch error: MyEpisodes has no attribute nickname"));

    // An unknown type name, including a wrong-case spelling of a real one, gives an empty result
    // for fetching and creating alike, and logs nothing.
    clearLog();
    EXPECT_FALSE(store.fetchAllEntitiesOfType("MyUser"));
    EXPECT_FALSE(store.fetchEntitiesOfType("myepisodes", std::nullopt));
    EXPECT_FALSE(store.createEntity("MyUser"));
    EXPECT_FALSE(store.fetchOrCreateEntityWithID("x", "MyUser"));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(MyCoreDataManagerTest, SortsByAnAttributeWithAbsentValuesSmallest) {
    MyCoreDataManager store(folder);
    // ep_1 and ep_4 tie at 3000, and ep_2 has no date at all.
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> episodes = {
        {"ep_1", 3000}, {"ep_2", std::nullopt}, {"ep_3", 1000}, {"ep_4", 3000}, {"ep_5", 2000}};
    for (const auto& [id, ms] : episodes) {
        auto episode = store.fetchOrCreate<MyEpisodes>(id);
        if (ms) episode->setEpisodeDate(dateFromMilliseconds(*ms));
        // The save after ep_3 puts ep_1 to ep_3 on disk, while ep_4 and ep_5 exist only in memory.
        if (id == "ep_3") store.save();  // the rest are unsaved and still take part
    }
    // Ascending: the absent ep_2 first, then 1000 (ep_3), 2000 (ep_5), and the tie at 3000 in
    // creation order, ep_1 before ep_4.
    EXPECT_EQ(idsOf(store.fetchEntitiesOfType("MyEpisodes", std::nullopt, "episodeDate", true)),
              (std::vector<std::string>{"ep_2", "ep_3", "ep_5", "ep_1", "ep_4"}));
    // Descending reverses the values but not the tie: ep_1 still comes before ep_4, and the absent
    // ep_2 comes last.
    EXPECT_EQ(idsOf(store.fetchEntitiesOfType("MyEpisodes", std::nullopt, "episodeDate", false)),
              (std::vector<std::string>{"ep_1", "ep_4", "ep_5", "ep_3", "ep_2"}));
    store.save();
    MyCoreDataManager reopened(folder);
    EXPECT_EQ(idsOf(reopened.fetchEntitiesOfType("MyEpisodes", std::nullopt, "episodeDate", true)),
              (std::vector<std::string>{"ep_2", "ep_3", "ep_5", "ep_1", "ep_4"}));
}

TEST_F(MyCoreDataManagerTest, EachSaveIsOneTransactionAndABatchCommitsOnce) {
    MyCoreDataManager store(folder);
    // The store file is opened on first access, so a fetch comes first and the raw connection is
    // opened only after it.
    store.fetchAllEntitiesOfType("MyFavorite");  // opens the file
    RawDatabase raw(store.storeFile());
    // The raw connection sees only committed rows, which separates what was written from what is
    // merely visible through the store.
    auto rowsOnDisk = [&] { return raw.value("SELECT count(*) FROM MyFavorite"); };
    auto commits = store.committedTransactions();

    for (int i = 0; i < 3; ++i) store.fetchOrCreate<MyFavorite>("fav_" + std::to_string(i));
    store.save();
    EXPECT_EQ(store.committedTransactions(), commits + 1);
    EXPECT_EQ(rowsOnDisk(), "3");

    // A save with nothing pending does not commit.
    store.save();  // nothing pending
    EXPECT_EQ(store.committedTransactions(), commits + 1);
    // Setting an absent value to absent counts as no change, so the save after it writes nothing.
    store.fetch<MyFavorite>("fav_0")->setStatus(std::nullopt);  // already absent: no change
    store.save();
    EXPECT_EQ(store.committedTransactions(), commits + 1);

    commits = store.committedTransactions();
    {
        // Inside the outer scope, neither the saves in the nested scopes nor the save after them
        // commit anything. Disk still has 3 rows, yet store fetches already see fav_3 to fav_5 as
        // ENABLED.
        MyCoreDataManager::BatchScope batch(store);
        for (int i = 3; i < 6; ++i) {
            MyCoreDataManager::BatchScope nested(store);
            store.fetchOrCreate<MyFavorite>("fav_" + std::to_string(i))->setStatus("ENABLED");
            store.save();
        }
        store.fetch<MyFavorite>("fav_0")->setStatus("DISABLED");
        store.save();
        EXPECT_EQ(store.committedTransactions(), commits);
        EXPECT_EQ(rowsOnDisk(), "3");
        EXPECT_EQ(
            idsOf(store.fetchEntitiesOfType("MyFavorite", where("status == %@", {std::string("ENABLED")}))),
            (std::vector<std::string>{"fav_3", "fav_4", "fav_5"}));
    }
    // Leaving the outermost scope commits everything pending at once, in exactly one transaction.
    EXPECT_EQ(store.committedTransactions(), commits + 1);
    EXPECT_EQ(rowsOnDisk(), "6");
    EXPECT_EQ(raw.value("SELECT status FROM MyFavorite WHERE entityID = 'fav_0'"), "DISABLED");

    // A scope in which nobody saved writes nothing at its end.
    {
        MyCoreDataManager::BatchScope batch(store);
        store.fetch<MyFavorite>("fav_1")->setStatus("DISABLED");
    }
    EXPECT_EQ(store.committedTransactions(), commits + 1);
    // The change is neither written nor dropped: it stays pending for a later save.
    EXPECT_TRUE(store.fetch<MyFavorite>("fav_1")->hasChanges());
}

TEST_F(MyCoreDataManagerTest, AFailedSaveWritesNothingAndKeepsTheChangesPending) {
    MyCoreDataManager store(folder);
    const auto saved = store.fetchOrCreate<MyEpisodes>("ep_0");
    saved->setStatus("ENABLED");
    store.save();
    RawDatabase raw(store.storeFile());
    // The trigger aborts only the insert of a row whose status is 'BAD'. The update of ep_0 is not
    // affected by it.
    raw.exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON MyEpisodes WHEN NEW.status = 'BAD' "
        "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");

    saved->setStatus("DISABLED");
    const auto good = store.fetchOrCreate<MyEpisodes>("ep_1");
    good->setStatus("ENABLED");
    const auto bad = store.fetchOrCreate<MyEpisodes>("ep_2");
    bad->setStatus("BAD");
    // This one save holds an update to ep_0 and inserts for ep_1 and ep_2. The insert of ep_2
    // aborts.
    store.save();

    EXPECT_TRUE(logged("Save error: refused by test"));
    // Disk still holds only the earlier ep_0:ENABLED, so ep_0's update and ep_1's insert were
    // rolled back too.
    EXPECT_EQ(raw.column("SELECT entityID || ':' || status FROM MyEpisodes ORDER BY rowid"),
              std::vector<std::string>{"ep_0:ENABLED"});
    for (const auto& entity : {saved, good, bad}) EXPECT_TRUE(entity->hasChanges());
    // ep_1 has no row id after the rolled-back insert, and all three entities stay pending and
    // visible to fetches.
    EXPECT_EQ(good->rowId(), 0);
    EXPECT_EQ(idsOf(store.fetchAllEntitiesOfType("MyEpisodes")),
              (std::vector<std::string>{"ep_0", "ep_1", "ep_2"}));

    // Once ep_2 has a status the trigger allows, the next save writes all three pending changes.
    bad->setStatus("ENABLED");
    store.save();
    EXPECT_EQ(raw.column("SELECT entityID || ':' || status FROM MyEpisodes ORDER BY rowid"),
              (std::vector<std::string>{"ep_0:DISABLED", "ep_1:ENABLED", "ep_2:ENABLED"}));
    for (const auto& entity : {saved, good, bad}) EXPECT_FALSE(entity->hasChanges());
    EXPECT_EQ(idsOf(store.fetchAllEntitiesOfType("MyEpisodes")),
              (std::vector<std::string>{"ep_0", "ep_1", "ep_2"}));
}

TEST_F(MyCoreDataManagerTest, AFileOfAnOlderModelGetsTheNewColumnsAndKeepsItsData) {
    // This is the name the store uses for its file inside its folder, as the storeFile check in a
    // later test confirms.
    const auto file = folder / "MSDatabase.sqlite";
    {
        RawDatabase older(file);
        // The older layout lacks most of MyTherapies' columns, and its durationDays column has no
        // declared type.
        older.exec(
            "CREATE TABLE MyTherapies (pk INTEGER PRIMARY KEY, entityID TEXT, userID TEXT, startDate "
            "INTEGER, "
            "durationDays, status TEXT)");
        older.exec(
            "INSERT INTO MyTherapies (entityID, userID, startDate, durationDays, status) "
            "VALUES ('th_1', 'u1', 1615536000123, 7, 'ENABLED')");
        older.exec("CREATE TABLE MyFavorite (pk INTEGER PRIMARY KEY, entityID TEXT, userID TEXT)");
        older.exec("INSERT INTO MyFavorite (entityID, userID) VALUES ('fav_1', 'u1')");
        // An index of an older layout that misled the planner into scanning every row.
        older.exec("CREATE INDEX MyTherapies_status ON MyTherapies (status)");
    }
    {
        // Opening the older file must both read the old row and accept new columns and a new
        // table.
        MyCoreDataManager store(folder);
        const auto therapy = store.fetch<MyTherapies>("th_1");
        ASSERT_TRUE(therapy);
        EXPECT_EQ(therapy->userID(), "u1");
        EXPECT_EQ(therapy->startDate(), dateFromMilliseconds(1615536000123));
        EXPECT_EQ(therapy->durationDays(), MyNumber(7));
        EXPECT_EQ(therapy->status(), "ENABLED");
        EXPECT_EQ(therapy->productID(), std::nullopt);
        therapy->setProductID("p1");
        store.fetch<MyFavorite>("fav_1")->setElementType("ELEMENT_TYPE_CATEGORY");
        store.fetchOrCreate<MyEpisodes>("ep_1");
        store.save();
        EXPECT_FALSE(logged("error"));
    }
    RawDatabase raw(file);
    EXPECT_EQ(raw.column("SELECT name FROM pragma_table_info('MyFavorite')"),
              (std::vector<std::string>{"pk", "entityID", "userID", "elementID", "elementType", "status"}));
    EXPECT_EQ(raw.value("SELECT count(*) FROM pragma_table_info('MyTherapies')"), "15");
    EXPECT_EQ(raw.value("SELECT productID || ' ' || userID FROM MyTherapies"), "p1 u1");
    EXPECT_EQ(raw.value("SELECT elementType FROM MyFavorite"), "ELEMENT_TYPE_CATEGORY");
    EXPECT_EQ(raw.value("SELECT count(*) FROM MyEpisodes"), "1");
    // The upgraded file has schema version 1 and uses the WAL journal.
    EXPECT_EQ(raw.value("PRAGMA user_version"), "1");
    EXPECT_EQ(raw.value("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(
        raw.column(
            "SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'MyFavorite' ORDER BY name"),
        (std::vector<std::string>{"MyFavorite_elementID", "MyFavorite_entityID",
                                  "MyFavorite_userID_status"}));
    // One user's live rows are found through the user's index with the status, not by walking every
    // enabled row nor by reading each of the user's rows for its status.
    const auto plan = raw.column(
        "EXPLAIN QUERY PLAN SELECT rowid FROM MyTherapies WHERE status IS 'ENABLED' AND userID IS 'u1'", 3);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_NE(plan[0].find("COVERING INDEX MyTherapies_userID_status (userID=? AND status=?)"),
              std::string::npos)
        << plan[0];
}

TEST_F(MyCoreDataManagerTest, AFileThatIsNoDatabaseIsLeftUntouched) {
    // The two files are plain text, and 4096 bytes that begin with the 16-byte SQLite header,
    // trailing NUL included through the explicit length, so a header check alone would accept the
    // file.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"text", std::string(5000, 'x')},
        {"header then garbage", std::string("SQLite format 3\0", 16) + std::string(4080, '\xA5')},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        clearLog();
        const auto file = folder / "MSDatabase.sqlite";
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the store opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

        MyCoreDataManager store(folder);
        // The store opens its file lazily, so before the first fetch it still reports a persistent
        // store.
        EXPECT_TRUE(store.hasPersistentStore());  // nothing tried yet
        EXPECT_FALSE(store.fetchAllEntitiesOfType("MyTherapies"));
        EXPECT_TRUE(logged("Error setting up database: "));
        EXPECT_TRUE(logged("Fetch error: "));
        EXPECT_FALSE(store.hasPersistentStore());

        // The app goes on without persistence.
        const auto therapy = store.fetchOrCreate<MyTherapies>("th_1");
        ASSERT_TRUE(therapy);
        therapy->setStatus("ENABLED");
        store.save();
        EXPECT_TRUE(logged("Save error: "));
        EXPECT_TRUE(therapy->hasChanges());

        // The rejected file is left byte-identical, and no WAL file was created next to it.
        EXPECT_EQ(readBytes(file), bytes);
        EXPECT_FALSE(std::filesystem::exists(folder / "MSDatabase.sqlite-wal"));
    }
}

TEST_F(MyCoreDataManagerTest, SetEntityChangesOnlyAKnownTypeWithAnId) {
    MyCoreDataManager store(folder);
    const auto favorite = store.fetchOrCreate<MyFavorite>("fav_1");
    store.save();
    struct Case {
        std::optional<std::string> id;
        std::string type;
        std::optional<std::string> expected;
    };
    // A type the store does not know, a null id, or an empty type leaves fav_1 unchanged. A known
    // type other than the entity's own (MyUserDetails) still applies the new id.
    const std::vector<Case> cases = {
        {"fav_2", "MyUser", "fav_1"},        {std::nullopt, "MyFavorite", "fav_1"}, {"fav_2", "", "fav_1"},
        {"fav_2", "MyUserDetails", "fav_2"}, {"fav_3", "MyFavorite", "fav_3"},
    };
    for (const auto& c : cases) {
        store.setEntity(favorite, c.id, c.type);
        EXPECT_EQ(favorite->entityID(), c.expected) << c.type;
    }
    // A null entity is ignored, and no fav_4 appears.
    store.setEntity(nullptr, "fav_4", "MyFavorite");
    EXPECT_FALSE(store.fetchEntityWithID("fav_4", "MyFavorite"));
}

TEST_F(MyCoreDataManagerTest, OpensInTheDocumentsFolderMakingItWhenMissing) {
    // The nested Documents folder does not exist yet; the save must create it along with the file.
    MyCoreDataManager store(folder / "nested" / "Documents");
    store.fetchOrCreate<MyUserDetails>("u1")->setName("Anna");
    store.save();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "nested" / "Documents" / "MSDatabase.sqlite"));
    EXPECT_EQ(store.storeFile(), folder / "nested" / "Documents" / "MSDatabase.sqlite");

    // With MyPaths pointed at another root, the shared instance's documents folder must follow it.
    // The root is reset so that later tests see the default.
    MyPaths::setRoot(folder / "root");
    EXPECT_EQ(MyCoreDataManager::instance().applicationDocumentsDirectory(), MyPaths::documentsDirectory());
    MyPaths::setRoot(std::nullopt);
}

// A user's entities of every kind go, saved or not, in one transaction; another user's stay, and
// the file says the same after reopening.
TEST_F(MyCoreDataManagerTest, DeletingAUsersEntitiesRemovesEveryKindOfThatUserOnly) {
    {
        MyCoreDataManager store(folder);
        for (const char* user : {"anna", "bruno"}) {
            // Each user gets one entity of each of the four types, and each entity carries the
            // user's id.
            store.fetchOrCreate<MyTherapies>(std::string("th_") + user)->setUserID(std::string(user));
            store.fetchOrCreate<MyEpisodes>(std::string("ep_") + user)->setUserID(std::string(user));
            store.fetchOrCreate<MyFavorite>(std::string("fa_") + user)->setUserID(std::string(user));
            store.fetchOrCreate<MyUserDetails>(std::string("us_") + user)->setUserID(std::string(user));
        }
        store.save();
        // One more of anna's, not saved yet.
        store.fetchOrCreate<MyTherapies>("th_anna_2")->setUserID(std::string("anna"));
        const auto held = store.fetch<MyTherapies>("th_anna");
        const auto before = store.committedTransactions();
        const auto stamp = store.contentStamp();

        // Deleting by attribute and value first commits the pending save and then the deletion,
        // which is two transactions, and it changes the content stamp.
        ASSERT_TRUE(store.deleteEntitiesWhere("userID", "anna"));
        EXPECT_EQ(store.committedTransactions() - before, 2u);  // the pending save, then the deletion
        EXPECT_NE(store.contentStamp(), stamp);
        EXPECT_FALSE(store.fetch<MyTherapies>("th_anna"));
        // The deleted row's object is no longer found. fetchOrCreate makes a new entity, which is
        // never saved, so the reopened file still holds only bruno's therapy.
        EXPECT_NE(store.fetchOrCreate<MyTherapies>("th_anna"), held);  // a new entity, not the deleted row
    }
    MyCoreDataManager reopened(folder);
    for (const char* type : {"MyTherapies", "MyEpisodes", "MyFavorite", "MyUserDetails"}) {
        SCOPED_TRACE(type);
        const auto all = reopened.fetchAllEntitiesOfType(type);
        ASSERT_TRUE(all);
        ASSERT_EQ(all->size(), 1u);
        EXPECT_EQ(
            all->front()->value(static_cast<std::size_t>(all->front()->description().indexOf("userID"))),
            MyAttributeValue(std::string("bruno")));
    }
}

}  // namespace
}  // namespace curavia
