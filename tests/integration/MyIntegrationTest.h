#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "CuraviaTestEnvironment.h"
#include "core/MyDispatch.h"

namespace curavia::test {

// Main and background queues whose work the test runs on its own thread while it waits for an
// answer from a real server; the wait wakes when work arrives, never by polling.
class MyWaitableQueues {
  public:
    class Queue : public MyQueue {
      public:
        explicit Queue(MyWaitableQueues& owner) : owner_(owner) {}
        void async(std::function<void()> work) override;

      private:
        MyWaitableQueues& owner_;
    };

    MyWaitableQueues();

    // Runs queued work until `done` holds; false when `timeout` passed first.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

    std::shared_ptr<Queue> main;
    std::shared_ptr<Queue> background;

  private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::function<void()>> work_;
};

// Base of the tests against servers on this machine: the fixed clock and locale of the unit tests,
// queues that can be waited on, and the state file that a CTest fixture wrote.
class IntegrationTest : public CuraviaTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Waits (at most 20 s) until `done` holds.
    bool waitFor(const std::function<bool()>& done);

    // The `key=value` line of the fixture's state file named by the environment variable.
    static std::optional<std::string> fixtureValue(const char* variable, const std::string& key);
    // A name no other test of this run uses: "<prefix>-<pid>-<counter>@example.org".
    static std::string uniqueEmail(const std::string& prefix);

    MyWaitableQueues queues;
};

}  // namespace curavia::test
