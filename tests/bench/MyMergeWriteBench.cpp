// A mark on a year-long therapy (4 intakes a day) sent to the dev server over the REST backend:
// as a whole-therapy merge without stamps (one PATCH) and as the app sends it, a merge of the
// device's change with the stamps of its actions (stamping, conditional read, merge by stamp,
// conditional write), side by side. BM_TherapyStamps tells what the stamps add to the node.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "MyCloudDevServer.h"
#include "core/MyDispatch.h"
#include "core/MyHybridClock.h"
#include "platform/embedded/MyEmbeddedCloud.h"
#include "platform/firebase/MyFirebaseBackend.h"
#include "records/MyRecordMerge.h"
#include "records/MyTherapyDiary.h"

namespace curavia {
namespace {

constexpr int kDays = 365;
constexpr int kIntakesADay = 4;

// The dev server on a free port of 127.0.0.1, with an embedded cloud of its own, and a signed-in
// REST backend talking to it. Answers run on queues of their own threads.
struct DevServerSession {
    std::filesystem::path folder;
    std::shared_ptr<MyEmbeddedCloud> cloud;
    std::unique_ptr<MyCloudDevServer> server;
    std::thread serving;
    MyFirebaseBackend backend;
    std::string therapyPath;

    DevServerSession() {
        MyDispatch::setMain(std::make_shared<MyThreadQueue>());
        MyDispatch::setBackground(std::make_shared<MyThreadQueue>());
        std::string pattern = (std::filesystem::temp_directory_path() / "curavia-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        MyEmbeddedCloudSettings settings;
        settings.fastPasswordHashing = true;
        cloud = MyEmbeddedCloud::open(folder, settings);
        server = std::make_unique<MyCloudDevServer>(cloud);
        const auto port = server->bind("127.0.0.1", 0);
        if (!port) std::abort();
        serving = std::thread([this] { server->listen(); });
        MyFirebaseConfig config;
        config.apiKey = "dev-key";
        config.projectId = "demo-curavia";
        config.devServerUrl = "http://127.0.0.1:" + std::to_string(*port);
        MyFirebaseBackendOptions options;
        options.database.probeInterval = std::chrono::milliseconds(0);
        MyOptionalError error;
        backend = *MyFirebaseBackend::make(config, options, error);
        std::promise<std::string> uid;
        backend.auth->signUp("bench@example.com", "secret1",
                             [&](std::optional<MyAuthUser> user, MyOptionalError) {
                                 uid.set_value(user ? user->uid : std::string());
                             });
        therapyPath = "prod/users/" + uid.get_future().get() + "/therapies/th_1";
    }
    ~DevServerSession() {
        backend = {};
        server->stop();
        serving.join();
        server.reset();
        cloud.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

DevServerSession& session() {
    static DevServerSession made;
    return made;
}

MyTherapyDiary yearLongDiary() {
    MyTherapyDiary diary;
    diary.elements.reserve(kDays * kIntakesADay);
    const MyDate start = MyDate(std::chrono::milliseconds(1'609'459'200'000));  // 1 January 2021
    for (int day = 0; day < kDays; ++day)
        for (int index = 0; index < kIntakesADay; ++index) {
            MyTherapyDiaryElement element;
            element.elementID = "th_1_" + std::to_string(day) + "_" + std::to_string(index);
            element.timing = std::to_string(8 + 4 * index) + ":00";
            element.timingDate = start + std::chrono::days(day);
            element.index = MyNumber(static_cast<long long>(index));
            element.status = "DISABLED";
            diary.elements.push_back(std::move(element));
        }
    return diary;
}

MyJson therapyWith(const MyTherapyDiary& diary) {
    return {{"therapyID", "th_1"},         {"productID", "p1"},
            {"diary", diary.toJsonText()}, {"durationDays", kDays},
            {"timesDaily", kIntakesADay},  {"reminderDailyTimings", "08:00,12:00,16:00,20:00"},
            {"status", "ENABLED"},         {"startDate", "01-01-2021 00:00:00"}};
}

// Stamps as a device's clock gives them (its state kept nowhere).
MyHybridClock& benchClock() {
    static MyHybridClock clock{std::filesystem::path()};
    return clock;
}
std::string nextStamp() {
    return benchClock().now().text();
}

// Each iteration marks the next intake, builds the therapy as the engine does, and sends it; with
// stamps, the therapy was created with them (every intake's mark stamped) and each mark stamps its
// change.
template <typename Send>
void markAndSend(benchmark::State& state, bool stamps, Send send) {
    auto& s = session();
    auto diary = yearLongDiary();
    MyJson sent = therapyWith(diary);
    if (stamps) sent = MyRecordMerge::stampChanges(nullptr, sent, true, nextStamp);
    std::promise<void> ready;
    s.backend.database->updateChildValues(s.therapyPath, sent, [&](MyOptionalError) { ready.set_value(); });
    ready.get_future().wait();
    std::size_t next = 0;
    for (auto _ : state) {
        diary.elements[next++ % diary.elements.size()].status = "ENABLED";
        MyJson mine = therapyWith(diary);
        if (!send(s, sent, mine)) state.SkipWithError("the write failed");
        sent = std::move(mine);
    }
    state.counters["intakes"] = kDays * kIntakesADay;
}

bool wholeTherapy(DevServerSession& s, const MyJson&, MyJson& mine) {
    std::promise<bool> done;
    s.backend.database->updateChildValues(s.therapyPath, mine,
                                          [&](MyOptionalError error) { done.set_value(!error); });
    return done.get_future().get();
}

bool mergeOfTheChange(DevServerSession& s, const MyJson& base, MyJson& mine) {
    mine = MyRecordMerge::stampChanges(base, mine, true, nextStamp);
    std::promise<bool> done;
    auto database = s.backend.database;
    database->readVersioned(s.therapyPath, [&](MyJson theirs, std::string version, MyOptionalError error) {
        if (error) return done.set_value(false);
        database->setValueIfVersion(s.therapyPath, MyRecordMerge::mergeTherapy(base, mine, theirs), version,
                                    [&](MyOptionalError error) { done.set_value(!error); });
    });
    return done.get_future().get();
}

void BM_WholeTherapyWrite(benchmark::State& state) {
    markAndSend(state, false, wholeTherapy);
}
BENCHMARK(BM_WholeTherapyWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MergeWrite(benchmark::State& state) {
    markAndSend(state, true, mergeOfTheChange);
}
BENCHMARK(BM_MergeWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The year-long therapy with every intake's mark set by an action of its own (the most stamps it
// can hold): the node's size in JSON with and without its stamps. The loop stamps one mark.
void BM_TherapyStamps(benchmark::State& state) {
    auto diary = yearLongDiary();
    const MyJson plain = therapyWith(diary);
    MyJson stamped = MyRecordMerge::stampChanges(nullptr, plain, true, nextStamp);
    for (auto& element : diary.elements) element.status = "ENABLED";
    stamped = MyRecordMerge::stampChanges(stamped, therapyWith(diary), true, nextStamp);
    std::size_t next = 0;
    for (auto _ : state) {
        auto marked = diary;
        marked.elements[next++ % marked.elements.size()].status = "DISABLED";
        benchmark::DoNotOptimize(MyRecordMerge::stampChanges(stamped, therapyWith(marked), true, nextStamp));
    }
    MyJson unstamped = stamped;
    unstamped.erase(MyRecordMerge::kStampsKey);
    const double plainBytes = static_cast<double>(unstamped.dump().size());
    const double stampedBytes = static_cast<double>(stamped.dump().size());
    state.counters["nodeBytes"] = plainBytes;
    state.counters["stampedBytes"] = stampedBytes;
    state.counters["stampsPercent"] = 100.0 * (stampedBytes - plainBytes) / plainBytes;
}
BENCHMARK(BM_TherapyStamps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curavia
