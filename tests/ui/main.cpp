#include "MyQuickTestMain.h"

// Every QML test gets the singleton Fixture (UiTestFixture), with screens made in C++.
int main(int argc, char** argv) {
    return curavia::test::runQuickTests(argc, argv, "curavia_ui");
}
