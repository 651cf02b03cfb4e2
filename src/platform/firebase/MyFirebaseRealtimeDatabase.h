#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/MyRealtimeDatabase.h"
#include "platform/firebase/MyFirebaseAuthService.h"
#include "platform/firebase/MyFirebaseEndpoints.h"
#include "platform/firebase/MyHttpClient.h"

namespace curavia {

// The Realtime Database over its REST interface: GET and PATCH on <path>.json?auth=<id token>, and
// the conditional GET and PUT of the ETag protocol.
// An answer that says the ID token expired makes it renew the token once and repeat the request
// once. What may pass later (no answer, 5xx, 408, 429, a renewal the account did not refuse) is a
// network error with the server's Retry-After; a redirect is not followed. Connectivity is what the
// requests find: connected while they get HTTP answers, disconnected when one gets none; while no
// request runs, a probe (GET /.json?shallow=true, no token) goes out every `probeInterval`.
// Observers hear the first finding and every change after it.
// Listening is a streaming GET (Accept: text/event-stream) of the location: its put and patch events
// go to the listener; keep-alives only show the connection alive; auth_revoked makes it connect again
// with a renewed token (a new connection, which starts with the whole value again); cancel, a stream
// that cannot be read, a refusal, or a connection that closes or drops ends the listening.
class MyFirebaseRealtimeDatabase final : public MyRealtimeDatabase,
                                         public std::enable_shared_from_this<MyFirebaseRealtimeDatabase> {
  public:
    struct Options {
        std::chrono::milliseconds probeInterval{15'000};  // zero: no probes
        // A stream that sends nothing for this long (the server's keep-alives come each 30 s) is dropped.
        std::chrono::milliseconds streamIdleTimeout{90'000};
    };

    static std::shared_ptr<MyFirebaseRealtimeDatabase> make(MyFirebaseEndpoints endpoints,
                                                            std::shared_ptr<MyFirebaseAuthService> auth,
                                                            std::shared_ptr<MyHttpClient> http,
                                                            Options options);

    void readValue(const std::string& path,
                   std::function<void(MyJson value, MyOptionalError error)> completion) override;
    void updateChildValues(const std::string& path, const MyJson& children,
                           std::function<void(MyOptionalError error)> completion) override;
    // GET with X-Firebase-ETag: true; the version is the answer's ETag.
    void readVersioned(
        const std::string& path,
        std::function<void(MyJson value, std::string version, MyOptionalError error)> completion) override;
    // PUT with if-match; 412 is kDatabaseErrorDataStale.
    void setValueIfVersion(const std::string& path, const MyJson& value, const std::string& version,
                           std::function<void(MyOptionalError error)> completion) override;
    MyListenerId listen(const std::string& path, std::function<void(MyDatabaseEvent event)> onEvent,
                        std::function<void(MyError why)> onEnd) override;
    void stopListening(MyListenerId listener) override;
    // A new observer first hears the state found so far, when there is one.
    void observeConnected(std::function<void(bool connected)> observer) override;

  private:
    using Answer = std::function<void(MyHttpResponse response, MyOptionalError error)>;

    MyFirebaseRealtimeDatabase(MyFirebaseEndpoints endpoints, std::shared_ptr<MyFirebaseAuthService> auth,
                               std::shared_ptr<MyHttpClient> http, Options options);

    void readVersioned(
        const std::string& path,
        std::function<void(MyJson value, std::string version, MyOptionalError error)> completion,
        bool withVersion);
    void request(std::string method, std::string path, std::string body, bool renewed, Answer answer,
                 std::vector<std::string> headers = {});
    struct Stream;
    struct Connection;
    void connect(const std::shared_ptr<Stream>& stream, bool renewed);
    void receive(const std::shared_ptr<Stream>& stream, Connection& connection, std::string_view piece);
    void endStream(const std::shared_ptr<Stream>& stream, const MyError& why);
    void report(bool connected);
    void scheduleProbe(std::chrono::milliseconds delay);
    void probe();

    const MyFirebaseEndpoints endpoints_;
    const std::shared_ptr<MyFirebaseAuthService> auth_;
    const std::shared_ptr<MyHttpClient> http_;
    const Options options_;

    std::mutex mutex_;
    std::optional<bool> connected_;
    std::vector<std::shared_ptr<std::function<void(bool)>>> observers_;
    int running_ = 0;
    std::optional<std::chrono::steady_clock::time_point> lastActivity_;
    std::map<MyListenerId, std::shared_ptr<Stream>> streams_;
    MyListenerId lastStream_ = 0;
};

}  // namespace curavia
