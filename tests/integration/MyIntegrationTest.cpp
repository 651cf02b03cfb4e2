/*
 * Routes the dispatch's main and background queues into one shared deque that the test thread
 * drains while it waits, so that queued callbacks run only inside `runUntil`. `Queue::async`
 * appends under the owner's mutex and wakes the waiter. `runUntil` then alternates between
 * checking `done` and running one item until the deadline. `SetUp` installs the queues, and
 * `TearDown` drains what is left before restoring `mainQueue` and `backgroundQueue`.
 */
#include "MyIntegrationTest.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>

namespace curavia::test {

void MyWaitableQueues::Queue::async(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(owner_.mutex_);
        owner_.work_.push_back(std::move(work));
    }
    owner_.arrived_.notify_all();
}

MyWaitableQueues::MyWaitableQueues()
    : main(std::make_shared<Queue>(*this)), background(std::make_shared<Queue>(*this)) {}

bool MyWaitableQueues::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // `done` is checked before each item, so no work runs once it already holds.
        if (done()) return true;
        std::function<void()> next;
        {
            std::unique_lock lock(mutex_);
            // Returns false only when the deadline passes with nothing queued; `done` is then
            // checked one last time.
            if (!arrived_.wait_until(lock, deadline, [this] { return !work_.empty(); })) break;
            next = std::move(work_.front());
            work_.pop_front();
        }
        // The item runs outside the lock so that it can queue more work without deadlocking.
        next();
    }
    return done();
}

void IntegrationTest::SetUp() {
    CuraviaTest::SetUp();
    MyDispatch::setMain(queues.main);
    MyDispatch::setBackground(queues.background);
}

void IntegrationTest::TearDown() {
    // Answers still under way land in the waitable queues, which outlive this call.
    queues.runUntil([] { return false; }, std::chrono::milliseconds(0));
    MyDispatch::setMain(mainQueue);
    MyDispatch::setBackground(backgroundQueue);
    CuraviaTest::TearDown();
}

bool IntegrationTest::waitFor(const std::function<bool()>& done) {
    return queues.runUntil(done, std::chrono::seconds(20));
}

std::optional<std::string> IntegrationTest::fixtureValue(const char* variable, const std::string& key) {
    const char* file = std::getenv(variable);
    if (!file) return std::nullopt;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return std::nullopt;
}

std::string IntegrationTest::uniqueEmail(const std::string& prefix) {
    static std::atomic<int> counter{0};
    // The pid separates parallel test processes, and the counter separates calls within one
    // process.
    return prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + "@example.org";
}

}  // namespace curavia::test
