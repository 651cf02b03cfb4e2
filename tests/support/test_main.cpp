#include <gtest/gtest.h>

#include <cstdlib>

#include "core/MyDevice.h"
#include "core/MyLog.h"

int main(int argc, char** argv) {
    // The reference device of the tests: Rome, Italian. Set before anything reads the environment.
    setenv("TZ", "Europe/Rome", 1);
    setenv("LANG", "it_IT.UTF-8", 1);
    curavia::MyDevice::setTimeZoneId("Europe/Rome");
    curavia::MyDevice::setLocaleId("it_IT");
    curavia::MyLog::markMainThread();
    curavia::MyLog::setSink([](std::string_view) {});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
