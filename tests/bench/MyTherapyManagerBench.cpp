#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "MyFakeCloud.h"
#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "data/MyServiceHooks.h"
#include "platform/MyLocalNotificationScheduler.h"
#include "platform/MyPlatform.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"

namespace curavia {
namespace {

constexpr auto kDay = std::chrono::milliseconds(86'400'000);

// 1 March 2021, 00:00 UTC.
const MyDate kStart = dateFromMilliseconds(1'614'556'800'000);

// A scheduler that only counts, so the engine's work is measured and not a fake's bookkeeping.
class CountingScheduler : public MyLocalNotificationScheduler {
  public:
    void requestAuthorization(std::function<void(bool, MyOptionalError)> completion) override {
        if (completion) completion(true, std::nullopt);
    }
    void add(const MyNotificationRequest&, std::function<void(MyOptionalError)> completion) override {
        ++added;
        if (completion) completion(std::nullopt);
    }
    void setNotificationCategories(const std::vector<MyNotificationCategory>&) override {}
    void setResponseHandler(ResponseHandler) override {}
    void removePendingRequests(const std::vector<std::string>&) override {}
    void removeDeliveredNotifications(const std::vector<std::string>&) override {}
    void removeAllPendingRequests() override {}
    void removeAllDeliveredNotifications() override {}
    std::vector<MyNotificationRequest> pendingRequests() const override { return {}; }

    long added = 0;
};

std::shared_ptr<MyTherapies> makeTherapy(const std::string& userID, const std::string& id, long durationDays,
                                         long timesDaily, const std::string& timings) {
    auto therapy = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>(id);
    therapy->setTherapyID(id);
    therapy->setUserID(userID);
    therapy->setProductID("p1");
    therapy->setStartDate(kStart);
    therapy->setEndDate(kStart + durationDays * kDay);
    therapy->setDurationDays(MyNumber(durationDays));
    therapy->setTimesDaily(MyNumber(timesDaily));
    therapy->setReminderDailyTimings(timings);
    therapy->setReminderDailyEnabled("ENABLED");
    therapy->setReminderDailyText("Promemoria");
    therapy->setReminderEmptyEnabled("DISABLED");
    therapy->setStatus("ENABLED");
    MyCoreDataManager::instance().save();
    return therapy;
}

// updateCreateDiary on a therapy of four intakes a day holding state.range(0) intakes, every other
// one marked taken. Nobody is signed in, so the cloud write stops at once: what is measured is the
// old marks read, the new diary, its text and the store save.
void BM_DiaryRebuild(benchmark::State& state) {
    MyPlatform::setAuth(nullptr);
    MyClock::setFixed(kStart + kDay / 2);
    const long intakes = state.range(0);
    // A creator-saved therapy of D days holds D + 1 diary days.
    auto therapy = makeTherapy("uRebuild", "th_rebuild_" + std::to_string(intakes), intakes / 4 - 1, 4,
                               "08:00,12:00,16:00,20:00");
    auto& engine = MyTherapyManager::instance();
    MyTherapyDiary diary = engine.updateCreateDiary(*therapy);
    for (std::size_t i = 0; i < diary.elements.size(); i += 2) diary.elements[i].status = "ENABLED";
    engine.saveTherapy(*therapy, diary);

    const long formatters = MyDateFormatter::formattersCreated();
    for (auto _ : state) benchmark::DoNotOptimize(engine.updateCreateDiary(*therapy));

    state.counters["formatters_created"] =
        static_cast<double>(MyDateFormatter::formattersCreated() - formatters);
    // Every formatter the process has made so far: one per pattern, however many runs.
    state.counters["formatters_in_process"] = static_cast<double>(MyDateFormatter::formattersCreated());
    MyClock::setFixed(kStart + intakes * kDay);  // every intake up to today
    state.counters["intakes"] = static_cast<double>(engine.getTherapyDiary(*therapy).elements.size());
    state.counters["taken"] = static_cast<double>(engine.totalTimesTakenUpToToday(*therapy));
    MyClock::setFixed(std::nullopt);
}
BENCHMARK(BM_DiaryRebuild)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

// createAllReminders for a signed-in user with 20 live therapies of 90 days at three times a day,
// all of it still ahead: 5,400 reminders a run.
void BM_CreateAllReminders(benchmark::State& state) {
    auto auth = std::make_shared<test::MyFakeAuthService>();
    auth->signInAs("uBench");
    MyPlatform::setAuth(auth);
    auto scheduler = std::make_shared<CountingScheduler>();
    MyPlatform::setLocalNotifications(scheduler);
    // The engine lists the live therapies through its hook, as in the app.
    MyServiceHooks::install();
    MyClock::setFixed(kStart - kDay);
    for (int i = 0; i < 20; ++i)
        makeTherapy("uBench", "th_remind_" + std::to_string(i), 90, 3, "08:00,14:00,20:00");
    auto& engine = MyTherapyManager::instance();

    const long formatters = MyDateFormatter::formattersCreated();
    for (auto _ : state) engine.createAllReminders();

    const double runs = static_cast<double>(state.iterations());
    state.counters["reminders_per_run"] = static_cast<double>(scheduler->added) / runs;
    state.counters["formatters_created"] =
        static_cast<double>(MyDateFormatter::formattersCreated() - formatters);
    // Every formatter the process has made so far: one per pattern, however many runs.
    state.counters["formatters_in_process"] = static_cast<double>(MyDateFormatter::formattersCreated());
    MyPlatform::setLocalNotifications(nullptr);
    MyPlatform::setAuth(nullptr);
    MyClock::setFixed(std::nullopt);
}
BENCHMARK(BM_CreateAllReminders)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curavia
