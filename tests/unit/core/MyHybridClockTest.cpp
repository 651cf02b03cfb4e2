/*
 * Tests MyStamp's text form and ordering, then MyHybridClock's stamps. The clock keeps its state
 * in a file inside a per-process temporary folder, so a clock built again from that file continues
 * after its last stamp. Stamps stay increasing when the device clock goes back, move past stamps
 * received from elsewhere, and carry a device id that differs per folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CuraviaTestEnvironment.h"
#include "core/MyClock.h"
#include "core/MyHybridClock.h"

namespace curavia {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class MyHybridClockTest : public test::CuraviaTest {
  protected:
    void SetUp() override {
        CuraviaTest::SetUp();
        // Named by process id and emptied first, so no earlier run's state file is read.
        folder = fs::temp_directory_path() / ("curavia-clock-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        CuraviaTest::TearDown();
    }
    fs::path file() const { return folder / MyHybridClock::kFileName; }

    fs::path folder;
};

TEST_F(MyHybridClockTest, StampsTextsRoundTripAndOrderByTimeThenCounterThenDevice) {
    // Fields are milliseconds, counter and device.
    const MyStamp stamp{1'615'536'000'123, 5, "k3j9x2ab"};
    EXPECT_EQ(MyStamp::parse(stamp.text()), stamp);
    struct Case {
        MyStamp older;
        MyStamp newer;
    };
    const Case cases[] = {
        {{1000, 9, "zz"}, {1001, 0, "aa"}},  // time first
        {{1000, 1, "zz"}, {1000, 2, "aa"}},  // then the counter
        {{1000, 1, "aa"}, {1000, 1, "ab"}},  // then the device
        {{}, {0, 0, "aa"}},                  // no stamp is the oldest
    };
    for (const auto& c : cases) {
        EXPECT_LT(MyStamp::compare(c.older.text(), c.newer.text()), 0)
            << c.older.text() << " " << c.newer.text();
        EXPECT_GT(MyStamp::compare(c.newer.text(), c.older.text()), 0);
    }
    // Base 36 orders numerically, not as text: "z" (35) is older than "10" (36).
    EXPECT_LT(MyStamp::compare("z.0.a", "10.0.a"), 0);
    // Each malformed text parses to an empty stamp.
    for (const char* bad : {"", "x", "1.2", "1..a", "1.2.", "A.0.a", "1.-2.a"})
        EXPECT_TRUE(MyStamp::parse(bad).empty()) << bad;
}

TEST_F(MyHybridClockTest, NeverGoesBackwardsWhenTheClockDoesNorAfterARestart) {
    MyStamp last;
    std::string device;
    {
        MyHybridClock clock(file());
        device = clock.deviceId();
        const MyStamp first = clock.now();
        // The first stamp takes the current clock's milliseconds.
        EXPECT_EQ(first.milliseconds, millisecondsOf(MyClock::now()));
        const MyStamp sameMillisecond = clock.now();
        // Two stamps within the same millisecond still differ, the second being greater.
        EXPECT_GT(sameMillisecond, first);
        MyClock::advance(-2min);  // the device's clock is set back
        last = clock.now();
        // After the clock is set back two minutes, the next stamp is still greater than the last.
        EXPECT_GT(last, sameMillisecond);
    }
    // The same file gives the same device id and stamps beyond those of the first clock.
    MyHybridClock restarted(file());
    EXPECT_EQ(restarted.deviceId(), device);
    EXPECT_GT(restarted.now(), last);
    // Set back 2 minutes and then forward 5, the clock is 3 minutes past the last stamp, so the
    // milliseconds follow it and the counter restarts at 0.
    MyClock::advance(5min);  // once the clock passes the last stamp, the stamps follow it again
    const MyStamp next = restarted.now();
    EXPECT_EQ(next.milliseconds, millisecondsOf(MyClock::now()));
    EXPECT_EQ(next.counter, 0);
}

TEST_F(MyHybridClockTest, AStampSeenFromAnotherDeviceMakesTheNextOneNewer) {
    MyHybridClock clock(file());
    // A stamp 3 minutes ahead of the clock, with counter 4, from another device.
    const MyStamp ahead{millisecondsOf(MyClock::now() + 3min), 4, "zzzzzzzz"};
    clock.receive(ahead);
    const MyStamp next = clock.now();
    // ms × 100 + counter orders by milliseconds first, so the next stamp has later milliseconds or
    // the same ones with a counter above 4.
    EXPECT_GT(next.milliseconds * 100 + next.counter, ahead.milliseconds * 100 + ahead.counter);
    // A received stamp does not change this clock's own device id.
    EXPECT_EQ(next.device, clock.deviceId());
    clock.receive(MyStamp{1, 0, "aa"});  // an old one changes nothing
    EXPECT_GT(clock.now(), next);
}

TEST_F(MyHybridClockTest, TwoFoldersAreTwoDevices) {
    fs::create_directories(folder / "other");
    // The device id is kept per file, so two folders give two ids.
    EXPECT_NE(MyHybridClock(file()).deviceId(),
              MyHybridClock(folder / "other" / MyHybridClock::kFileName).deviceId());
}

}  // namespace
}  // namespace curavia
