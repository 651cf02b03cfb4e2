#include "MyQuickTestMain.h"
#include "UiTestFixture.h"

// Every QML test gets `fixture`, with screens made in C++.
int main(int argc, char** argv) {
    return curavia::test::runQuickTests(
        argc, argv, "curavia_ui", [](QQmlEngine* engine) { return new curavia::UiTestFixture(engine); });
}
