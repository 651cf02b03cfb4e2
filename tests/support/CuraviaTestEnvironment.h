#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/MyDate.h"
#include "core/MyDispatch.h"

namespace curavia::test {

// An instant given as wall-clock time in Europe/Rome, the reference zone of the tests.
MyDate romeTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// An instant given in UTC.
MyDate utcTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Base fixture: the clock fixed at 12 March 2021 09:00 Rome time, Europe/Rome and it_IT,
// manual main and background queues, and the log captured instead of printed.
class CuraviaTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs both queues until neither has work.
    void drainQueues();
    // True when some captured log line contains the text.
    bool logged(const std::string& text) const;
    std::vector<std::string> logLines() const;
    void clearLog();

    std::shared_ptr<MyManualQueue> mainQueue;
    std::shared_ptr<MyManualQueue> backgroundQueue;

  private:
    struct Log {
        mutable std::mutex mutex;
        std::vector<std::string> lines;
    };
    std::shared_ptr<Log> log_ = std::make_shared<Log>();
};

}  // namespace curavia::test
