/*
 * Times the doctor's report over the last three months: gathering it from the store and rendering
 * it to PDF. Setup runs offscreen with a fake signed-in patient and the clock fixed on the last
 * seeded day. It fills the store in one batch with 5 therapies of 4 intakes a day and two episodes
 * a day for 92 days. Each iteration gathers and renders again and records the PDF size and the
 * episode count.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "MyBenchGui.h"
#include "MyFakeCloud.h"
#include "core/MyClock.h"
#include "data/MyDataManager.h"
#include "data/MyPatientData.h"
#include "data/MyServiceHooks.h"
#include "platform/MyPlatform.h"
#include "screens/patient/MyDoctorReportPdf.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"

namespace curavia {
namespace {

// One day in milliseconds, used to step dates forward from kStart.
constexpr auto kDay = std::chrono::milliseconds(86'400'000);
// 1 January 2021, 00:00 UTC.
const MyDate kStart = dateFromMilliseconds(1'609'459'200'000);
// 92 days roughly covers the three months the report asks for.
constexpr long kDays = 92;

// The report for the doctor of the last 3 months for a patient with 5 therapies of 4 intakes a day
// over those months (three intakes of four taken) and daily episodes of two pathologies: the
// store's reading and the PDF's drawing, as the screen's "Open the report" does them.
void BM_DoctorReport(benchmark::State& state) {
    bench::ensureGuiApplication();
    auto auth = std::make_shared<test::MyFakeAuthService>();
    MyPlatform::setAuth(auth);
    MyServiceHooks::install();
    // Now is 11:00 on the last seeded day (kStart + 91 days + 11 h), so that day's 09:00 episodes
    // fall inside the period.
    MyClock::setFixed(kStart + (kDays - 1) * kDay + std::chrono::hours(11));
    // The catalogue is loaded before products are read below.
    MyDataManager::instance().initFromJson();
    auth->signInAs("uReport");
    auto& store = MyCoreDataManager::instance();
    const auto& products = MyDataManager::instance().getAllProducts();
    {
        MyCoreDataManager::BatchScope batch(store);
        for (int t = 0; t < 5; ++t) {
            const std::string id = "th_bench_" + std::to_string(t);
            auto therapy = store.fetchOrCreate<MyTherapies>(id);
            therapy->setTherapyID(id);
            therapy->setUserID(std::string("uReport"));
            // Products are assigned in turn by t % count. The placeholder "p" is used only if the
            // catalogue is empty.
            therapy->setProductID(
                products.empty() ? std::optional<std::string>("p")
                                 : products[static_cast<std::size_t>(t) % products.size()].details.productID);
            therapy->setStartDate(kStart);
            // The end date is 30 days past the seeded period, so the therapies are still running
            // at the fixed now.
            therapy->setEndDate(kStart + (kDays + 30) * kDay);
            therapy->setDurationDays(MyNumber(kDays + 30));
            therapy->setTimesDaily(MyNumber(4));
            therapy->setReminderDailyTimings(std::string("08:00,12:00,16:00,20:00"));
            therapy->setReminderDailyEnabled(std::string("DISABLED"));
            therapy->setReminderEmptyEnabled(std::string("DISABLED"));
            therapy->setStatus(std::string("ENABLED"));
            auto diary = MyTherapyManager::instance().createEmptyDiary(*therapy);
            for (std::size_t i = 0; i < diary.elements.size(); ++i)
                if (i % 4 != 3) diary.elements[i].status = std::string("ENABLED");
            therapy->setDiary(diary.toJsonText());
        }
        for (long day = 0; day < kDays; ++day) {
            for (const char* category : {"ARTROSI", "CISTITE"}) {
                const std::string id = std::string("ep_") + category + "_" + std::to_string(day);
                auto episode = store.fetchOrCreate<MyEpisodes>(id);
                episode->setEpisodeID(id);
                episode->setUserID(std::string("uReport"));
                episode->setCategoryID(std::string(category));
                episode->setEpisodeDate(kStart + day * kDay + std::chrono::hours(9));
                episode->setStatus(std::string("ENABLED"));
                // Each score is kept in 0 to 10 by % 11 and varies with the day. For day 5:
                // morning pain 5, morning stiffness 35 % 11 = 2, burning 15 % 11 = 4.
                episode->setDetails(R"({"intensitaDoloreMattino":)" + std::to_string(day % 11) +
                                    R"(,"intensitaDoloreGiorno":4,"rigiditaMattino":)" +
                                    std::to_string((day * 7) % 11) + R"(,"bruciore":)" +
                                    std::to_string((day * 3) % 11) + "}");
            }
        }
        // A single save inside the batch scope writes every record at once.
        store.save();
    }

    std::size_t bytes = 0;
    std::size_t episodes = 0;
    for (auto _ : state) {
        const auto report = MyDoctorReport::gather(MyReportPeriod::lastMonths(3));
        const std::string pdf = MyDoctorReportPdf::render(report);
        bytes = pdf.size();
        episodes = 0;
        // The episodes are summed over every pathology in the report, so the count shows how many
        // of the 184 seeded fell in the period.
        for (const auto& pathology : report.pathologies) episodes += pathology.episodes.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["PDF bytes"] = static_cast<double>(bytes);
    state.counters["episodes"] = static_cast<double>(episodes);

    // The fake auth is cleared and the real clock restored, so later benchmarks do not see this
    // patient or this time.
    MyPlatform::setAuth(nullptr);
    MyClock::setFixed(std::nullopt);
}
BENCHMARK(BM_DoctorReport)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace curavia
