#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace curavia {

// A serial queue of work.
class MyQueue {
  public:
    virtual ~MyQueue() = default;
    virtual void async(std::function<void()> work) = 0;
};

// A queue that runs nothing by itself: its owner drains it. Core tests use it for both queues;
// nothing sleeps to wait for work.
class MyManualQueue : public MyQueue {
  public:
    void async(std::function<void()> work) override;
    // Runs queued work, including work queued while draining, until none is left. Answers how many
    // items ran.
    std::size_t drain();
    bool runOne();
    std::size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> work_;
};

// A queue served by one worker thread of its own.
class MyThreadQueue : public MyQueue {
  public:
    MyThreadQueue();
    ~MyThreadQueue() override;
    void async(std::function<void()> work) override;

  private:
    void run();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> work_;
    bool stopping_ = false;
    std::thread worker_;
};

// Work that waits for its time and then runs on the main queue (retries with backoff).
class MyTimer {
  public:
    virtual ~MyTimer() = default;
    virtual void after(std::chrono::milliseconds delay, std::function<void()> work) = 0;
};

// A timer that runs nothing by itself: the test sees the delays asked for and fires the work.
class MyManualTimer : public MyTimer {
  public:
    void after(std::chrono::milliseconds delay, std::function<void()> work) override;
    // The delays of the work waiting, in the order asked.
    std::vector<std::chrono::milliseconds> delays() const;
    // Hands every waiting work to the main queue; answers how many.
    std::size_t fire();

  private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> waiting_;
};

// A timer served by one thread of its own, which hands due work to the main queue.
class MyThreadTimer : public MyTimer {
  public:
    MyThreadTimer();
    ~MyThreadTimer() override;
    void after(std::chrono::milliseconds delay, std::function<void()> work) override;

  private:
    using Clock = std::chrono::steady_clock;
    void run();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<Clock::time_point, std::function<void()>> waiting_;
    bool stopping_ = false;
    std::thread worker_;
};

// The two queues of the app: main (the UI's event loop; in core tests a manual queue) and
// background (where cloud answers are parsed), and the timer of delayed main-queue work.
class MyDispatch {
  public:
    static MyQueue& main();
    static MyQueue& background();
    static MyTimer& timer();
    static void setMain(std::shared_ptr<MyQueue> queue);
    static void setBackground(std::shared_ptr<MyQueue> queue);
    static void setTimer(std::shared_ptr<MyTimer> timer);
};

}  // namespace curavia
