#include "MyQuickTestMain.h"
#include "screens/therapy/MyTherapyLayouts.h"

// The therapies tab of a signed-in user comes from Fixture (MyTherapyLayoutFixture).
int main(int argc, char** argv) {
    return curavia::test::runQuickTests(argc, argv, "curavia_screens_therapy",
                                        [] { curavia::registerTherapyQml(); });
}
