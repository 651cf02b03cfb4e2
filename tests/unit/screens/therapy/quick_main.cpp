#include "MyQuickTestMain.h"
#include "MyTherapyLayoutFixture.h"

int main(int argc, char** argv) {
    return curavia::test::runQuickTests(argc, argv, "curavia_screens_therapy", [](QQmlEngine* engine) {
        return new curavia::MyTherapyLayoutFixture(engine);
    });
}
