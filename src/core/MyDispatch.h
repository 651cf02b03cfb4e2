#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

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

// The two queues of the app: main (the UI's event loop; in core tests a manual queue) and
// background (where cloud answers are parsed).
class MyDispatch {
  public:
    static MyQueue& main();
    static MyQueue& background();
    static void setMain(std::shared_ptr<MyQueue> queue);
    static void setBackground(std::shared_ptr<MyQueue> queue);
};

}  // namespace curavia
