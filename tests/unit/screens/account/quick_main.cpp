#include "AccountLayoutsFixture.h"
#include "MyQuickTestMain.h"
#include "screens/account/MyAccountLayouts.h"

// Each account screen in a window, with the services of a returning user (Fixture).
int main(int argc, char** argv) {
    return curavia::test::runQuickTests(argc, argv, "curavia_screens_account",
                                        [] { curavia::registerAccountQml(); });
}
