#include "core/MyDispatch.h"

namespace curavia {

void MyManualQueue::async(std::function<void()> work) {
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

MyThreadQueue::MyThreadQueue() : worker_([this] { run(); }) {}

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
}  // namespace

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
