#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MyError.h"
#include "core/MyJson.h"

namespace curavia {

class MyNetworkLoginManager;
class MyNetworkUserManager;
class MyOutbox;

inline constexpr const char* kEventConnected = "EVENT_CONNECTED";
inline constexpr const char* kEventDisconnected = "EVENT_DISCONNECTED";

// The network service: owns the authentication caller and the cloud user-data manager, announces
// the database connection as events, and performs the merge writes of user data. Every write goes
// through a persistent outbox and is sent in order; a write that cannot reach the cloud stays there
// and is sent again when the connection returns, at the next start or at the next sign-in.
class MyNetworkManager {
  public:
    using WriteCompletion = std::function<void(MyOptionalError error, const std::string& path)>;

    MyNetworkManager();
    ~MyNetworkManager();

    void initialize();
    void setConnectionCheck();

    // Merge of `children` into the location at `path`; the completion (main queue) gets the
    // database's answer. Never blocks the caller.
    void updateChildValuesOnRef(const std::string& path, const MyJson& children, WriteCompletion completion);

    // Sends the signed-in user's pending writes; `done` runs once nothing more can be sent now.
    void replayOutbox(std::function<void()> done);

    MyNetworkLoginManager& loginManager();
    MyNetworkUserManager& userManager();
    MyOutbox& outbox();

  private:
    void pump();
    void finishReplay();

    std::unique_ptr<MyNetworkLoginManager> loginManager_;
    std::unique_ptr<MyNetworkUserManager> userManager_;
    std::unique_ptr<MyOutbox> outbox_;
    std::map<std::uint64_t, WriteCompletion> completions_;
    std::vector<std::function<void()>> replayWaiters_;
    bool sending_ = false;
};

}  // namespace curavia
