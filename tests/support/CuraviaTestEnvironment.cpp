#include "CuraviaTestEnvironment.h"

#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyDevice.h"
#include "core/MyLog.h"

namespace curavia::test {

// A date-time given in the named zone becomes one instant; the same wall-clock time in Rome and in
// UTC gives two different instants.
MyDate romeTime(int year, int month, int day, int hour, int minute, int second) {
    return MyDateFormatter::date({year, month, day, hour, minute, second, 0}, "Europe/Rome");
}

MyDate utcTime(int year, int month, int day, int hour, int minute, int second) {
    return MyDateFormatter::date({year, month, day, hour, minute, second, 0}, "UTC");
}

void CuraviaTest::SetUp() {
    MyDevice::setTimeZoneId("Europe/Rome");
    MyDevice::setLocaleId("it_IT");
    MyClock::setFixed(romeTime(2021, 3, 12, 9, 0, 0));
    mainQueue = std::make_shared<MyManualQueue>();
    backgroundQueue = std::make_shared<MyManualQueue>();
    MyDispatch::setMain(mainQueue);
    MyDispatch::setBackground(backgroundQueue);
    auto log = log_;
    // The sink keeps its own copy of the shared Log, not this fixture; the mutex orders its writes
    // with logged, logLines and clearLog.
    MyLog::setSink([log](std::string_view line) {
        std::lock_guard lock(log->mutex);
        log->lines.emplace_back(line);
    });
}

void CuraviaTest::TearDown() {
    drainQueues();
    // An empty sink replaces the capturing one, so lines logged after the test are dropped rather
    // than written into its Log.
    MyLog::setSink([](std::string_view) {});
    MyClock::setFixed(std::nullopt);
}

void CuraviaTest::drainQueues() {
    // A drained item can post to the other queue, so the loop stops only after a pass in which
    // neither queue ran anything.
    while (mainQueue->drain() + backgroundQueue->drain() > 0) {
    }
}

bool CuraviaTest::logged(const std::string& text) const {
    std::lock_guard lock(log_->mutex);
    for (const auto& line : log_->lines)
        if (line.find(text) != std::string::npos) return true;
    // The search matches substrings: logged("sync") is true for a line "sync failed".
    return false;
}

std::vector<std::string> CuraviaTest::logLines() const {
    std::lock_guard lock(log_->mutex);
    return log_->lines;
}

void CuraviaTest::clearLog() {
    std::lock_guard lock(log_->mutex);
    log_->lines.clear();
}

}  // namespace curavia::test
