#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace curavia {

// An instant, to the millisecond.
using MyDate = std::chrono::sys_time<std::chrono::milliseconds>;

inline MyDate dateFromMilliseconds(std::int64_t ms) {
    return MyDate{std::chrono::milliseconds{ms}};
}
inline std::int64_t millisecondsOf(MyDate date) {
    return date.time_since_epoch().count();
}

// Calendar fields of an instant in a given time zone (Gregorian calendar). weekday: 1 = Sunday.
struct MyDateComponents {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;

    bool operator==(const MyDateComponents&) const = default;
};

}  // namespace curavia
