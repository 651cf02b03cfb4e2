/*
 * Benchmarks the sign-in import of a large user from a fake cloud, a raw SQLite lower bound for
 * writing the same rows, and the catalogue load. CloudFixture installs fake auth, a fake database
 * holding bigUserNode, in-memory preferences and two manual queues. Its destructor resets the
 * singletons. BM_SignInImport gives every iteration a fresh store folder, then either runs the
 * real checkUser path or saves record by record. BM_SignInImportFloor parses the rows before
 * timing and times only the inserts. BM_CatalogueLoad times initFromJson on the shipped files or
 * on a generated catalogue of at least 1 MiB.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "MyBenchDisk.h"
#include "MyFakeCloud.h"
#include "account/MyApp.h"
#include "account/MyNetworkManager.h"
#include "account/MyNetworkUserManager.h"
#include "core/MyDispatch.h"
#include "core/MyPaths.h"
#include "core/MyResources.h"
#include "core/MySqlite.h"
#include "core/MyUtils.h"
#include "data/MyDataManager.h"
#include "data/MyServiceHooks.h"
#include "platform/MyMemoryPreferences.h"
#include "platform/MyPlatform.h"
#include "records/MyUser.h"
#include "store/MyCoreDataManager.h"
#include "store/MyEntities.h"
#include "store/MyStoreSchema.h"

namespace curavia {
namespace {

// A user node of 200 therapies (each a one-year diary of 2 intakes a day), 1,000 episodes and 100
// favourites, as the cloud answers it.
MyJson bigUserNode() {
    // The node has four sections, profile, therapies, episodes and favorites, each map keyed by
    // the record's id, as parsedRowsOf reads them.
    MyJson node = {{"profile", {{"userID", "uBench"}, {"name", "Anna"}, {"surname", "Rossi"}}}};
    const MyDate start = dateFromMilliseconds(1'609'459'200'000);  // 1 January 2021 00:00 UTC
    for (int t = 0; t < 200; ++t) {
        // Adding t keeps the 200 therapy ids distinct. The episode and favourite ids are built the
        // same way from e and f.
        const std::string id = "th_" + std::to_string(1'600'000'000'000LL + t);
        MyJson diary = MyJson::object();
        for (int day = 0; day < 365; ++day) {
            // Days step in whole 24-hour blocks from the fixed start, giving 365 × 2 = 730 diary
            // elements per therapy.
            const MyDate date = start + std::chrono::hours(24 * day);
            const std::string dayText = MyUtils::getDateToJson(date);
            for (int index = 0; index < 2; ++index) {
                // The element id is therapy id, day and intake index, for example "<therapy
                // id>_3_1" for the evening intake of day 3.
                const std::string elementId = id + "_" + std::to_string(day) + "_" + std::to_string(index);
                // The status comes from day % 3: days 0, 3, 6 … are DISABLED and the rest ENABLED,
                // so about two thirds are taken.
                diary[elementId] = {{"elementID", elementId},
                                    {"timing", index ? "20:00" : "08:00"},
                                    {"timingDate", dayText},
                                    {"status", day % 3 ? "ENABLED" : "DISABLED"},
                                    {"index", index}};
            }
        }
        // The diary goes in as dumped JSON text, a string field inside the record rather than a
        // nested object.
        node["therapies"][id] = {{"therapyID", id},
                                 {"productID", "cartilvena_complex"},
                                 {"diary", diary.dump()},
                                 {"durationDays", 365},
                                 {"reminderDailyEnabled", "ENABLED"},
                                 {"reminderDailyText", "Promemoria"},
                                 {"reminderDailyTimings", "08:00,20:00"},
                                 {"reminderEmptyEnabled", "DISABLED"},
                                 {"status", "ENABLED"},
                                 {"timesDaily", 2},
                                 {"startDate", "01-01-2021 01:00:00"},
                                 {"endDate", "01-01-2022 01:00:00"}};
    }
    // All 1,000 episodes share one category, details and date; only the ids differ.
    for (int e = 0; e < 1000; ++e) {
        const std::string id = "ep_" + std::to_string(1'600'000'000'000LL + e);
        node["episodes"][id] = {
            {"episodeID", id},
            {"categoryID", "ARTROSI"},
            {"details", R"({"intensitaDoloreMattino":3,"antinfiammatoriUtilizzati":false})"},
            {"status", "ENABLED"},
            {"episodeDate", "22-03-2021 10:15:00"}};
    }
    // Each favourite points at a different element id, p0 to p99.
    for (int f = 0; f < 100; ++f) {
        const std::string id = "fav_" + std::to_string(1'600'000'000'000LL + f);
        node["favorites"][id] = {{"favoriteID", id},
                                 {"elementID", "p" + std::to_string(f)},
                                 {"elementType", "ELEMENT_TYPE_PRODUCT"},
                                 {"status", "ENABLED"}};
    }
    return node;
}

// The store lives on disk, fresh for each run so every record is a new row.
std::filesystem::path freshDiskFolder(const char* name) {
    // The counter lives for the whole process, so every call gets a new folder (batched0,
    // batched1, …) and no run reuses an earlier store file.
    static int run = 0;
    return freshBenchDiskFolder(std::string(name) + std::to_string(run++));
}

struct CloudFixture {
    // The node is placed in the fake tree before the platform is given the database, so the first
    // read finds it.
    CloudFixture() {
        auth->signInAs("uBench");
        database->tree["prod"]["users"]["uBench"] = bigUserNode();
        MyPlatform::setAuth(auth);
        MyPlatform::setDatabase(database);
        MyPlatform::setPreferences(std::make_shared<MyMemoryPreferences>());
        MyDispatch::setMain(mainQueue);
        MyDispatch::setBackground(backgroundQueue);
        MyServiceHooks::install();
    }
    // The singletons are reset while the platform services are still installed, and only then are
    // the services cleared.
    ~CloudFixture() {
        MyApp::reset();
        MyDataManager::resetInstance();
        MyCoreDataManager::resetInstance();
        MyPlatform::setAuth(nullptr);
        MyPlatform::setDatabase(nullptr);
        MyPlatform::setPreferences(nullptr);
    }
    // Repeats until a pass over both queues runs nothing, since a task on one queue can post to
    // the other.
    void drain() {
        while (mainQueue->drain() + backgroundQueue->drain() > 0) {
        }
    }
    std::shared_ptr<test::MyFakeAuthService> auth = std::make_shared<test::MyFakeAuthService>();
    std::shared_ptr<test::MyFakeRealtimeDatabase> database = std::make_shared<test::MyFakeRealtimeDatabase>();
    std::shared_ptr<MyManualQueue> mainQueue = std::make_shared<MyManualQueue>();
    std::shared_ptr<MyManualQueue> backgroundQueue = std::make_shared<MyManualQueue>();
};

// The sign-in import: the node read, parsed and written into the store. /batched is the real path
// (checkUser commits once), timed up to its completion; the record bases' files it leaves to the
// background queue are timed apart (bases_files_ms). /per_record saves the same user record by
// record, one commit each.
void BM_SignInImport(benchmark::State& state, bool batched) {
    CloudFixture cloud;
    // Read once, outside the loop. Only the per-record path uses it.
    const MyJson node = cloud.database->valueAt("prod/users/uBench");
    double basesFilesSeconds = 0;
    for (auto _ : state) {
        // Switching the root and resetting the three singletons is setup, kept out of the timing.
        state.PauseTiming();
        const auto previousRoot = MyPaths::documentsDirectory().parent_path();
        MyPaths::setRoot(freshDiskFolder(batched ? "batched" : "per-record"));
        MyCoreDataManager::resetInstance();
        MyApp::reset();
        MyDataManager::resetInstance();
        state.ResumeTiming();

        if (batched) {
            bool completed = false;
            bool done = false;
            // completed marks that the callback ran; done also needs a user and no error.
            MyApp::networkManager().userManager().checkUser("uBench", [&](auto user, MyOptionalError error) {
                completed = true;
                done = user && !error;
            });
            // Runs one task at a time, trying the background queue only when the main one is
            // empty. It stops as soon as the callback has run, so background work left after
            // completion is not timed here. It also stops if both queues run dry first, and that
            // case is reported below.
            while (!completed && (cloud.mainQueue->runOne() || cloud.backgroundQueue->runOne())) {
            }
            state.PauseTiming();
            const auto filesStart = std::chrono::steady_clock::now();
            // The leftover background tasks (the record bases' files) run with timing paused.
            // Their wall time is summed apart through steady_clock.
            cloud.drain();
            basesFilesSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - filesStart).count();
            state.ResumeTiming();
            // If the queues emptied before the callback ran, or it reported an error, the run is
            // marked skipped instead of reporting a time for a failed import.
            if (!done) state.SkipWithError("the import did not complete");
        } else {
            // The same parsed user is saved directly, with no queues or callback involved.
            MyUser user;
            user.setFromDictionary(node);
            user.saveOnDB(true);
        }

        state.PauseTiming();
        // The store is dropped before the root is restored, so it does not outlive the folder it
        // was opened in.
        MyCoreDataManager::resetInstance();
        MyPaths::setRoot(previousRoot);
        state.ResumeTiming();
    }
    if (batched)
        state.counters["bases_files_ms"] = 1000 * basesFilesSeconds / static_cast<double>(state.iterations());
}
// Fixed iteration counts keep these runs short: three batched, one per record.
BENCHMARK_CAPTURE(BM_SignInImport, batched, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_SignInImport, per_record, false)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor of the sign-in import: the same rows (profile, therapies, episodes, favourites) inserted
// into a fresh file laid out by the store's own schema (same tables, columns and indexes), in one
// transaction with one prepared statement per table, from values already parsed (before the timing).
struct ParsedRows {
    // Points into the array returned by managedObjectModel(). Its attributes fix the order of
    // values in each row.
    const MyEntityDescription* entity = nullptr;
    std::vector<std::vector<MyAttributeValue>> rows;
};

std::vector<ParsedRows> parsedRowsOf(const MyJson& node) {
    // The profile is wrapped as a one-record map keyed by uBench, so it goes through the same loop
    // as the keyed sections.
    const MyJson profiles = {{"uBench", node.at("profile")}};
    const std::pair<const MyJson*, std::string_view> sections[] = {
        {&profiles, MyUserDetails::kEntityName},
        {&node.at("therapies"), MyTherapies::kEntityName},
        {&node.at("episodes"), MyEpisodes::kEntityName},
        {&node.at("favorites"), MyFavorite::kEntityName}};
    std::vector<ParsedRows> tables;
    for (const auto& [records, name] : sections) {
        ParsedRows table;
        // A linear search by name. The entity must be found, because the attribute loop below
        // dereferences it.
        for (const auto& entity : MyCoreDataManager::managedObjectModel())
            if (entity.name == name) table.entity = &entity;
        for (const auto& [id, record] : records->items()) {
            std::vector<MyAttributeValue> row;
            // Each row holds one value per attribute, in attribute order. insertFloor binds them
            // as parameters 1, 2, … in that same order.
            for (const auto& attribute : table.entity->attributes) {
                const MyJson* value = record.contains(attribute.name) ? &record.at(attribute.name) : nullptr;
                // entityID comes from the map key and userID is fixed, whatever the record holds.
                // An attribute absent from the record becomes a null value.
                if (attribute.name == "entityID")
                    row.emplace_back(id);
                else if (attribute.name == "userID")
                    row.emplace_back(std::string("uBench"));
                else if (!value)
                    row.emplace_back(std::monostate{});
                else if (attribute.kind == MyAttributeKind::Date)
                    row.emplace_back(*MyUtils::getDateFromJson(value->get<std::string>()));
                else if (value->is_number())
                    row.emplace_back(*MyNumber::fromJson(*value));
                else
                    row.emplace_back(value->get<std::string>());
            }
            table.rows.push_back(std::move(row));
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

// A new store file with the store's tables and indexes and its journal mode, not yet holding rows.
void createStoreFile(const std::filesystem::path& file) {
    // The schema is built through the store's own wrapper and migrate, so tables, columns and
    // indexes match the real store.
    MySqliteDatabase db(file, std::chrono::seconds(2));
    // WAL matches the store's journal mode, so the lower bound pays the same commit costs.
    db.execute("PRAGMA journal_mode=WAL");
    MyStoreSchema::migrate(db, MyCoreDataManager::managedObjectModel());
}

void insertFloor(const std::filesystem::path& file, const std::vector<ParsedRows>& tables) {
    sqlite3* db = nullptr;
    // Opened without SQLITE_OPEN_CREATE, so the file must already exist from createStoreFile.
    sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // BEGIN IMMEDIATE takes the write lock up front. The whole import is then one transaction with
    // one commit.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto& table : tables) {
        sqlite3_stmt* statement = nullptr;
        // One statement per table, prepared once and reused for every row.
        sqlite3_prepare_v2(db, MyStoreSchema::insertSql(*table.entity).c_str(), -1, &statement, nullptr);
        for (const auto& row : table.rows) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                const int at = static_cast<int>(i) + 1;
                // SQLITE_STATIC binds without a copy. That holds only because the row strings in
                // tables outlive each step.
                if (const auto* text = std::get_if<std::string>(&row[i]))
                    sqlite3_bind_text64(statement, at, text->data(), text->size(), SQLITE_STATIC,
                                        SQLITE_UTF8);
                else if (const auto* number = std::get_if<MyNumber>(&row[i]))
                    sqlite3_bind_int64(statement, at, number->intValue());
                else if (const auto* date = std::get_if<MyDate>(&row[i]))
                    sqlite3_bind_int64(statement, at, millisecondsOf(*date));
                else
                    sqlite3_bind_null(statement, at);
            }
            // reset lets the statement run again. Every column is bound on each row, so no value
            // carries over from the row before.
            sqlite3_step(statement);
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
}

void BM_SignInImportFloor(benchmark::State& state) {
    // The node is built and parsed once, before the loop, so only the inserts are timed.
    const std::vector<ParsedRows> tables = parsedRowsOf(bigUserNode());
    for (auto _ : state) {
        state.PauseTiming();
        // A new folder each iteration, so every insert goes into an empty file.
        const auto file = freshDiskFolder("floor") / "MSDatabase.sqlite";
        createStoreFile(file);
        state.ResumeTiming();
        insertFloor(file, tables);
    }
}
BENCHMARK(BM_SignInImportFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

// Catalogue load: the shipped files, and a generated catalogue of about 1 MB.
void BM_CatalogueLoad(benchmark::State& state, bool generated) {
    std::uintmax_t bytes = 0;
    if (generated) {
        const auto folder = freshDiskFolder("catalogue") / "catalogue";
        std::filesystem::create_directories(folder);
        const auto shipped = MyDataManager::getDictFromJson(MyResources::text("catalogue", "products.txt"));
        MyJson products = MyJson::object();
        // Each pass copies the whole shipped catalogue with the suffix _copy, so "x" becomes
        // "x_0", "x_1" and so on. It stops once the compact dump reaches 1 MiB; the size is
        // checked only between passes.
        for (int copy = 0; products.dump().size() < 1024 * 1024; ++copy)
            for (auto member = shipped->begin(); member != shipped->end(); ++member) {
                MyJson product = member.value();
                // The productID inside details follows the new key, so copies do not collide.
                product["details"]["productID"] = member.key() + "_" + std::to_string(copy);
                products[member.key() + "_" + std::to_string(copy)] = product;
            }
        // Written indented with dump(2), so the file is larger than the compact size tested above.
        std::ofstream(folder / "products.txt") << products.dump(2);
        std::filesystem::copy_file(*MyResources::path("catalogue", "categories.txt"),
                                   folder / "categories.txt");
        // The root is set to the parent folder, since resource paths are looked up under the
        // "catalogue" folder inside it.
        MyResources::setRoot(folder.parent_path());
    }
    // Measures whichever files the resources now resolve to: the shipped ones or the generated
    // ones.
    for (const char* file : {"products.txt", "categories.txt"})
        bytes += std::filesystem::file_size(*MyResources::path("catalogue", file));
    // A separate MyDataManager, not the shared instance, loaded again on every iteration.
    MyDataManager data;
    for (auto _ : state) {
        data.initFromJson();
        benchmark::DoNotOptimize(data.getAllProducts().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["products"] = static_cast<double>(data.getAllProducts().size());
    // Restores the default resource root, so later benchmarks read the shipped catalogue.
    MyResources::setRoot(std::nullopt);
}
BENCHMARK_CAPTURE(BM_CatalogueLoad, shipped, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CatalogueLoad, generated_1MB, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curavia
