/*
 * Runs the catalogue layout Quick tests under the name "curavia_catalogue_layouts", with a setup
 * callback that silences stderr logging, registers the catalogue QML, signs a test user in, loads
 * the data from JSON and turns animations off.
 */
#include <memory>

#include "MyQuickTestMain.h"
#include "MyTestServices.h"
#include "core/MyLog.h"
#include "data/MyDataManager.h"
#include "screens/catalogue/MyCatalogueLayouts.h"
#include "ui/MyLayouts.h"

// The services a row needs (favourite marks); the rows come from Fixture (CatalogueLayoutFixture).
int main(int argc, char** argv) {
    // Held outside the callback and captured by reference, so the signed-in services outlive the
    // callback.
    std::unique_ptr<curavia::test::MyTestServices> services;
    return curavia::test::runQuickTests(argc, argv, "curavia_catalogue_layouts", [&services] {
        curavia::MyLog::setStderrEnabled(false);
        curavia::registerCatalogueQml();
        services = std::make_unique<curavia::test::MyTestServices>();
        services->signIn("uid-layouts");
        curavia::MyDataManager::instance().initFromJson();
        curavia::MyLayouts::instance().setAnimationsEnabled(false);
    });
}
