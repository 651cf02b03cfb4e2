#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "MyFakeCloud.h"
#include "core/MyClock.h"
#include "data/MyDataManager.h"
#include "data/MyServiceHooks.h"
#include "platform/MyPlatform.h"
#include "screens/episodes/MyEpisodes_Artrosi_ViewController.h"
#include "store/MyCoreDataManager.h"

namespace curavia {
namespace {

constexpr auto kDay = std::chrono::milliseconds(86'400'000);
// 1 January 2021, 10:00 UTC.
const MyDate kStart = dateFromMilliseconds(1'609'495'200'000);
constexpr long kEpisodes = 1826;  // five years, one a day

// The osteoarthritis diary of a patient with five years of daily episodes: each step to the next
// or previous month lists the month's episodes, rebuilds the chart and reloads the rows.
void BM_EpisodeDiaryReload(benchmark::State& state) {
    auto auth = std::make_shared<test::MyFakeAuthService>();
    MyPlatform::setAuth(auth);
    MyServiceHooks::install();
    MyClock::setFixed(kStart + 900 * kDay);
    MyDataManager::instance().initFromJson();
    {
        MyCoreDataManager::BatchScope batch(MyCoreDataManager::instance());
        for (long i = 0; i < kEpisodes; ++i) {
            const std::string id = "ep_bench_" + std::to_string(i);
            auto episode = MyCoreDataManager::instance().fetchOrCreate<MyEpisodes>(id);
            episode->setEpisodeID(id);
            episode->setUserID(std::string("uDiary"));
            episode->setCategoryID(std::string("ARTROSI"));
            episode->setEpisodeDate(kStart + i * kDay);
            episode->setStatus(std::string("ENABLED"));
            episode->setDetails(R"({"dataEpisodio":"01-01-2021 10:00:00","intensitaDoloreMattino":)" +
                                std::to_string(i % 11) + R"(,"intensitaDoloreGiorno":4,"rigiditaMattino":)" +
                                std::to_string((i * 7) % 11) + R"(,"antinfiammatoriUtilizzati":false})");
        }
        MyCoreDataManager::instance().save();
    }
    auth->signInAs("uDiary");

    MyEpisodes_Artrosi_ViewController screen;
    screen.loadViewIfNeeded();
    screen.reloadData();
    bool forward = true;
    for (auto _ : state) {
        // Back and forth over a year, so every step shows a month full of episodes.
        if (screen.currentMonthToShow() == 12) forward = false;
        if (screen.currentMonthToShow() == 1) forward = true;
        if (forward)
            screen.onClick_graphNext();
        else
            screen.onClick_graphPrev();
        benchmark::DoNotOptimize(screen.episodesToShow().size());
    }
    state.counters["episodes shown"] = static_cast<double>(screen.episodesToShow().size());

    MyPlatform::setAuth(nullptr);
    MyClock::setFixed(std::nullopt);
}
BENCHMARK(BM_EpisodeDiaryReload)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curavia
