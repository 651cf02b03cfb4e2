#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "MyFakeCloud.h"
#include "core/MyClock.h"
#include "data/MyDataManager.h"
#include "platform/MyPlatform.h"
#include "screens/therapy/MyTherapiesViewController.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"

namespace curavia {
namespace {

constexpr auto kDay = std::chrono::milliseconds(86'400'000);
// 1 January 2021, 00:00 UTC.
const MyDate kYearStart = dateFromMilliseconds(1'609'459'200'000);

// The therapies tab with 50 (or 200) live therapies of a year each, twice a day, half way through,
// every other intake taken: reloadData shows the card and the summary figures of each.
void BM_TherapiesListReload(benchmark::State& state) {
    auto auth = std::make_shared<test::MyFakeAuthService>();
    MyPlatform::setAuth(auth);
    MyClock::setFixed(kYearStart + 182 * kDay);
    MyDataManager::instance().initFromJson();

    auto& engine = MyTherapyManager::instance();
    const long therapies = state.range(0);
    for (long i = 0; i < therapies; ++i) {
        const std::string id = "th_list_" + std::to_string(i);
        auto therapy = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>(id);
        therapy->setTherapyID(id);
        therapy->setUserID(std::string("uList"));
        therapy->setProductID(MyDataManager::instance().getAllProducts().front().details.productID);
        therapy->setStartDate(kYearStart + i * kDay / 10);
        therapy->setEndDate(kYearStart + 365 * kDay + i * kDay / 10);
        therapy->setDurationDays(MyNumber(365));
        therapy->setTimesDaily(MyNumber(2));
        therapy->setReminderDailyTimings(std::string("08:00,20:00"));
        therapy->setReminderDailyEnabled(std::string("DISABLED"));
        therapy->setStatus(std::string("ENABLED"));
        MyTherapyDiary diary = engine.updateCreateDiary(*therapy);
        for (std::size_t e = 0; e < diary.elements.size(); e += 2) diary.elements[e].status = "ENABLED";
        engine.saveTherapy(*therapy, diary);
    }

    // Signed in only now: the therapies above were made without a cloud write each, which would
    // rewrite the growing outbox for every one of them.
    auth->signInAs("uList");
    MyTherapiesViewController screen;
    screen.loadViewIfNeeded();
    // The first reload after launch reads every diary; the timing is of the reloads after it.
    screen.reloadData();
    for (auto _ : state) {
        screen.reloadData();
        benchmark::DoNotOptimize(screen.result02_value->text());
    }
    state.counters["therapies"] = static_cast<double>(screen.toShow().size());

    for (const auto& therapy : MyDataManager::instance().allTherapies())
        therapy->setStatus(std::string("DISABLED"));
    MyCoreDataManager::instance().save();
    MyPlatform::setAuth(nullptr);
    MyClock::setFixed(std::nullopt);
}
BENCHMARK(BM_TherapiesListReload)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curavia
