#pragma once

// The counting rule as one table of cases, read by every reader of the figures (the engine, the
// therapies list, the report, the patient's copy, the export): a 7-day therapy from 10 March 2021
// (10 to 16 March) with intakes at 11:00 and 12:00, marked as the case says, read at its moment in
// Rome. An intake is due once its time has passed; today's later ones are neither due nor missed
// unless marked ahead; only the therapy's days count.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "CuraviaTestEnvironment.h"
#include "MyStoreSeeds.h"
#include "core/MyClock.h"

namespace curavia::test {

struct MyIntakeCase {
    const char* what;
    MyDate now;
    std::vector<std::pair<int, long>> marks;  // (day of March 2021, intake index) marked taken
    long due;
    long taken;
};

inline std::vector<MyIntakeCase> intakeCases() {
    return {
        {"12 March 00:55: today's 11:00 and 12:00 are still to come",
         romeTime(2021, 3, 12, 0, 55),
         {{10, 0}, {11, 1}},
         4,
         2},
        {"10 March 11:00 exactly: the first intake is due", romeTime(2021, 3, 10, 11, 0), {}, 1, 0},
        {"12 March 11:30: today's first intake has passed",
         romeTime(2021, 3, 12, 11, 30),
         {{10, 0}, {10, 1}},
         5,
         2},
        {"12 March 09:00: noon's intake marked ahead of its time",
         romeTime(2021, 3, 12, 9, 0),
         {{12, 1}},
         5,
         1},
        {"a mark on a coming day counts for nothing", romeTime(2021, 3, 12, 9, 0), {{13, 0}, {10, 0}}, 4, 1},
        {"16 March 23:00, the last day: all fourteen are due",
         romeTime(2021, 3, 16, 23, 0),
         {{10, 0}, {16, 1}},
         14,
         2},
        {"18 March: the diary's element past the last day is no intake",
         romeTime(2021, 3, 18, 10, 0),
         {{17, 0}, {17, 1}, {16, 0}},
         14,
         1},
        {"9 March, before the start", romeTime(2021, 3, 9, 20, 0), {}, 0, 0},
    };
}

// The case's therapy of the user in the store, marked as the case says, with the clock at its moment.
inline std::shared_ptr<MyTherapies> seedIntakeCase(const MyIntakeCase& c, const std::string& id,
                                                   const std::string& userId, const std::string& productId) {
    auto therapy = seedTherapy(id, userId, productId, utcTime(2021, 3, 10), 7, 2, "11:00,12:00", 0);
    auto& engine = MyTherapyManager::instance();
    auto diary = engine.getTherapyDiary(*therapy);
    for (const auto& [day, index] : c.marks) {
        auto* element = engine.getDiaryElementByID(
            engine.getDiaryElementID(*therapy, romeTime(2021, 3, day, 12), index), diary);
        // A table naming an intake the diary lacks is a broken table.
        if (!element)
            throw std::logic_error("no intake " + std::to_string(index) + " on " + std::to_string(day) +
                                   " March");
        element->status = std::string("ENABLED");
    }
    engine.saveTherapy(*therapy, diary);
    MyClock::setFixed(c.now);
    return therapy;
}

}  // namespace curavia::test
