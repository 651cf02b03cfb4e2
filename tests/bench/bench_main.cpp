#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/MyDevice.h"
#include "core/MyLog.h"
#include "core/MyPaths.h"

// The reference device of the tests (Rome, Italian), a silent log and a temporary app folder, so
// the benchmarks measure the work and not the terminal or the user's own data.
int main(int argc, char** argv) {
    setenv("TZ", "Europe/Rome", 1);
    setenv("LANG", "it_IT.UTF-8", 1);
    curavia::MyDevice::setTimeZoneId("Europe/Rome");
    curavia::MyDevice::setLocaleId("it_IT");
    curavia::MyLog::markMainThread();
    curavia::MyLog::setSink([](std::string_view) {});
    const auto root =
        std::filesystem::temp_directory_path() / ("curavia-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    curavia::MyPaths::setRoot(root);

    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();

    std::error_code error;
    std::filesystem::remove_all(root, error);
    return 0;
}
