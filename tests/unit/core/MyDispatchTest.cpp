/*
 * Checks that the manual queue runs work in order, including work queued while draining, and that
 * the thread queue runs everything queued before it is destroyed.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "core/MyDispatch.h"

namespace curavia {
namespace {

TEST(MyDispatchTest, ManualQueueRunsInOrderIncludingWorkQueuedWhileDraining) {
    MyManualQueue queue;
    std::vector<int> order;
    queue.async([&] {
        order.push_back(1);
        queue.async([&] { order.push_back(3); });
    });
    queue.async([&] { order.push_back(2); });
    EXPECT_EQ(queue.pending(), 2u);
    // pending counts the two queued jobs; drain returns 3 because it also runs the one queued by
    // the first.
    EXPECT_EQ(queue.drain(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MyDispatchTest, ThreadQueueRunsEverythingQueuedBeforeItStops) {
    // Atomic because the jobs run on the queue's thread.
    std::atomic<int> ran{0};
    {
        MyThreadQueue queue;
        for (int i = 0; i < 100; ++i) queue.async([&] { ++ran; });
    }
    // The queue's destruction at the end of the block has run all 100 jobs.
    EXPECT_EQ(ran.load(), 100);
}

}  // namespace
}  // namespace curavia
