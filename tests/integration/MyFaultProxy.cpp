/*
 * A loopback HTTP proxy between the app and the dev server, with faults injected by rule. Each
 * request is checked against the rules in the order they were added. The first rule that matches
 * the method and path prefix, and still has a count left, either answers with its fault without
 * reaching the server, or holds the request until `lift`, `clear` or the destructor releases it.
 * Requests that go through are forwarded and recorded in `passed_`. Event streams are relayed live
 * and kept in `streams_` so that `cutStreams` can stop them. All shared state sits under `mutex_`.
 */
#include "MyFaultProxy.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace curavia::test {

namespace {
// Compares header names without regard to case, so "Content-Type" equals "content-type"; names of
// different lengths differ at once.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Headers that belong to one hop, not to the request or answer passed on.
bool endToEnd(const std::string& name) {
    // Content-Type counts as hop-only here because the forwarded request adds it back (see the
    // header loop below), and the answer's type is set through set_content.
    for (const char* hop :
         {"host", "content-length", "transfer-encoding", "connection", "keep-alive", "accept-encoding",
          "content-encoding", "content-type", "remote_addr", "remote_port", "local_addr", "local_port"})
        if (sameName(name, hop)) return false;
    return true;
}
}  // namespace

MyFaultProxy::MyFaultProxy(std::string serverUrl)
    : serverUrl_(std::move(serverUrl)), server_(std::make_unique<httplib::Server>()) {
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        std::optional<Fault> fault;
        {
            std::unique_lock lock(mutex_);
            std::shared_ptr<bool> released;
            // A rule whose count reached zero stays in the list but is skipped; a count of 1000
            // faults every matching request in a test.
            for (auto& rule : rules_) {
                if (rule.remaining > 0 && rule.method == request.method &&
                    request.path.rfind(rule.pathPrefix, 0) == 0) {
                    --rule.remaining;
                    ++faultsServed_;
                    fault = rule.fault;
                    released = rule.released;
                    break;
                }
            }
            // wait_for releases the lock while waiting, so lift, clear and held() can run; after
            // kHoldLimit, a release or closing, the request is forwarded as if no rule had
            // matched.
            if (fault == Fault::Hold) {
                ++held_;
                releasedOrClosing_.wait_for(lock, kHoldLimit, [&] { return *released || closing_; });
                --held_;
                fault.reset();  // passed on below
            }
        }
        // A faulted request never reaches the server and is not added to `passed_`.
        if (fault) {
            switch (*fault) {
                case Fault::ServerError:
                    response.status = 500;
                    response.set_content(R"({"error":"injected server error"})", "application/json");
                    break;
                case Fault::TooManyRequests:
                    response.status = 429;
                    response.set_header("Retry-After", "1");
                    response.set_content(R"({"error":"too many requests"})", "application/json");
                    break;
                case Fault::RequestTimeout:
                    response.status = 408;
                    response.set_content(R"({"error":"request timeout"})", "application/json");
                    break;
                // The Location points at the real server, so a client that follows it leaves the
                // proxy.
                case Fault::Redirect:
                    response.status = 307;
                    response.set_header("Location", serverUrl_ + request.path);
                    break;
                case Fault::Hold:
                    break;
                // The provider claims 100 bytes and writes none, so the client sees a head and
                // then a closed connection.
                case Fault::DropConnection:
                    // The head goes out, then the provider gives up and the connection is closed.
                    response.set_content_provider(
                        100, "application/json",
                        [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
                    break;
            }
            return;
        }
        // Each stream gets its own upstream client, shared with the provider so it outlives this
        // handler.
        if (request.get_header_value("Accept").find("text/event-stream") != std::string::npos) {
            auto upstream = std::make_shared<httplib::Client>(serverUrl_);
            upstream->set_connection_timeout(5);
            upstream->set_read_timeout(60);  // the server's keep-alives come each 30 s
            httplib::Headers headers;
            for (const auto& [name, value] : request.headers)
                if (endToEnd(name)) headers.emplace(name, value);
            {
                std::lock_guard lock(mutex_);
                // After closing_ is set no stream is added, so none can escape the destructor's
                // cutStreams.
                if (closing_) {
                    response.status = 503;
                    return;
                }
                streams_.push_back(upstream);
                // Recorded as 200 before the server has answered, matching the head that goes out
                // at once.
                passed_.push_back({request.method, request.path, {}, 200});
            }
            // The head goes out as 200 at once; a refusal of the server shows as a stream that ends.
            response.set_chunked_content_provider(
                "text/event-stream",
                [upstream, target = request.target, headers](std::size_t, httplib::DataSink& sink) {
                    upstream->Get(target, headers, [&sink](const char* data, std::size_t length) {
                        return sink.write(data, length);
                    });
                    return false;  // ended or cut: the connection closes with the stream unfinished
                },
                [this, upstream](bool) {
                    std::lock_guard lock(mutex_);
                    std::erase(streams_, upstream);
                });
            return;
        }
        // A new client for each request, with a 10 s limit on the answer.
        httplib::Client client(serverUrl_);
        client.set_connection_timeout(5);
        client.set_read_timeout(10);
        httplib::Request forward;
        forward.method = request.method;
        forward.path = request.target;
        forward.body = request.body;
        for (const auto& [name, value] : request.headers)
            if (endToEnd(name) || sameName(name, "content-type")) forward.headers.emplace(name, value);
        const auto answer = client.send(forward);
        // No answer (refused, timed out) is returned as 502 and is not recorded in `passed_`.
        if (!answer) {
            response.status = 502;
            return;
        }
        {
            std::lock_guard lock(mutex_);
            passed_.push_back({request.method, request.path, request.body, answer->status});
        }
        response.status = answer->status;
        for (const auto& [name, value] : answer->headers)
            if (endToEnd(name)) response.set_header(name, value);
        response.set_content(answer->body, answer->get_header_value("Content-Type").c_str());
    };
    server_->Get(".*", handle);
    server_->Post(".*", handle);
    server_->Patch(".*", handle);
    server_->Put(".*", handle);
    server_->Delete(".*", handle);
    server_->set_read_timeout(5);
    port_ = server_->bind_to_any_port("127.0.0.1");
    // Connections wait in the bound socket's backlog until the thread listens.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

// Wakes held requests and cuts streams before stopping the server, so that join does not wait on
// handlers still blocked.
MyFaultProxy::~MyFaultProxy() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    releasedOrClosing_.notify_all();
    cutStreams();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void MyFaultProxy::inject(Fault fault, std::string method, std::string pathPrefix, int count) {
    std::lock_guard lock(mutex_);
    rules_.push_back({fault, std::move(method), std::move(pathPrefix), count});
}

void MyFaultProxy::clear() {
    {
        std::lock_guard lock(mutex_);
        // The released flag is shared with any waiting handler, so setting it before the erase
        // still frees requests held by these rules.
        for (auto& rule : rules_) *rule.released = true;  // nothing stays held by a rule that went
        rules_.clear();
    }
    releasedOrClosing_.notify_all();
}

void MyFaultProxy::lift(const std::string& method, const std::string& pathPrefix) {
    {
        std::lock_guard lock(mutex_);
        // Only rules with exactly this method and prefix are removed; the flags of their held
        // requests are set so those requests continue.
        std::erase_if(rules_, [&](const Rule& rule) {
            if (rule.method != method || rule.pathPrefix != pathPrefix) return false;
            *rule.released = true;
            return true;
        });
    }
    releasedOrClosing_.notify_all();
}

int MyFaultProxy::held() const {
    std::lock_guard lock(mutex_);
    return held_;
}

// Takes a copy under the lock and stops the clients outside it, because each stream's releaser
// itself takes `mutex_`.
int MyFaultProxy::cutStreams() {
    std::vector<std::shared_ptr<httplib::Client>> cut;
    {
        std::lock_guard lock(mutex_);
        cut = streams_;
    }
    for (const auto& stream : cut) stream->stop();
    return static_cast<int>(cut.size());
}

int MyFaultProxy::faultsServed() const {
    std::lock_guard lock(mutex_);
    return faultsServed_;
}

// Returns a copy, so callers can scan it while new requests are recorded.
std::vector<MyFaultProxy::Passed> MyFaultProxy::passed() const {
    std::lock_guard lock(mutex_);
    return passed_;
}

}  // namespace curavia::test
