#include <memory>

#include "CatalogueLayoutFixture.h"
#include "MyQuickTestMain.h"
#include "MyTestServices.h"
#include "core/MyLog.h"
#include "data/MyDataManager.h"
#include "ui/MyLayouts.h"

// The services a row needs (favourite marks), and `fixture`.
int main(int argc, char** argv) {
    std::unique_ptr<curavia::test::MyTestServices> services;
    return curavia::test::runQuickTests(
        argc, argv, "curavia_catalogue_layouts",
        [](QQmlEngine* engine) { return new curavia::CatalogueLayoutFixture(engine); },
        [&services] {
            curavia::MyLog::setStderrEnabled(false);
            services = std::make_unique<curavia::test::MyTestServices>();
            services->signIn("uid-layouts");
            curavia::MyDataManager::instance().initFromJson();
            curavia::MyLayouts::instance().setAnimationsEnabled(false);
        });
}
