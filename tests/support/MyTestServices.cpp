/*
 * Builds the app's singletons around fakes for one test: a fresh temporary data folder, the fixed
 * clock, zone and locale, manual queues and timer, and the fake platform services, then resets the
 * app's managers and installs the service hooks. The destructor drains the queues, clears every
 * one of these settings and deletes the folder.
 */
#include "MyTestServices.h"

#include <unistd.h>

#include <atomic>

#include "CuraviaTestEnvironment.h"
#include "account/MyApp.h"
#include "core/MyClock.h"
#include "core/MyDevice.h"
#include "core/MyPaths.h"
#include "data/MyDataManager.h"
#include "data/MyServiceHooks.h"
#include "platform/MyPlatform.h"
#include "store/MyCoreDataManager.h"

namespace curavia::test {

namespace {
std::filesystem::path freshFolder() {
    static std::atomic<int> counter{0};
    const auto folder = std::filesystem::temp_directory_path() /
                        ("curavia-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
}  // namespace

MyTestServices::MyTestServices() : root(freshFolder()) {
    MyDevice::setTimeZoneId("Europe/Rome");
    MyDevice::setLocaleId("it_IT");
    MyClock::setFixed(romeTime(2021, 3, 12, 9, 0, 0));
    MyDispatch::setMain(mainQueue);
    MyDispatch::setBackground(backgroundQueue);
    MyDispatch::setTimer(timer);
    MyPaths::setRoot(root);
    MyCoreDataManager::resetInstance();
    MyPlatform::setAuth(auth);
    MyPlatform::setDatabase(database);
    MyPlatform::setMessaging(messaging);
    MyPlatform::setPreferences(preferences);
    MyPlatform::setSecrets(secrets);
    MyPlatform::setLocalNotifications(notifications);
    MyApp::reset();
    MyDataManager::resetInstance();
    MyServiceHooks::install();
}

void endAppServices() {
    MyApp::reset();
    MyDataManager::resetInstance();
    MyCoreDataManager::resetInstance();
    MyPlatform::setAuth(nullptr);
    MyPlatform::setDatabase(nullptr);
    MyPlatform::setMessaging(nullptr);
    MyPlatform::setPreferences(nullptr);
    MyPlatform::setSecrets(nullptr);
    MyPlatform::setLocalNotifications(nullptr);
    MyPaths::setRoot(std::nullopt);
}

MyTestServices::~MyTestServices() {
    // Draining first lets pending completions run while the services are still installed.
    drainQueues();
    endAppServices();
    MyClock::setFixed(std::nullopt);
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root, error);
}

void MyTestServices::drainQueues() {
    // Draining one queue can post to the other, so the loop stops only after a pass in which
    // neither queue ran anything.
    while (mainQueue->drain() + backgroundQueue->drain() > 0) {
    }
}

void MyTestServices::signIn(const std::string& uid) {
    // Takes effect at once, with nothing queued to drain.
    auth->signInAs(uid);
}

}  // namespace curavia::test
