/*
 * Serial work queues and delay timers, kept in process-wide slots that MyDispatch hands out and
 * tests replace. The manual queue and timer only store work until their owner drains or fires
 * them; the thread versions each run one worker that sleeps on a condition variable. Both timers
 * post due work to whatever main queue is installed at that moment. Each slot gets its default on
 * first use: a manual main queue, a threaded background queue and a threaded timer.
 */
#include "core/MyDispatch.h"

namespace curavia {

void MyManualQueue::async(std::function<void()> work) {
    // Empty functions are dropped here, so runOne never calls an empty one.
    if (!work) return;
    std::lock_guard lock(mutex_);
    work_.push_back(std::move(work));
}

bool MyManualQueue::runOne() {
    std::function<void()> next;
    {
        std::lock_guard lock(mutex_);
        if (work_.empty()) return false;
        next = std::move(work_.front());
        work_.pop_front();
    }
    // The work runs outside the lock, so it may queue more work on this same queue without
    // deadlocking.
    next();
    return true;
}

std::size_t MyManualQueue::drain() {
    std::size_t ran = 0;
    while (runOne()) ++ran;
    return ran;
}

std::size_t MyManualQueue::pending() const {
    std::lock_guard lock(mutex_);
    return work_.size();
}

// The thread starts in the initializer; worker_ is the last member, so the mutex, deque and flag
// exist before run() touches them.
MyThreadQueue::MyThreadQueue() : worker_([this] { run(); }) {}

// Work queued before destruction still runs: run() returns only once stopping is set and the deque
// is empty, and join waits for that.
MyThreadQueue::~MyThreadQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void MyThreadQueue::async(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void MyThreadQueue::run() {
    for (;;) {
        std::function<void()> next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
            if (work_.empty()) return;  // stopping, and everything queued has run
            next = std::move(work_.front());
            work_.pop_front();
        }
        next();
    }
}

void MyManualTimer::after(std::chrono::milliseconds delay, std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    waiting_.emplace_back(delay, std::move(work));
}

std::vector<std::chrono::milliseconds> MyManualTimer::delays() const {
    std::lock_guard lock(mutex_);
    std::vector<std::chrono::milliseconds> result;
    for (const auto& [delay, work] : waiting_) result.push_back(delay);
    return result;
}

std::size_t MyManualTimer::fire() {
    decltype(waiting_) due;
    {
        std::lock_guard lock(mutex_);
        // The whole list is taken at once; work asked for after the swap waits for the next
        // fire().
        due.swap(waiting_);
    }
    for (auto& [delay, work] : due) MyDispatch::main().async(std::move(work));
    return due.size();
}

MyThreadTimer::MyThreadTimer() : worker_([this] { run(); }) {}

MyThreadTimer::~MyThreadTimer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void MyThreadTimer::after(std::chrono::milliseconds delay, std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(mutex_);
        // The map is keyed by due time, so begin() is always the earliest, and equal times keep
        // the order they were asked in.
        waiting_.emplace(Clock::now() + delay, std::move(work));
    }
    wake_.notify_one();
}

void MyThreadTimer::run() {
    std::unique_lock lock(mutex_);
    // Once stopping_ is set the loop ends; work not yet due is destroyed with the map and never
    // runs.
    while (!stopping_) {
        if (waiting_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto first = waiting_.begin();
        if (first->first > Clock::now()) {
            // Wakes at the due time, on a new after() or on stop; the loop then re-reads begin(),
            // which may now be an earlier entry.
            wake_.wait_until(lock, first->first);
            continue;
        }
        auto work = std::move(first->second);
        waiting_.erase(first);
        // The timer lock is released while the work is posted, so after() from other threads is
        // not held up meanwhile.
        lock.unlock();
        // The queue is looked up when the work is due, so it is the one installed then.
        MyDispatch::main().async(std::move(work));
        lock.lock();
    }
}

namespace {
std::mutex queuesMutex;
std::shared_ptr<MyQueue>& mainSlot() {
    static std::shared_ptr<MyQueue> queue = std::make_shared<MyManualQueue>();
    return queue;
}
std::shared_ptr<MyQueue>& backgroundSlot() {
    static std::shared_ptr<MyQueue> queue = std::make_shared<MyThreadQueue>();
    return queue;
}
std::shared_ptr<MyTimer>& timerSlot() {
    static std::shared_ptr<MyTimer> timer = std::make_shared<MyThreadTimer>();
    return timer;
}
}  // namespace

MyTimer& MyDispatch::timer() {
    std::lock_guard lock(queuesMutex);
    return *timerSlot();
}

void MyDispatch::setTimer(std::shared_ptr<MyTimer> timer) {
    {
        std::lock_guard lock(queuesMutex);
        timerSlot().swap(timer);
    }
    // The old timer ends here, outside the lock: its thread may be handing work to main().
    timer.reset();
}

MyQueue& MyDispatch::main() {
    std::lock_guard lock(queuesMutex);
    return *mainSlot();
}

MyQueue& MyDispatch::background() {
    std::lock_guard lock(queuesMutex);
    return *backgroundSlot();
}

void MyDispatch::setMain(std::shared_ptr<MyQueue> queue) {
    std::lock_guard lock(queuesMutex);
    mainSlot() = std::move(queue);
}

void MyDispatch::setBackground(std::shared_ptr<MyQueue> queue) {
    std::lock_guard lock(queuesMutex);
    backgroundSlot() = std::move(queue);
}

}  // namespace curavia
