#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/MyJson.h"
#include "platform/embedded/MyEmbeddedCloud.h"

namespace curavia {
namespace {

constexpr int kFieldsPerRecord = 100;  // 6,000 records: 600,000 leaves

// A user's node of 100 leaves a record (texts, integers, reals and booleans) in an embedded cloud of
// its own.
struct LargeNode {
    std::filesystem::path folder;
    std::shared_ptr<MyEmbeddedCloud> cloud;
    std::string idToken;
    std::string path;
    std::string text;  // the node as JSON text, as a read answers it

    explicit LargeNode(int recordCount) {
        std::string pattern = (std::filesystem::temp_directory_path() / "curavia-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        MyEmbeddedCloudSettings settings;
        settings.fastPasswordHashing = true;
        cloud = MyEmbeddedCloud::open(folder, settings);
        const auto session = *cloud->signUp("bench@example.com", "secret1").value;
        idToken = session.idToken;
        path = "prod/users/" + session.user.uid + "/records";
        MyJson node = MyJson::object();
        auto& records = static_cast<MyJson::object_t::Container&>(node.get_ref<MyJson::object_t&>());
        for (int r = 0; r < recordCount; ++r) {
            MyJson record = MyJson::object();
            auto& fields = static_cast<MyJson::object_t::Container&>(record.get_ref<MyJson::object_t&>());
            for (int f = 0; f < kFieldsPerRecord; ++f) {
                const std::string key = "field" + std::to_string(f);
                switch (f % 4) {
                    case 0:
                        fields.emplace_back(key, "value " + std::to_string(r * f));
                        break;
                    case 1:
                        fields.emplace_back(key, r * f);
                        break;
                    case 2:
                        fields.emplace_back(key, r * 0.5 + f);
                        break;
                    default:
                        fields.emplace_back(key, (r + f) % 2 == 0);
                }
            }
            records.emplace_back("r" + std::to_string(100000 + r), std::move(record));
        }
        if (cloud->set(idToken, path, node)) std::abort();
        text = cloud->read(idToken, path).value->dump();
    }
    ~LargeNode() {
        cloud.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// One node of each size for the whole run, so reads and writes of a size share it.
LargeNode& largeNode(int records) {
    static std::map<int, std::unique_ptr<LargeNode>> nodes;
    auto& node = nodes[records];
    if (!node) node = std::make_unique<LargeNode>(records);
    return *node;
}

// Two sizes, the second twice the first, so that time linear in the size shows as twice the time;
// the read of the larger node is set against the JSON library's parse of its text.
void BM_EmbeddedReadLargeNode(benchmark::State& state) {
    auto& node = largeNode(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto value = node.cloud->read(node.idToken, node.path);
        benchmark::DoNotOptimize(value);
    }
    state.counters["leaves"] = static_cast<double>(state.range(0) * kFieldsPerRecord);
}
BENCHMARK(BM_EmbeddedReadLargeNode)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the JSON library parsing the same node's text.
void BM_EmbeddedParseLargeNodeText(benchmark::State& state) {
    const auto& text = largeNode(static_cast<int>(state.range(0))).text;
    for (auto _ : state) {
        auto value = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_EmbeddedParseLargeNodeText)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A write replacing the whole node with itself: every leaf removed and inserted again.
void BM_EmbeddedWriteLargeNode(benchmark::State& state) {
    auto& node = largeNode(static_cast<int>(state.range(0)));
    const MyJson value = parseJsonOrDiscarded(node.text);
    for (auto _ : state)
        if (node.cloud->set(node.idToken, node.path, value)) state.SkipWithError("write refused");
    state.counters["leaves"] = static_cast<double>(state.range(0) * kFieldsPerRecord);
}
BENCHMARK(BM_EmbeddedWriteLargeNode)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace curavia
