/*
 * Runs a development HTTP server on httplib that answers identity, token and database REST
 * requests by passing them to a shared MyEmbeddedCloud and shaping its results and failures as
 * JSON. The constructor sets limits, timeouts, a worker pool, logging and error handlers, then
 * route() registers every handler; bind() and then listen() start serving, and stop() wakes the
 * event streams before stopping httplib. Request bodies are read whole through withBody, capped at
 * kMaxBody. Each streaming read owns a queue that the cloud's listener callback fills and the
 * chunked content provider drains, and Streams holds weak pointers to those queues so stop() can
 * reach the ones still alive.
 */
#include "MyCloudDevServer.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "core/MyClock.h"
#include "core/MyUtils.h"

namespace curavia {

namespace {

// Every JSON answer is sent with this content type, charset included.
constexpr const char* kJson = "application/json; charset=UTF-8";
// 32 MiB; the same cap is set on httplib and checked chunk by chunk in withBody.
constexpr std::size_t kMaxBody = std::size_t{32} * 1024 * 1024;
// A client that sends nothing for this long is dropped, and there are enough workers that a few slow
// clients leave the others served.
constexpr time_t kReadTimeoutSeconds = 2;
// Writes may stall longer than reads before the client is dropped.
constexpr time_t kWriteTimeoutSeconds = 5;
// Size of httplib's thread pool; each open event stream keeps one worker in its provider loop for
// as long as the stream lasts.
constexpr std::size_t kWorkers = 32;

// Sets both status and body, so callers can return right after calling it.
void answer(httplib::Response& res, int status, const MyJson& body) {
    res.status = status;
    res.set_content(body.dump(), kJson);
}

// Identity Toolkit and secure-token errors: {"error":{"code":400,"message":"EMAIL_EXISTS","errors":[...]}}.
void authError(httplib::Response& res, const MyCloudFailure& failure) {
    // A Storage failure becomes a 500 INTERNAL_ERROR and its own message is never sent; every
    // other kind is a 400 that carries its message.
    const bool internal = failure.kind == MyCloudFailure::Kind::Storage;
    const int status = internal ? 500 : 400;
    const std::string message = internal ? "INTERNAL_ERROR" : failure.message;
    answer(res, status,
           {{"error",
             {{"code", status},
              {"message", message},
              {"errors",
               {{{"message", message},
                 {"domain", "global"},
                 {"reason", internal ? "backendError" : "invalid"}}}}}}});
}

// The same error shape as authError plus a status field, used for bodies that are not a JSON
// object.
void badRequest(httplib::Response& res, const std::string& message) {
    answer(res, 400,
           {{"error",
             {{"code", 400},
              {"message", message},
              {"errors", {{{"message", message}, {"domain", "global"}, {"reason", "badRequest"}}}},
              {"status", "INVALID_ARGUMENT"}}}});
}

// Realtime Database errors: {"error":"Permission denied"} with the service's status codes.
void databaseError(httplib::Response& res, const MyCloudFailure& failure) {
    using Kind = MyCloudFailure::Kind;
    // InvalidData maps to 400, Storage to 500, and any other kind to 401.
    const int status = failure.kind == Kind::InvalidData ? 400 : failure.kind == Kind::Storage ? 500 : 401;
    answer(res, status, {{"error", failure.message}});
}

// A text field of a JSON request: absent when missing, null or not a text.
std::string textField(const MyJson& body, const char* name) {
    // An empty string means absent, so callers cannot tell a missing field from an empty one.
    const auto found = body.find(name);
    return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A handler of a request with a body, the body read whole first.
using BodyHandler = std::function<void(const httplib::Request&, const std::string& body, httplib::Response&)>;

// Reads the body, with a length or chunked, up to kMaxBody: chunks count against the same limit.
httplib::Server::HandlerWithContentReader withBody(BodyHandler handler) {
    return [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res,
                                          const httplib::ContentReader& reader) {
        std::string body;
        bool tooLarge = false;
        // The reader callback returns false to stop reading once the running total would pass
        // kMaxBody; for example, 30 MiB already read plus a 3 MiB chunk stops without appending
        // that chunk.
        const bool read = reader([&](const char* data, std::size_t length) {
            tooLarge = body.size() + length > kMaxBody;
            if (!tooLarge) body.append(data, length);
            return !tooLarge;
        });
        // Reading fails either because this callback hit the cap or because httplib stopped
        // reading itself.
        if (!read) {
            // What is left of the body is not read: the connection cannot carry another request.
            res.set_header("Connection", "close");
            // A 413 already set on the response is also treated as a size refusal.
            if (tooLarge || res.status == 413)
                return answer(res, 413,
                              {{"error", "Payload too large: a request body may hold at most 32 MB."}});
            return answer(res, 400, {{"error", "The request body could not be read."}});
        }
        handler(req, body, res);
    };
}

// Whole seconds as a decimal string, the form the token replies use for their expiry fields.
std::string seconds(std::chrono::seconds lifetime) {
    return std::to_string(lifetime.count());
}

std::string expiresIn(const MyEmbeddedSession& session) {
    // The remaining lifetime is truncated toward zero; a token already past expiry gives a
    // negative count.
    return seconds(std::chrono::duration_cast<std::chrono::seconds>(session.idTokenExpiry - MyClock::now()));
}

// One server-sent event: an event line, a data line holding the JSON, and a blank line that ends
// the event.
std::string eventText(const char* type, const MyJson& data) {
    return std::string("event: ") + type + "\ndata: " + data.dump() + "\n\n";
}

}  // namespace

// The streams being served: each one's events wait in its queue for its worker to write them.
struct MyCloudDevServer::Streams {
    // The listener callback pushes event texts under mutex and signals wake; the stream's worker
    // swaps them out in a batch.
    struct Queue {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::string> texts;
    };
    // The interval between keep-alives, which also bounds how long one provider call may wait in
    // total.
    std::chrono::milliseconds keepAliveInterval;
    std::mutex mutex;
    bool stopping = false;
    // Weak pointers, so a finished stream's queue is freed with its handler; expired entries are
    // pruned whenever a new stream registers.
    std::vector<std::weak_ptr<Queue>> queues;

    // Live queues are collected under the set's lock and then notified each under its own lock, so
    // two locks are never held at once. A worker already blocked in wait_for wakes at once; any
    // other sees stopping within one wait.
    void stop() {
        std::vector<std::shared_ptr<Queue>> awake;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            for (const auto& queue : queues)
                if (auto alive = queue.lock()) awake.push_back(alive);
        }
        for (const auto& queue : awake) {
            std::lock_guard lock(queue->mutex);
            queue->wake.notify_all();
        }
    }
    bool isStopping() {
        std::lock_guard lock(mutex);
        return stopping;
    }
};

// Uses a default Options.
MyCloudDevServer::MyCloudDevServer(std::shared_ptr<MyEmbeddedCloud> cloud)
    : MyCloudDevServer(std::move(cloud), Options{}) {}

MyCloudDevServer::MyCloudDevServer(std::shared_ptr<MyEmbeddedCloud> cloud, Options options)
    : cloud_(std::move(cloud)),
      server_(std::make_unique<httplib::Server>()),
      streams_(std::make_shared<Streams>()) {
    // Copied in before route() builds the stream handlers that read it.
    streams_->keepAliveInterval = options.keepAliveInterval;
    server_->set_payload_max_length(kMaxBody);
    server_->set_read_timeout(kReadTimeoutSeconds, 0);
    server_->set_write_timeout(kWriteTimeoutSeconds, 0);
    // Idle keep-alive connections close after the same 2 seconds as slow reads.
    server_->set_keep_alive_timeout(kReadTimeoutSeconds);
    // httplib calls this factory to build its task queue, a pool of kWorkers threads.
    server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        // req.path holds no query: tokens and keys stay out of the log.
        MyUtils::log("curavia-cloud: " + req.method + " " + req.path + " " + std::to_string(res.status));
    });
    // Only answers that have no body yet (no route, for one) get the generic one.
    server_->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            // A handler that already wrote a body keeps it; for example, an authError 400 passes
            // through untouched.
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            // Any other error status, such as 404 for a path with no route, gets a one-line JSON
            // error.
            answer(res, res.status, {{"error", res.status == 404 ? "Not found" : "Request refused"}});
            return httplib::Server::HandlerResponse::Handled;
        }));
    // An exception that escapes a handler becomes a 500, and its message is never sent.
    server_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        answer(res, 500, {{"error", "Internal server error."}});
    });
    route();
}

MyCloudDevServer::~MyCloudDevServer() = default;

// Port 0 asks httplib for any free port and returns the one it chose; a result of zero or less
// means binding failed.
std::optional<int> MyCloudDevServer::bind(const std::string& host, int port) {
    if (port == 0) {
        const int bound = server_->bind_to_any_port(host);
        if (bound <= 0) return std::nullopt;
        return bound;
    }
    if (!server_->bind_to_port(host, port)) return std::nullopt;
    return port;
}

// Blocks, serving requests until stop(); bind must have succeeded first.
bool MyCloudDevServer::listen() {
    return server_->listen_after_bind();
}

// The streams are told first, so each stream's worker leaves its wait and ends its response
// instead of waiting out its interval.
void MyCloudDevServer::stop() {
    streams_->stop();
    server_->stop();
}

void MyCloudDevServer::route() {
    // The handlers capture this shared_ptr rather than this, so the cloud stays alive as long as
    // any handler does.
    auto cloud = cloud_;

    server_->Post(
        R"(/identitytoolkit\.googleapis\.com/v1/accounts:(\w+))",
        withBody([cloud](const httplib::Request& req, const std::string& text, httplib::Response& res) {
            // The word after "accounts:" in the path; for example, signUp from a path ending in
            // accounts:signUp.
            const std::string operation = req.matches[1];
            const MyJson body = parseJsonOrDiscarded(text);
            if (body.is_discarded() || !body.is_object())
                return badRequest(res, "Invalid JSON payload received.");

            // Sign-up and sign-in share one reply; only sign-in adds an empty displayName and
            // registered true.
            if (operation == "signUp" || operation == "signInWithPassword") {
                const bool isSignUp = operation == "signUp";
                const auto result =
                    isSignUp ? cloud->signUp(textField(body, "email"), textField(body, "password"))
                             : cloud->signIn(textField(body, "email"), textField(body, "password"));
                if (result.failure) return authError(res, *result.failure);
                const auto& session = *result.value;
                MyJson reply = {{"kind", isSignUp ? "identitytoolkit#SignupNewUserResponse"
                                                  : "identitytoolkit#VerifyPasswordResponse"},
                                {"localId", session.user.uid},
                                {"email", session.user.email},
                                {"idToken", session.idToken},
                                {"refreshToken", session.refreshToken},
                                {"expiresIn", expiresIn(session)}};
                if (!isSignUp) {
                    reply["displayName"] = "";
                    reply["registered"] = true;
                }
                return answer(res, 200, reply);
            }
            if (operation == "sendOobCode") {
                const std::string type = textField(body, "requestType");
                // A missing type and an unsupported type are separate errors; only PASSWORD_RESET
                // is served.
                if (type.empty()) return authError(res, {MyCloudFailure::Kind::Auth, "MISSING_REQ_TYPE"});
                if (type != "PASSWORD_RESET")
                    return authError(
                        res, {MyCloudFailure::Kind::Auth, "INVALID_REQ_TYPE : Unsupported request type"});
                const std::string email = textField(body, "email");
                if (const auto failure = cloud->sendPasswordReset(email)) return authError(res, *failure);
                return answer(res, 200,
                              {{"kind", "identitytoolkit#GetOobConfirmationCodeResponse"}, {"email", email}});
            }
            if (operation == "lookup") {
                const auto result = cloud->lookup(textField(body, "idToken"));
                if (result.failure) return authError(res, *result.failure);
                const auto& account = *result.value;
                // Times are milliseconds written as decimal strings, and lastLoginAt appears only
                // when the account has one.
                MyJson user = {{"localId", account.user.uid},
                               {"email", account.user.email},
                               {"emailVerified", account.user.emailVerified},
                               {"disabled", account.disabled},
                               {"providerUserInfo",
                                {{{"providerId", "password"},
                                  {"federatedId", account.user.email},
                                  {"email", account.user.email},
                                  {"rawId", account.user.email}}}},
                               {"createdAt", std::to_string(millisecondsOf(account.createdAt))}};
                if (account.lastLoginAt)
                    user["lastLoginAt"] = std::to_string(millisecondsOf(*account.lastLoginAt));
                return answer(res, 200,
                              {{"kind", "identitytoolkit#GetAccountInfoResponse"}, {"users", {user}}});
            }
            if (operation == "delete") {
                if (const auto failure = cloud->deleteAccount(textField(body, "idToken")))
                    return authError(res, *failure);
                return answer(res, 200, {{"kind", "identitytoolkit#DeleteAccountResponse"}});
            }
            if (operation == "resetPassword") {
                const auto result =
                    cloud->resetPassword(textField(body, "oobCode"), textField(body, "newPassword"));
                if (result.failure) return authError(res, *result.failure);
                return answer(res, 200,
                              {{"kind", "identitytoolkit#ResetPasswordResponse"},
                               {"email", *result.value},
                               {"requestType", "PASSWORD_RESET"}});
            }
            // Any other operation matches the route pattern but is unknown, so it gets a 404 that
            // echoes its name.
            answer(res, 404,
                   {{"error",
                     {{"code", 404},
                      {"message", "Not found: accounts:" + operation},
                      {"status", "NOT_FOUND"}}}});
        }));

    server_->Post(
        R"(/securetoken\.googleapis\.com/v1/token)",
        withBody([cloud](const httplib::Request& req, const std::string& text, httplib::Response& res) {
            // The clients send a form; a JSON body (snake or camel case) is accepted too.
            std::string grantType;
            std::string refreshToken;
            // rfind at position 0 tests for a prefix, so a Content-Type with parameters after
            // application/json also counts as JSON.
            if (req.get_header_value("Content-Type").rfind("application/json", 0) == 0) {
                const MyJson body = parseJsonOrDiscarded(text);
                if (body.is_discarded() || !body.is_object())
                    return badRequest(res, "Invalid JSON payload received.");
                // The snake_case spelling wins when both spellings are present.
                grantType = textField(body, body.contains("grant_type") ? "grant_type" : "grantType");
                refreshToken =
                    textField(body, body.contains("refresh_token") ? "refresh_token" : "refreshToken");
            } else {
                httplib::Params form;
                // Form bodies are decoded with httplib's query parser; a missing field stays
                // empty.
                httplib::detail::parse_query_text(text, form);
                if (const auto found = form.find("grant_type"); found != form.end())
                    grantType = found->second;
                if (const auto found = form.find("refresh_token"); found != form.end())
                    refreshToken = found->second;
            }
            // A missing grant type and any type other than refresh_token are separate errors, both
            // checked before the cloud is asked.
            if (grantType.empty()) return authError(res, {MyCloudFailure::Kind::Auth, "MISSING_GRANT_TYPE"});
            if (grantType != "refresh_token")
                return authError(res, {MyCloudFailure::Kind::Auth, "INVALID_GRANT_TYPE"});
            const auto result = cloud->refresh(refreshToken);
            if (result.failure) return authError(res, *result.failure);
            const auto& session = *result.value;
            // The same idToken is sent as both access_token and id_token.
            answer(res, 200,
                   {{"access_token", session.idToken},
                    {"expires_in", expiresIn(session)},
                    {"token_type", "Bearer"},
                    {"refresh_token", session.refreshToken},
                    {"id_token", session.idToken},
                    {"user_id", session.user.uid},
                    {"project_id", cloud->settings().projectId}});
        }));

    // Realtime Database REST: the location is the URL path without ".json".
    const auto idToken = [](const httplib::Request& req) -> std::optional<std::string> {
        // The token comes from the auth query parameter; with no such parameter the cloud receives
        // nullopt and decides.
        if (!req.has_param("auth")) return std::nullopt;
        return req.get_param_value("auth");
    };
    const auto succeed = [](const httplib::Request& req, httplib::Response& res, const MyJson& value) {
        // print=silent answers 204 with no body, print=pretty indents by 2, and anything else is
        // compact.
        const std::string print = req.has_param("print") ? req.get_param_value("print") : std::string();
        if (print == "silent") {
            res.status = 204;
            return;
        }
        res.status = 200;
        res.set_content(print == "pretty" ? value.dump(2) : value.dump(), kJson);
    };
    // Captures the path between the leading slash and .json as the location; for example, users/a
    // from /users/a.json.
    const std::string databasePath = R"(/(.*)\.json)";

    // The streaming GET: the whole value first, then every change under the location, with a
    // keep-alive when nothing happened for a while; auth_revoked ends it once the token lapses.
    const auto stream = [cloud, idToken, streams = streams_](const httplib::Request& req,
                                                             httplib::Response& res) {
        // Created before listening, so the callback has its queue from the very first event.
        auto queue = std::make_shared<Streams::Queue>();
        const auto token = idToken(req);
        // The callback only appends under the queue lock and signals wake; the cloud holds its
        // listeners while it waits for that lock.
        const auto listening = cloud->listen(token, req.matches[1], [queue](const MyDatabaseEvent& event) {
            const char* type = event.kind == MyDatabaseEvent::Kind::Patch ? "patch" : "put";
            std::lock_guard lock(queue->mutex);
            queue->texts.push_back(eventText(type, {{"path", event.path}, {"data", event.data}}));
            queue->wake.notify_all();
        });
        // A refused listen answers with a plain error and never starts a stream.
        if (listening.failure) return databaseError(res, *listening.failure);
        {
            std::lock_guard lock(streams->mutex);
            // Entries from finished streams are dropped here, so the list grows only with live
            // streams.
            std::erase_if(streams->queues, [](const auto& q) { return q.expired(); });
            streams->queues.push_back(queue);
        }
        res.set_header("Cache-Control", "no-cache");
        res.set_chunked_content_provider(
            "text/event-stream",
            [cloud, streams, queue, token](std::size_t, httplib::DataSink& sink) {
                // Waits a second at a time, so that a lapsed token and a stopping server are seen
                // soon. The queue's lock is never held while the cloud is asked: a writer holds the
                // cloud's listeners while it waits for that lock.
                const auto wait =
                    std::min<std::chrono::milliseconds>(streams->keepAliveInterval, std::chrono::seconds(1));
                // The keep-alive deadline: one full interval after this call began, however many
                // shorter waits pass before it.
                const auto until = std::chrono::steady_clock::now() + streams->keepAliveInterval;
                std::deque<std::string> texts;
                bool lapsed = false;
                for (;;) {
                    {
                        std::unique_lock lock(queue->mutex);
                        // Waits only when nothing is queued; a timed-out or spurious wake simply
                        // goes round the loop again.
                        if (queue->texts.empty()) queue->wake.wait_for(lock, wait);
                        // Takes every queued text at once and leaves the queue empty for the
                        // callback.
                        texts.swap(queue->texts);
                    }
                    // Returning false ends the response, which frees the worker.
                    if (streams->isStopping()) return false;
                    // A value from checkIdToken is a failure, meaning the token no longer passes,
                    // and that ends the stream below.
                    lapsed = cloud->checkIdToken(token).has_value();
                    // Leaves the loop once there is something to send, the token has lapsed, or
                    // the keep-alive deadline has passed.
                    if (!texts.empty() || lapsed || std::chrono::steady_clock::now() >= until) break;
                }
                // A failed write means the client is gone, and returning false ends the stream.
                for (const auto& text : texts)
                    if (!sink.write(text.data(), text.size())) return false;
                // Events already queued go out before auth_revoked, whose data is a JSON string;
                // done() then ends the response.
                if (lapsed) {
                    const std::string revoked = eventText("auth_revoked", "credential is no longer valid");
                    sink.write(revoked.data(), revoked.size());
                    sink.done();
                    return true;
                }
                // A keep-alive with null data is sent only after an interval with no events.
                if (texts.empty()) {
                    const std::string alive = eventText("keep-alive", nullptr);
                    return sink.write(alive.data(), alive.size());
                }
                return true;
            },
            [cloud, id = *listening.value](bool) { cloud->stopListening(id); });
    };

    server_->Get(
        databasePath, [cloud, idToken, succeed, stream](const httplib::Request& req, httplib::Response& res) {
            // Any Accept header containing text/event-stream switches to the streaming reply.
            if (req.get_header_value("Accept").find("text/event-stream") != std::string::npos)
                return stream(req, res);
            // shallow=true: the children's keys only; a child that is a map or a list reads as true.
            const bool shallow = req.has_param("shallow") && req.get_param_value("shallow") == "true";
            // X-Firebase-ETag: true asks for the value's version in the ETag header.
            if (!shallow && req.get_header_value("X-Firebase-ETag") == "true") {
                // Reads the value together with its version, which becomes the ETag header.
                const auto result = cloud->readVersioned(idToken(req), req.matches[1]);
                if (result.failure) return databaseError(res, *result.failure);
                res.set_header("ETag", result.value->version);
                return succeed(req, res, result.value->value);
            }
            const auto result = shallow ? cloud->readShallow(idToken(req), req.matches[1])
                                        : cloud->read(idToken(req), req.matches[1]);
            if (result.failure) return databaseError(res, *result.failure);
            succeed(req, res, *result.value);
        });

    // Shared by PUT (merge false) and PATCH (merge true).
    const auto write = [cloud, idToken, succeed](const httplib::Request& req, const std::string& body,
                                                 httplib::Response& res, bool merge) {
        // The token first: a request from nobody the service knows costs no parsing.
        if (const auto failure = cloud->checkIdToken(idToken(req))) return databaseError(res, *failure);
        // if-match: a PUT only while the location is still at that version; otherwise 412 with the
        // current value and its ETag.
        const std::string ifMatch = merge ? std::string() : req.get_header_value("if-match");
        // A blank condition (`""`) is a client's fault, never a reason to write unconditionally. A
        // header line with no value at all never reaches here: the HTTP library drops it.
        if (!merge && req.has_header("if-match") && ifMatch.find_first_not_of(" \t\"") == std::string::npos)
            return databaseError(res, {MyCloudFailure::Kind::InvalidData, "Invalid data; if-match is empty"});
        // Set by the parser when a merge object names more than kMaxMergeKeys children; it is
        // checked before the parse result, so this error takes priority.
        bool tooManyKeys = false;
        const MyJson value = merge ? parseJsonOrDiscarded(body, MyEmbeddedCloud::kMaxMergeKeys, tooManyKeys)
                                   : parseJsonOrDiscarded(body);
        if (tooManyKeys)
            return databaseError(res, {MyCloudFailure::Kind::InvalidData,
                                       "Invalid data; a merge may name at most " +
                                           std::to_string(MyEmbeddedCloud::kMaxMergeKeys) + " children"});
        if (value.is_discarded())
            return databaseError(res, {MyCloudFailure::Kind::InvalidData,
                                       "Invalid data; couldn't parse JSON object, array, or value."});
        // Filled by setIfVersion on a version mismatch with the current value and its version.
        MyVersionedValue current;
        // PATCH merges, PUT without if-match overwrites, and PUT with if-match writes only while
        // the location is still at that version.
        const auto failure =
            merge             ? cloud->update(idToken(req), req.matches[1], value)
            : ifMatch.empty() ? cloud->set(idToken(req), req.matches[1], value)
                              : cloud->setIfVersion(idToken(req), req.matches[1], value, ifMatch, &current);
        // A Stale failure answers 412 with the current value as the body and its version as the
        // ETag, which lets the client retry against it.
        if (failure && failure->kind == MyCloudFailure::Kind::Stale) {
            res.set_header("ETag", current.version);
            return answer(res, 412, current.value);
        }
        if (failure) return databaseError(res, *failure);
        // On success the written value is echoed back, or nothing at all with print=silent.
        succeed(req, res, value);
    };
    server_->Put(databasePath, withBody([write](const httplib::Request& req, const std::string& body,
                                                httplib::Response& res) { write(req, body, res, false); }));
    server_->Patch(databasePath, withBody([write](const httplib::Request& req, const std::string& body,
                                                  httplib::Response& res) { write(req, body, res, true); }));
}

}  // namespace curavia
