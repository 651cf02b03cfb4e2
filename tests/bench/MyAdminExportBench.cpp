#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "MyBenchDisk.h"
#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "core/MyDateFormatter.h"
#include "core/MyDispatch.h"
#include "core/MyPaths.h"
#include "data/MyAdminManager.h"
#include "data/MyDataManager.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"

namespace curavia {
namespace {

// Every occurrence of `from` in the text replaced by `to`, in one pass.
std::string replaced(const std::string& text, const std::string& from, const std::string& to) {
    std::string result;
    result.reserve(text.size());
    std::size_t done = 0;
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, done)) {
        result.append(text, done, at - done);
        result += to;
        done = at + from.size();
    }
    result.append(text, done);
    return result;
}

// The store of an association: `users` patients, each with three one-year therapies of one intake a
// day (two thirds taken), twenty episodes and five favourites.
void fillStore(long users) {
    auto& store = MyCoreDataManager::instance();
    const MyDate start = dateFromMilliseconds(1'609'459'200'000);  // 1 January 2021 00:00 UTC
    std::string templateDiary;
    {
        auto therapy = store.fetchOrCreate<MyTherapies>("th_TEMPLATE");
        therapy->setTherapyID("th_TEMPLATE");
        therapy->setStartDate(start);
        therapy->setEndDate(start + std::chrono::days(364));
        therapy->setDurationDays(MyNumber(365));
        therapy->setTimesDaily(MyNumber(1));
        therapy->setReminderDailyTimings("08:00");
        auto diary = MyTherapyManager::instance().createEmptyDiary(*therapy);
        for (std::size_t i = 0; i < diary.elements.size(); ++i)
            if (i % 3) diary.elements[i].status = "ENABLED";
        templateDiary = diary.getJson();
        // Of no user: the export never lists it.
        therapy->setStatus("DISABLED");
    }
    MyCoreDataManager::BatchScope batch(store);
    for (long u = 0; u < users; ++u) {
        const std::string userId = "u" + std::to_string(u);
        auto user = store.fetchOrCreate<MyUserDetails>(userId);
        user->setUserID(userId);
        user->setName("Nome" + std::to_string(u));
        user->setSurname("Cognome" + std::to_string(u % 997));
        user->setEmail(userId + "@example.test");
        user->setPhone("333 " + std::to_string(1'000'000 + u));
        for (int t = 0; t < 3; ++t) {
            const std::string id = "th_" + userId + "_" + std::to_string(t);
            auto therapy = store.fetchOrCreate<MyTherapies>(id);
            therapy->setTherapyID(id);
            therapy->setUserID(userId);
            therapy->setProductID("cartilvena_complex");
            therapy->setStartDate(start);
            therapy->setEndDate(start + std::chrono::days(364));
            therapy->setDurationDays(MyNumber(365));
            therapy->setTimesDaily(MyNumber(1));
            therapy->setReminderDailyTimings("08:00");
            therapy->setStatus("ENABLED");
            therapy->setDiary(replaced(templateDiary, "th_TEMPLATE", id));
        }
        for (int e = 0; e < 20; ++e) {
            const std::string id = "ep_" + userId + "_" + std::to_string(e);
            auto episode = store.fetchOrCreate<MyEpisodes>(id);
            episode->setEpisodeID(id);
            episode->setUserID(userId);
            episode->setCategoryID(e % 2 ? "ARTROSI" : "CISTITE");
            episode->setEpisodeDate(start + std::chrono::days(7 * e));
            episode->setDetails(R"({"intensitaDoloreMattino":3,"antinfiammatoriUtilizzati":false})");
            episode->setStatus("ENABLED");
        }
        for (int f = 0; f < 5; ++f) {
            auto favorite = store.fetchOrCreate<MyFavorite>("fav_" + userId + "_" + std::to_string(f));
            favorite->setUserID(userId);
            favorite->setElementID(f % 2 ? "ARTROSI" : "cartilvena_complex");
            favorite->setElementType(f % 2 ? "ELEMENT_TYPE_CATEGORY" : "ELEMENT_TYPE_PRODUCT");
            favorite->setStatus("ENABLED");
        }
        store.save();
    }
}

// The four export files for the whole store, as the administrator's four taps make them.
void BM_CsvExport(benchmark::State& state) {
    const auto previousRoot = MyPaths::documentsDirectory().parent_path();
    const auto folder = freshBenchDiskFolder("csv-export");
    MyPaths::setRoot(folder);
    MyCoreDataManager::resetInstance();
    MyDataManager::instance().initFromJson();
    fillStore(state.range(0));
    const long formattersBefore = MyDateFormatter::formattersCreated();

    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& path : {MyAdminManager::instance().writeOnFileCsvAllPatientProfiles(),
                                 MyAdminManager::instance().writeOnFileCsvAllPatientTherapies(),
                                 MyAdminManager::instance().writeOnFileCsvAllPatientEpisodes(),
                                 MyAdminManager::instance().writeOnFileCsvAllPatientFavorites()})
            bytes += std::filesystem::file_size(path);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    // The date formatters the export made: a fixed few, whatever the number of rows.
    state.counters["formatters_made"] =
        static_cast<double>(MyDateFormatter::formattersCreated() - formattersBefore);

    // The administrator's session ends as in the app, by a logout, before anything else runs: what
    // the files read (every patient's data) is let go of then, not left in the heap for the next.
    MyApp::loginManager().logout(nullptr);
    MyCoreDataManager::resetInstance();
    MyApp::reset();
    MyDataManager::resetInstance();
    MyPaths::setRoot(previousRoot);
    std::filesystem::remove_all(folder);
}
// 500 users always; the association of 5,000 (about 1 GB of store to fill first) when
// CURAVIA_BENCH_HEAVY is set.
BENCHMARK(BM_CsvExport)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);
const bool heavyRegistered =
    std::getenv("CURAVIA_BENCH_HEAVY") && benchmark::RegisterBenchmark("BM_CsvExport", BM_CsvExport)
                                              ->Arg(5000)
                                              ->Unit(benchmark::kMillisecond)
                                              ->Iterations(1);

}  // namespace
}  // namespace curavia
