#include "account/MyApp.h"

#include <memory>

#include "account/MyLoginManager.h"
#include "account/MyNetworkManager.h"
#include "account/MyPushManager.h"

namespace curavia {

namespace {
// Made on the main thread during configure; later calls from other queues only read them.
std::unique_ptr<MyNetworkManager> networkService;
std::unique_ptr<MyPushManager> pushService;
std::unique_ptr<MyLoginManager> loginService;

template <typename Service>
Service& made(std::unique_ptr<Service>& slot) {
    if (!slot) slot = std::make_unique<Service>();
    return *slot;
}
}  // namespace

MyNetworkManager& MyApp::networkManager() {
    return made(networkService);
}
MyPushManager& MyApp::pushManager() {
    return made(pushService);
}
MyLoginManager& MyApp::loginManager() {
    return made(loginService);
}

void MyApp::configure() {
    // The cloud clients keep no on-device copy of their own: the entity store is the working copy.
    networkManager().initialize();
    pushManager().initialize();
    loginManager().initialize();
}

void MyApp::reset() {
    loginService.reset();
    pushService.reset();
    networkService.reset();
}

}  // namespace curavia
