#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "platform/MyRealtimeDatabase.h"
#include "platform/embedded/MyEmbeddedAuthService.h"
#include "platform/embedded/MyEmbeddedCloud.h"

namespace curavia {

// The database port over the embedded cloud, as the signed-in user of `auth` (the access rules
// apply). Reads and writes run in order on the background queue; read answers stay there, write
// answers and the connection report go to the main queue. Every refusal or failure reaches the
// completion as an error of kDatabaseErrorDomain. Create with std::make_shared.
class MyEmbeddedRealtimeDatabase : public MyRealtimeDatabase,
                                   public std::enable_shared_from_this<MyEmbeddedRealtimeDatabase> {
  public:
    MyEmbeddedRealtimeDatabase(std::shared_ptr<MyEmbeddedCloud> cloud,
                               std::shared_ptr<MyEmbeddedAuthService> auth);
    ~MyEmbeddedRealtimeDatabase() override;

    void readValue(const std::string& path,
                   std::function<void(MyJson value, MyOptionalError error)> completion) override;
    void updateChildValues(const std::string& path, const MyJson& children,
                           std::function<void(MyOptionalError error)> completion) override;
    void readVersioned(
        const std::string& path,
        std::function<void(MyJson value, std::string version, MyOptionalError error)> completion) override;
    void setValueIfVersion(const std::string& path, const MyJson& value, const std::string& version,
                           std::function<void(MyOptionalError error)> completion) override;
    // The cloud's own listeners, each event handed to the main queue. In-process nothing drops: the
    // listening ends only when the rules refuse the location.
    MyListenerId listen(const std::string& path, std::function<void(MyDatabaseEvent event)> onEvent,
                        std::function<void(MyError why)> onEnd) override;
    void stopListening(MyListenerId listener) override;
    // In-process, the cloud is always reachable: one report, connected.
    void observeConnected(std::function<void(bool connected)> observer) override;

  private:
    struct Listening;

    std::shared_ptr<MyEmbeddedCloud> cloud_;
    std::shared_ptr<MyEmbeddedAuthService> auth_;
    std::mutex mutex_;
    std::map<MyListenerId, std::shared_ptr<Listening>> listenings_;
    MyListenerId lastListener_ = 0;
};

}  // namespace curavia
