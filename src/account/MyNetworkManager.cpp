#include "account/MyNetworkManager.h"

#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "account/MyNetworkLoginManager.h"
#include "account/MyNetworkUserManager.h"
#include "account/MyOutbox.h"
#include "core/MyNotificationCenter.h"
#include "core/MyPaths.h"
#include "core/MyUtils.h"
#include "platform/MyPlatform.h"
#include "platform/MyRealtimeDatabase.h"

namespace curavia {

MyNetworkManager::MyNetworkManager()
    : loginManager_(std::make_unique<MyNetworkLoginManager>()),
      userManager_(std::make_unique<MyNetworkUserManager>()),
      outbox_(std::make_unique<MyOutbox>(MyPaths::appDataDirectory() / "outbox.json")) {
    setConnectionCheck();
}

MyNetworkManager::~MyNetworkManager() = default;

void MyNetworkManager::initialize() {
    MyUtils::logCurrentMethod("MyNetworkManager:initialize");
    loginManager_ = std::make_unique<MyNetworkLoginManager>();
    userManager_ = std::make_unique<MyNetworkUserManager>();
}

void MyNetworkManager::setConnectionCheck() {
    const auto database = MyPlatform::database();
    if (!database) return;
    database->observeConnected([this](bool connected) {
        if (connected) {
            MyUtils::log("setConnectionCheck:connected");
            MyNotificationCenter::instance().post(kEventConnected);
            pump();
        } else {
            MyUtils::log("setConnectionCheck:not connected");
            MyNotificationCenter::instance().post(kEventDisconnected);
        }
    });
}

void MyNetworkManager::updateChildValuesOnRef(const std::string& path, const MyJson& children,
                                              WriteCompletion completion) {
    const std::uint64_t id = outbox_->add(path, children);
    if (completion) completions_[id] = std::move(completion);
    pump();
}

void MyNetworkManager::replayOutbox(std::function<void()> done) {
    if (done) replayWaiters_.push_back(std::move(done));
    pump();
}

// Sends the oldest pending write of the signed-in user, one at a time so the cloud sees them in
// the order they were made. Writes of other users wait for their own sign-in.
void MyNetworkManager::pump() {
    if (sending_) return;
    const auto database = MyPlatform::database();
    const auto userId = MyApp::loginManager().getUserLoggedId();
    const auto pending = (database && userId)
                             ? outbox_->pending(MyNetworkUserManager::getUserPath(*userId) + "/")
                             : std::vector<MyOutbox::Entry>{};
    if (pending.empty()) {
        finishReplay();
        return;
    }
    const MyOutbox::Entry entry = pending.front();
    sending_ = true;
    database->updateChildValues(entry.path, entry.children, [this, entry](MyOptionalError error) {
        sending_ = false;
        const bool retryLater = error && error->code == kDatabaseErrorNetwork;
        if (!retryLater) {
            if (error) MyUtils::log("Cloud write refused, not retried: " + error->description);
            outbox_->remove(entry.id);
        }
        if (auto found = completions_.find(entry.id); found != completions_.end()) {
            WriteCompletion completion = std::move(found->second);
            completions_.erase(found);
            completion(error, entry.path);
        }
        if (retryLater)
            finishReplay();  // the connection report will start the pump again
        else
            pump();
    });
}

void MyNetworkManager::finishReplay() {
    auto waiters = std::move(replayWaiters_);
    replayWaiters_.clear();
    for (auto& done : waiters) done();
}

MyNetworkLoginManager& MyNetworkManager::loginManager() {
    return *loginManager_;
}
MyNetworkUserManager& MyNetworkManager::userManager() {
    return *userManager_;
}
MyOutbox& MyNetworkManager::outbox() {
    return *outbox_;
}

}  // namespace curavia
