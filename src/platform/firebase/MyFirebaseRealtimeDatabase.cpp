/*
 * Talks to the realtime database over REST and server-sent events. Reads and writes go through
 * request, which gets an ID token, builds the URL, and sends. On a first 401/403 it repeats once
 * with a renewed token, then maps the status to a database error. Each listener is a Stream served
 * by connect, which opens a streaming GET that receive parses piece by piece. endStream
 * unregisters the stream and reports why it ended. streams_, observers_, connected_, running_ and
 * lastActivity_ are shared under mutex_. report publishes connectivity changes, and probe sends a
 * shallow GET when the client has been idle. Instances come from make as shared_ptr because every
 * callback holds weak_from_this.
 */
#include "platform/firebase/MyFirebaseRealtimeDatabase.h"

#include <time.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "core/MyClock.h"
#include "core/MyDispatch.h"
#include "platform/firebase/MyEventStream.h"
#include "platform/firebase/MySecretRedactor.h"

namespace curavia {

namespace {

using Clock = std::chrono::steady_clock;

// Every error description built here passes through MySecretRedactor::redact before callers see
// it.
MyError databaseError(long code, const std::string& description) {
    return MyError{kDatabaseErrorDomain, code, MySecretRedactor::redact(description)};
}

// The server's own words: {"error": "Permission denied"}.
std::string serverMessage(const MyHttpResponse& response) {
    // Parsing does not throw: a non-JSON body is discarded, and the message falls back to, for
    // example, "HTTP 503".
    const MyJson body = MyJson::parse(response.body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) {
        std::string message = body["error"].get<std::string>();
        if (message.size() > 200) message.resize(200);
        return message;
    }
    return "HTTP " + std::to_string(response.status);
}

bool isRefusal(long status) {
    return status == 401 || status == 403;
}

// The match ignores case: "Auth token is expired" gives true. The "HTTP 401" fallback gives false.
bool saysExpired(const MyHttpResponse& response) {
    std::string message = serverMessage(response);
    std::transform(message.begin(), message.end(), message.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return message.find("expired") != std::string::npos;
}

// How long the server asked to be left alone: Retry-After in seconds or as an HTTP date.
std::optional<std::chrono::milliseconds> retryAfterOf(const MyHttpResponse& response) {
    // The header is looked up under its lowercase name.
    const auto found = response.headers.find("retry-after");
    if (found == response.headers.end()) return std::nullopt;
    const std::string& text = found->second;
    long long seconds = 0;
    // The whole text must be a non-negative integer. For example, "120" waits 120 s, and "100000"
    // is capped at 86400 s.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (ec == std::errc() && end == text.data() + text.size() && seconds >= 0)
        return std::chrono::seconds(std::min(seconds, 24LL * 3600));
    std::tm date{};
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> std::get_time(&date, "%a, %d %b %Y %H:%M:%S GMT");
    if (in.fail()) return std::nullopt;
    const auto at = std::chrono::system_clock::from_time_t(::timegm(&date));
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(at - MyClock::now());
    // A date already past gives 0, and one more than a day ahead gives 24 h.
    return std::clamp<std::chrono::milliseconds>(wait, std::chrono::milliseconds(0), std::chrono::hours(24));
}

// The outbox keeps a write unless the answer is one of the refusals for good (permission denied,
// invalid data): whatever may pass later is a network error here, with the server's Retry-After.
MyOptionalError errorOf(const MyHttpResponse& response) {
    const long status = response.status;
    // Checks run in order: refusals, 412, 400/413, busy answers, redirects, then everything else
    // as OperationFailed. For example, 404 ends in the last branch.
    if (status >= 200 && status < 300) return std::nullopt;
    if (isRefusal(status)) {
        if (saysExpired(response))
            return databaseError(kDatabaseErrorExpiredToken,
                                 "The session's token expired and could not be renewed.");
        return databaseError(kDatabaseErrorPermissionDenied,
                             "Permission denied (" + serverMessage(response) + ").");
    }
    // setValueIfVersion's if-match gets 412 when the stored ETag differs.
    if (status == 412)
        return databaseError(kDatabaseErrorDataStale, "The location changed since it was read (HTTP 412).");
    if (status == 400 || status == 413)
        return databaseError(kDatabaseErrorInvalidData,
                             "The database refused the data (" + serverMessage(response) + ").");
    // 5xx, 408 and 429 become network errors carrying the server's Retry-After, so the outbox
    // keeps the write.
    if (status >= 500 || status == 408 || status == 429) {
        MyError busy = databaseError(kDatabaseErrorNetwork,
                                     "The database is unavailable (" + serverMessage(response) + ").");
        busy.retryAfter = retryAfterOf(response);
        return busy;
    }
    if (status >= 300 && status < 400)
        return databaseError(
            kDatabaseErrorOperationFailed,
            "The database answered a redirect, which is not followed (HTTP " + std::to_string(status) + ").");
    return databaseError(kDatabaseErrorOperationFailed,
                         "The database refused the request (" + serverMessage(response) + ").");
}

// A renewal the account itself refused (revoked session, disabled or deleted account) ends the
// session: sign in again. Any other failed renewal (no answer, 5xx, 429) may pass later.
bool endsTheSession(const MyError& renewal) {
    // Only these three renewal codes end the session. Every other token failure is treated as a
    // network error by the callers below.
    return renewal.code == kAuthErrorInvalidUserToken || renewal.code == kAuthErrorUserDisabled ||
           renewal.code == kAuthErrorUserNotFound;
}

}  // namespace

// A zero probe interval disables probing entirely, since only make and probe itself schedule a
// probe.
std::shared_ptr<MyFirebaseRealtimeDatabase> MyFirebaseRealtimeDatabase::make(
    MyFirebaseEndpoints endpoints, std::shared_ptr<MyFirebaseAuthService> auth,
    std::shared_ptr<MyHttpClient> http, Options options) {
    std::shared_ptr<MyFirebaseRealtimeDatabase> database(
        new MyFirebaseRealtimeDatabase(std::move(endpoints), std::move(auth), std::move(http), options));
    if (options.probeInterval.count() > 0) database->scheduleProbe(std::chrono::milliseconds(0));
    return database;
}

MyFirebaseRealtimeDatabase::MyFirebaseRealtimeDatabase(MyFirebaseEndpoints endpoints,
                                                       std::shared_ptr<MyFirebaseAuthService> auth,
                                                       std::shared_ptr<MyHttpClient> http, Options options)
    : endpoints_(std::move(endpoints)), auth_(std::move(auth)), http_(std::move(http)), options_(options) {}

// Reuses the versioned read without the ETag header and drops the empty version.
void MyFirebaseRealtimeDatabase::readValue(
    const std::string& path, std::function<void(MyJson value, MyOptionalError error)> completion) {
    readVersioned(
        path,
        completion ? [completion](MyJson value, std::string,
                                  MyOptionalError error) { completion(std::move(value), std::move(error)); }
                   : std::function<void(MyJson, std::string, MyOptionalError)>(),
        false);
}

void MyFirebaseRealtimeDatabase::readVersioned(
    const std::string& path,
    std::function<void(MyJson value, std::string version, MyOptionalError error)> completion) {
    readVersioned(path, std::move(completion), true);
}

void MyFirebaseRealtimeDatabase::readVersioned(
    const std::string& path,
    std::function<void(MyJson value, std::string version, MyOptionalError error)> completion,
    bool withVersion) {
    // Failures found before sending are posted on the background queue, the same queue the read's
    // answers use. Writes answer on the main queue instead.
    const auto finish = [completion](MyJson value, MyOptionalError error) {
        if (!completion) return;
        MyDispatch::background().async([completion, value = std::move(value), error = std::move(error)] {
            completion(value, {}, error);
        });
    };
    MyOptionalError invalid;
    // The path is checked before asking for a token, so a bad key fails without touching auth or
    // the network.
    if (!endpoints_.databaseUrl(path, std::nullopt, {}, invalid)) return finish(MyJson(), invalid);

    request(
        "GET", path, {}, false,
        [completion, withVersion](MyHttpResponse response, MyOptionalError error) {
            if (!completion) return;
            // Answers are parsed on the background queue, not on the transport's thread.
            MyDispatch::background().async([completion, withVersion, response = std::move(response),
                                            error = std::move(error)] {
                // A transport or status error gives null JSON and an empty version.
                if (error) return completion(MyJson(), {}, error);
                // Malformed JSON is reported by its size only, never its content.
                MyJson value = MyJson::parse(response.body, nullptr, false);
                if (value.is_discarded())
                    return completion(MyJson(), {},
                                      databaseError(kDatabaseErrorInvalidData,
                                                    "The database answered malformed JSON (" +
                                                        std::to_string(response.body.size()) + " bytes)."));
                std::string version;
                if (withVersion) {
                    // With "X-Firebase-ETag: true" sent, an answer lacking an ETag cannot be used
                    // for a later if-match, so it fails as InvalidData.
                    const auto etag = response.headers.find("etag");
                    if (etag == response.headers.end() || etag->second.empty())
                        return completion(
                            MyJson(), {},
                            databaseError(kDatabaseErrorInvalidData,
                                          "The database answered no ETag for a versioned read."));
                    version = etag->second;
                }
                completion(std::move(value), std::move(version), std::nullopt);
            });
        },
        withVersion ? std::vector<std::string>{"X-Firebase-ETag: true"} : std::vector<std::string>{});
}

void MyFirebaseRealtimeDatabase::setValueIfVersion(const std::string& path, const MyJson& value,
                                                   const std::string& version,
                                                   std::function<void(MyOptionalError error)> completion) {
    const auto finish = [completion](MyOptionalError error) {
        if (completion)
            MyDispatch::main().async([completion, error = std::move(error)] { completion(error); });
    };
    // The version goes into a header line: it may not break it.
    if (version.empty() || version.find_first_of("\r\n") != std::string::npos)
        return finish(databaseError(kDatabaseErrorInvalidData, "A conditional write needs a version."));
    std::string body;
    try {
        // dump throws MyJson::exception for a string that is not valid UTF-8. Catching it here
        // turns it into InvalidData.
        body = value.dump();
    } catch (const MyJson::exception&) {
        return finish(
            databaseError(kDatabaseErrorInvalidData, "The values to write are not valid UTF-8 text."));
    }
    MyOptionalError invalid;
    if (!endpoints_.databaseUrl(path, std::nullopt, {}, invalid)) return finish(invalid);

    request("PUT", path, std::move(body), false,
            [finish](MyHttpResponse, MyOptionalError error) { finish(std::move(error)); },
            {"if-match: " + version});
}

void MyFirebaseRealtimeDatabase::updateChildValues(const std::string& path, const MyJson& children,
                                                   std::function<void(MyOptionalError error)> completion) {
    const auto finish = [completion](MyOptionalError error) {
        if (completion)
            MyDispatch::main().async([completion, error = std::move(error)] { completion(error); });
    };
    // A PATCH body must be an object. An array or scalar is refused before sending.
    if (!children.is_object())
        return finish(databaseError(kDatabaseErrorInvalidData, "A merge update needs a map of children."));
    std::string body;
    try {
        body = children.dump();
    } catch (const MyJson::exception&) {
        return finish(
            databaseError(kDatabaseErrorInvalidData, "The values to write are not valid UTF-8 text."));
    }
    MyOptionalError invalid;
    if (!endpoints_.databaseUrl(path, std::nullopt, {}, invalid)) return finish(invalid);

    request("PATCH", path, std::move(body), false,
            [finish](MyHttpResponse, MyOptionalError error) { finish(std::move(error)); });
}

// The current state, if one is known yet, is posted under the same lock that report uses. So a new
// observer sees it before any later change.
void MyFirebaseRealtimeDatabase::observeConnected(std::function<void(bool connected)> observer) {
    if (!observer) return;
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(observer));
    std::lock_guard lock(mutex_);
    observers_.push_back(shared);
    if (connected_) MyDispatch::main().async([shared, connected = *connected_] { (*shared)(connected); });
}

void MyFirebaseRealtimeDatabase::request(std::string method, std::string path, std::string body, bool renewed,
                                         Answer answer, std::vector<std::string> headers) {
    // renewed asks idToken for a fresh token rather than a cached one.
    auth_->idToken(renewed, [weak = weak_from_this(), method = std::move(method), path = std::move(path),
                             body = std::move(body), renewed, answer, headers = std::move(headers)](
                                std::optional<std::string> token, MyOptionalError tokenError) mutable {
        const auto self = weak.lock();
        // If the database was released while the token was pending, the answer still arrives, as a
        // network error.
        if (!self)
            return answer({}, databaseError(kDatabaseErrorNetwork, "The database client was released."));
        if (tokenError) {
            // Only an auth network failure marks the database disconnected.
            if (tokenError->code == kAuthErrorNetwork) self->report(false);
            const auto code =
                endsTheSession(*tokenError) ? kDatabaseErrorExpiredToken : kDatabaseErrorNetwork;
            return answer(
                {}, databaseError(code, "The session could not be renewed: " + tokenError->description));
        }
        MyOptionalError invalid;
        // A missing token (signed out) leaves out the auth= parameter.
        const auto url = self->endpoints_.databaseUrl(path, token, {}, invalid);
        if (!url) return answer({}, invalid);
        {
            std::lock_guard lock(self->mutex_);
            // running_ counts sends in flight, and probe waits while it is above zero.
            ++self->running_;
        }
        MyHttpRequest request{method, *url, {"Content-Type: application/json"}, body};
        request.headers.insert(request.headers.end(), headers.begin(), headers.end());
        self->http_->send(std::move(request), [weak, method, path, body, renewed, headers,
                                               hadToken = token.has_value(),
                                               answer](MyHttpResponse response) mutable {
            const auto self = weak.lock();
            if (!self)
                return answer({}, databaseError(kDatabaseErrorNetwork, "The database client was released."));
            {
                std::lock_guard lock(self->mutex_);
                --self->running_;
                // Every answer refreshes lastActivity_, which postpones the next probe.
                self->lastActivity_ = Clock::now();
            }
            if (response.failure) {
                self->report(false);
                return answer({}, databaseError(kDatabaseErrorNetwork,
                                                "The database could not be reached: " + *response.failure));
            }
            // Any HTTP answer, even an error status, proves the server is reachable.
            self->report(true);
            // A refusal counts only for a fresh token: a session ended elsewhere (a new password)
            // makes its tokens unknown to the server before they expire, which the server words as
            // a refusal. So one renewal and one repeat, whatever the wording; a renewal the account
            // refuses ends the session, and a second refusal is final.
            if (isRefusal(response.status) && hadToken && !renewed)
                return self->request(std::move(method), std::move(path), std::move(body), true,
                                     std::move(answer), std::move(headers));
            // errorOf returns nothing for 2xx, so success reaches the answer with no error.
            auto error = errorOf(response);
            answer(std::move(response), std::move(error));
        });
    });
}

struct MyFirebaseRealtimeDatabase::Stream {
    // Assigned from ++lastStream_ in listen under the mutex.
    MyListenerId id = 0;
    std::string path;
    std::function<void(MyDatabaseEvent)> onEvent;
    std::function<void(MyError)> onEnd;
    // Set by stopListening. Queued onEvent and onEnd tasks check it at delivery and drop
    // themselves once it is set.
    std::atomic<bool> stopped = false;
    std::shared_ptr<std::atomic<bool>> cancelConnection;  // the connection's; guarded by the database's mutex
};

// One streaming GET of a stream; read on the transport's thread only.
struct MyFirebaseRealtimeDatabase::Connection {
    // Keeps partial events between pieces, so an event may span several pieces.
    MyEventStreamParser parser;
    // Shared with the streaming request and with the Stream, so receive or stopListening can cut
    // the connection.
    std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
    std::optional<MyError> ending;  // why the stream ends, found in what it said
    // Set when the server revokes the auth, so the completion reconnects with a renewed token
    // instead of ending.
    bool revoked = false;
    // Ensures the first piece reports connected only once per connection.
    bool answered = false;
};

// The stream is registered before connecting. An immediate failure therefore removes it again
// through endStream, and its onEnd arrives on the main queue after listen has returned the id.
MyListenerId MyFirebaseRealtimeDatabase::listen(const std::string& path,
                                                std::function<void(MyDatabaseEvent)> onEvent,
                                                std::function<void(MyError)> onEnd) {
    auto stream = std::make_shared<Stream>();
    stream->path = path;
    stream->onEvent = std::move(onEvent);
    stream->onEnd = std::move(onEnd);
    {
        std::lock_guard lock(mutex_);
        stream->id = ++lastStream_;
        streams_[stream->id] = stream;
    }
    MyOptionalError invalid;
    if (!endpoints_.databaseUrl(path, std::nullopt, {}, invalid))
        endStream(stream, *invalid);
    else
        connect(stream, false);
    return stream->id;
}

// An unknown or already ended id is ignored.
void MyFirebaseRealtimeDatabase::stopListening(MyListenerId listener) {
    std::lock_guard lock(mutex_);
    const auto found = streams_.find(listener);
    if (found == streams_.end()) return;
    found->second->stopped = true;
    if (found->second->cancelConnection) *found->second->cancelConnection = true;
    streams_.erase(found);
}

void MyFirebaseRealtimeDatabase::connect(const std::shared_ptr<Stream>& stream, bool renewed) {
    auth_->idToken(renewed, [weak = weak_from_this(), stream, renewed](std::optional<std::string> token,
                                                                       MyOptionalError tokenError) {
        const auto self = weak.lock();
        // A released database or a stopped stream ends quietly, with no onEnd.
        if (!self || stream->stopped) return;
        if (tokenError) {
            if (tokenError->code == kAuthErrorNetwork) self->report(false);
            const auto code =
                endsTheSession(*tokenError) ? kDatabaseErrorExpiredToken : kDatabaseErrorNetwork;
            return self->endStream(
                stream, databaseError(code, "The session could not be renewed: " + tokenError->description));
        }
        MyOptionalError invalid;
        const auto url = self->endpoints_.databaseUrl(stream->path, token, {}, invalid);
        if (!url) return self->endStream(stream, *invalid);
        auto connection = std::make_shared<Connection>();
        {
            std::lock_guard lock(self->mutex_);
            // stopListening also takes this mutex, so either it sees the cancel flag or this check
            // sees stopped. No connection is left uncancellable.
            if (stream->stopped) return;
            stream->cancelConnection = connection->cancel;
        }
        MyHttpRequest request{"GET", *url, {"Accept: text/event-stream"}, {}, std::nullopt};
        // Pieces go to receive on the transport's thread. The cancel flag and idle timeout let the
        // transport cut the GET.
        request.streaming = MyHttpStreaming{[weak, stream, connection](std::string_view piece) {
                                                if (const auto self = weak.lock())
                                                    self->receive(stream, *connection, piece);
                                            },
                                            connection->cancel, self->options_.streamIdleTimeout};
        self->http_->send(std::move(request), [weak, stream, connection, renewed,
                                               hadToken = token.has_value()](MyHttpResponse response) {
            const auto self = weak.lock();
            if (!self || stream->stopped) return;
            // Revocation takes priority over an ending and reconnects with a renewed token.
            if (connection->revoked) return self->connect(stream, true);
            if (connection->ending) return self->endStream(stream, *connection->ending);
            if (response.failure) {
                self->report(false);
                return self->endStream(stream,
                                       databaseError(kDatabaseErrorNetwork,
                                                     "The database stream was cut: " + *response.failure));
            }
            self->report(true);
            // A 2xx status here means the server closed a stream that should stay open, so it ends
            // as a network error.
            if (response.status >= 200 && response.status < 300)
                return self->endStream(
                    stream, databaseError(kDatabaseErrorNetwork, "The database closed the stream."));
            // As in request, a first refusal for a token repeats once with a renewed one.
            if (isRefusal(response.status) && hadToken && !renewed) return self->connect(stream, true);
            // The fallback only guards the 2xx case, which is already handled above.
            self->endStream(stream, errorOf(response).value_or(databaseError(
                                        kDatabaseErrorOperationFailed, "The database refused the stream.")));
        });
    });
}

// Runs on the transport's thread, piece by piece, in order.
void MyFirebaseRealtimeDatabase::receive(const std::shared_ptr<Stream>& stream, Connection& connection,
                                         std::string_view piece) {
    // After an ending or revocation, the rest of the stream is ignored until the cancel takes
    // effect.
    if (connection.ending || connection.revoked || stream->stopped) return;
    {
        std::lock_guard lock(mutex_);
        lastActivity_ = Clock::now();
    }
    if (!connection.answered) {
        connection.answered = true;
        report(true);
    }
    std::vector<MyServerSentEvent> events;
    std::string broken;
    // Events parsed before a broken part are still handled. broken describes what could not be
    // read.
    const bool readable = connection.parser.feed(piece, events, broken);
    for (const auto& event : events) {
        MyDatabaseStreamMessage message;
        if (auto error = decodeDatabaseStreamEvent(event, message)) {
            connection.ending = std::move(error);
            break;
        }
        using Kind = MyDatabaseStreamMessage::Kind;
        if (message.kind == Kind::Change) {
            // Changes are posted in order on the main queue and dropped if the listener stopped
            // meanwhile.
            MyDispatch::main().async([stream, change = std::move(message.change)] {
                if (!stream->stopped && stream->onEvent) stream->onEvent(change);
            });
        } else if (message.kind == Kind::Cancel) {
            // A cancel from the server ends the stream as PermissionDenied, with the server's
            // reason.
            connection.ending =
                databaseError(kDatabaseErrorPermissionDenied,
                              "The database cancelled the listening (" + message.reason + ").");
            break;
        } else if (message.kind == Kind::AuthRevoked) {
            connection.revoked = true;
            break;
        }
    }
    // A parse failure counts only if no other ending was found first.
    if (!readable && !connection.ending) connection.ending = databaseError(kDatabaseErrorInvalidData, broken);
    // What comes after is not read: the connection ends here.
    if (connection.ending || connection.revoked) *connection.cancel = true;
}

// Removing the stream first makes a later stopListening with its id do nothing.
void MyFirebaseRealtimeDatabase::endStream(const std::shared_ptr<Stream>& stream, const MyError& why) {
    {
        std::lock_guard lock(mutex_);
        streams_.erase(stream->id);
    }
    MyDispatch::main().async([stream, why] {
        if (!stream->stopped && stream->onEnd) stream->onEnd(why);
    });
}

// Only changes are posted: repeated reports of the same state do nothing.
void MyFirebaseRealtimeDatabase::report(bool connected) {
    std::lock_guard lock(mutex_);
    if (connected_ == connected) return;
    connected_ = connected;
    // Posted under the lock so that reports reach the main queue in the order they were found.
    MyDispatch::main().async([observers = observers_, connected] {
        for (const auto& observer : observers) (*observer)(connected);
    });
}

void MyFirebaseRealtimeDatabase::scheduleProbe(std::chrono::milliseconds delay) {
    // The timer holds a weak reference, so releasing the database stops the probing.
    http_->after(delay, [weak = weak_from_this()] {
        if (const auto self = weak.lock()) self->probe();
    });
}

void MyFirebaseRealtimeDatabase::probe() {
    {
        std::lock_guard lock(mutex_);
        // With no activity yet, idleFor is the maximum duration and the probe runs at once.
        const auto idleFor = lastActivity_ ? Clock::now() - *lastActivity_ : Clock::duration::max();
        if (running_ > 0 || idleFor < options_.probeInterval) {
            // For example, with a 30 s interval and the last activity 10 s ago, the probe waits 20
            // s. While requests run, it waits a whole interval.
            const auto wait =
                running_ > 0
                    ? options_.probeInterval
                    : std::chrono::duration_cast<std::chrono::milliseconds>(options_.probeInterval - idleFor);
            scheduleProbe(std::max(wait, std::chrono::milliseconds(1)));
            return;
        }
    }
    MyOptionalError ignored;
    // The probe sends no token, so even a refusal proves the server answers. The empty path has no
    // key to reject, so the fallback is not reached.
    const auto url = endpoints_.databaseUrl({}, std::nullopt, "shallow=true", ignored);
    http_->send(MyHttpRequest{"GET", url.value_or(endpoints_.database), {}, {}},
                [weak = weak_from_this()](MyHttpResponse response) {
                    const auto self = weak.lock();
                    if (!self) return;
                    self->report(!response.failure);
                    // Every probe answer schedules the next one a whole interval later.
                    self->scheduleProbe(self->options_.probeInterval);
                });
}

}  // namespace curavia
