#include "app/MyAppWiring.h"

#include "account/MyApp.h"
#include "data/MyDataManager.h"
#include "data/MyServiceHooks.h"

namespace curavia {

void MyAppWiring::startServices() {
    MyServiceHooks::install();
    MyApp::configure();
    MyDataManager::instance().initialize();
}

}  // namespace curavia
