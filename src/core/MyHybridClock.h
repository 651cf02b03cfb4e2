#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

namespace curavia {

// The stamp of a patient's action: a hybrid logical clock's reading. Stamps order the actions of
// every device the way they happened, even when a device's clock is a few minutes off: physical
// milliseconds first, then a counter for readings within one millisecond (or while the clock lags a
// stamp already seen), then the device's id, which breaks the tie between devices.
//
// Text form (compact, so a diary of a year keeps its stamps small): the milliseconds and the counter
// in base 36 and the device id, joined by "." ("mj5x3k2a.0.k3j9x2"). The empty text is "no stamp",
// older than every stamp.
struct MyStamp {
    std::int64_t milliseconds = 0;
    std::int64_t counter = 0;
    std::string device;

    bool empty() const { return device.empty(); }
    std::string text() const;
    // The stamp a text holds; the empty stamp for a text that is not one.
    static MyStamp parse(std::string_view text);
    // <0, 0 or >0 as `a` is older than, the same as or newer than `b` (texts; not a stamp is oldest).
    static int compare(std::string_view a, std::string_view b);

    bool operator==(const MyStamp&) const = default;
    bool operator<(const MyStamp& other) const {
        return std::tie(milliseconds, counter, device) <
               std::tie(other.milliseconds, other.counter, other.device);
    }
    bool operator>(const MyStamp& other) const { return other < *this; }
};

// One device's hybrid logical clock. Its state (the device's id and the last stamp it gave) is kept
// in a file of the data folder, so a restart never gives a stamp older than one given before, and the
// device keeps its id. Safe from any thread.
class MyHybridClock {
  public:
    static constexpr const char* kFileName = "device-clock";

    // Reads the state from `file`; a missing or unreadable file makes a new device id.
    explicit MyHybridClock(std::filesystem::path file);

    const std::string& deviceId() const { return deviceId_; }
    // The stamp of an action taken now (MyClock::now()): newer than every stamp given or received.
    MyStamp now();
    // A stamp of another device was seen: the next one given is newer.
    void receive(const MyStamp& remote);

  private:
    void save();

    std::filesystem::path file_;
    std::string deviceId_;
    std::mutex mutex_;
    MyStamp last_;
};

}  // namespace curavia
