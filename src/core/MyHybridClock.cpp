/*
 * Encodes hybrid-clock stamps as base-36 text and keeps one device's clock in a two-line file: the
 * device id, then the last stamp given. The constructor loads or creates that state. now() and
 * receive() advance the last stamp under the mutex, and save() writes every change back, so a
 * restart continues past each stamp already given.
 */
#include "core/MyHybridClock.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <tuple>

#include "core/MyClock.h"
#include "core/MyLog.h"
#include "core/MyPaths.h"

namespace curavia {

namespace {

constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";

// Digits come out least significant first and are then reversed: 71 is 1*36 + 35, giving "1z".
std::string base36(std::int64_t value) {
    if (value <= 0) return "0";
    std::string text;
    for (; value > 0; value /= 36) text.push_back(kDigits[static_cast<std::size_t>(value % 36)]);
    std::reverse(text.begin(), text.end());
    return text;
}

// Absent for an empty text, a text with another character or one too long for 64 bits.
std::optional<std::int64_t> fromBase36(std::string_view text) {
    // Twelve base-36 digits stay below 36^12, about 4.7e18, which fits in int64.
    if (text.empty() || text.size() > 12) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        const auto digit = kDigits.find(c);
        if (digit == std::string_view::npos) return std::nullopt;
        value = value * 36 + static_cast<std::int64_t>(digit);
    }
    return value;
}

std::string newDeviceId() {
    std::random_device entropy;
    std::uniform_int_distribution<int> digit(0, 35);
    std::string id(8, '0');
    for (auto& c : id) c = kDigits[static_cast<std::size_t>(digit(entropy))];
    return id;
}

}  // namespace

std::string MyStamp::text() const {
    if (empty()) return {};
    return base36(milliseconds) + "." + base36(counter) + "." + device;
}

MyStamp MyStamp::parse(std::string_view text) {
    const auto first = text.find('.');
    const auto second = first == std::string_view::npos ? first : text.find('.', first + 1);
    // Both dots are needed and the device part must not be empty; "a.b" and "a.b." both give the
    // empty stamp.
    if (second == std::string_view::npos || second + 1 >= text.size()) return {};
    const auto milliseconds = fromBase36(text.substr(0, first));
    const auto counter = fromBase36(text.substr(first + 1, second - first - 1));
    if (!milliseconds || !counter) return {};
    return MyStamp{*milliseconds, *counter, std::string(text.substr(second + 1))};
}

int MyStamp::compare(std::string_view a, std::string_view b) {
    // Equal texts skip parsing. Two different texts that both fail to parse compare equal, and
    // either one is older than any real stamp.
    if (a == b) return 0;
    const MyStamp first = parse(a);
    const MyStamp second = parse(b);
    return first < second ? -1 : second < first ? 1 : 0;
}

MyHybridClock::MyHybridClock(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream in(file_);
    std::string id;
    std::string last;
    if (in && std::getline(in, id) && std::getline(in, last) && !id.empty() &&
        id.find_first_not_of(kDigits) == std::string::npos) {
        deviceId_ = id;
        last_ = MyStamp::parse(last);
    }
    if (deviceId_.empty()) {
        deviceId_ = newDeviceId();
        save();
    }
    last_.device = deviceId_;
}

MyStamp MyHybridClock::now() {
    std::lock_guard lock(mutex_);
    const std::int64_t physical = millisecondsOf(MyClock::now());
    // Example: the last stamp is 1000 ms with counter 2; a reading of 1005 gives 1005.0, and a
    // reading of 998 gives 1000.3.
    if (physical > last_.milliseconds) {
        last_.milliseconds = physical;
        last_.counter = 0;
    } else {
        ++last_.counter;  // the clock lags a stamp given or seen: order by the counter
    }
    last_.device = deviceId_;
    save();
    return last_;
}

void MyHybridClock::receive(const MyStamp& remote) {
    if (remote.empty()) return;
    std::lock_guard lock(mutex_);
    // Only milliseconds and counter are compared and copied; the device stays this one's, so the
    // next now() is newer than the remote reading.
    if (std::tie(remote.milliseconds, remote.counter) <= std::tie(last_.milliseconds, last_.counter)) return;
    last_.milliseconds = remote.milliseconds;
    last_.counter = remote.counter;
    save();
}

void MyHybridClock::save() {
    if (file_.empty()) return;
    if (const auto failure = MyPaths::writeFileAtomically(file_, deviceId_ + "\n" + last_.text() + "\n"))
        MyLog::write("Error: the device clock could not be kept: " + *failure);
}

}  // namespace curavia
