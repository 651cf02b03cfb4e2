/*
 * Runs every HTTP request of the client on one worker thread through a single curl multi handle.
 * send and after only queue work under the worker's mutex and wake the poll. The run loop takes
 * the queued requests and the due timers, and start turns each request into an easy handle owned
 * by a Transfer in running. curl advances all transfers at once, and finish builds the
 * MyHttpResponse and calls the handler on the worker thread. When the client is destroyed, the
 * loop stops and cancelAll answers whatever is left.
 */
#include "platform/firebase/MyCurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <string_view>

#include "core/MyUtils.h"
#include "platform/firebase/MySecretRedactor.h"

namespace curavia {

namespace {

// curl_global_init must come before any other curl call and is not thread-safe itself, so
// call_once runs it once per process however many clients are made.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A handler must not take the worker down with it.
template <typename Work>
void runGuarded(Work&& work) {
    // An exception leaving a handler would reach the thread's function and end the process through
    // std::terminate; here it is only logged.
    try {
        work();
    } catch (const std::exception& e) {
        MyUtils::log(std::string("HTTP client: a handler failed: ") + MySecretRedactor::redact(e.what()));
    } catch (...) {
        MyUtils::log("HTTP client: a handler failed");
    }
}

}  // namespace

// multi, running and the Transfers are used only on the worker thread; stopping, incoming and
// timers are shared with the client's methods and guarded by mutex.
struct MyCurlHttpClient::Worker {
    // Its address is the user data of every callback, so the Transfer stays on the heap under a
    // unique_ptr until finish or cancelAll destroys it, which releases the easy handle and header
    // list.
    struct Transfer {
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        MyHttpRequest request;
        Handler handler;
        std::string body;
        std::map<std::string, std::string> answerHeaders;
        bool tooLarge = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};
        std::size_t maxBodyBytes = 0;

        ~Transfer() {
            if (easy) curl_easy_cleanup(easy);
            if (headers) curl_slist_free_all(headers);
        }
    };

    using Clock = std::chrono::steady_clock;

    explicit Worker(MyCurlOptions o) : options(o) {
        initCurlOnce();
        multi = curl_multi_init();
    }

    ~Worker() {
        if (multi) curl_multi_cleanup(multi);
    }

    void wake() {
        if (multi) curl_multi_wakeup(multi);
    }

    // A streaming request with a 2xx status hands each chunk to receive and keeps nothing; any
    // other answer is gathered in body. Answering 0 makes curl abort with a write error, which
    // finish reports as too large: with a cap of 100 and 90 bytes held, a 20-byte chunk is
    // refused.
    static std::size_t write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        if (const auto& streaming = transfer->request.streaming) {
            long status = 0;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
            if (status >= 200 && status < 300) {
                if (streaming->receive)
                    runGuarded([&] { streaming->receive(std::string_view(data, bytes)); });
                return bytes;
            }
        }
        if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
            transfer->tooLarge = true;
            return 0;  // makes curl stop the transfer
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    // Called about once a second while a transfer runs; a nonzero answer stops it.
    static int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        // progress is installed only for streaming requests, so streaming is present here;
        // answering 1 makes curl abort the transfer.
        const auto* transfer = static_cast<Transfer*>(user);
        const auto& cancelled = transfer->request.streaming->cancelled;
        return cancelled && cancelled->load() ? 1 : 0;
    }

    // One header line of the answer; a status line starts a new answer (after a 100 Continue).
    static std::size_t header(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        const std::string_view line(data, bytes);
        if (line.starts_with("HTTP/")) {
            transfer->answerHeaders.clear();
            return bytes;
        }
        const auto colon = line.find(':');
        // Lines without a colon, such as the blank line that ends the headers, are skipped, and so
        // is every line once 100 names are held. Names are lowercased, a repeated name keeps its
        // last value, and values are trimmed and cut to 1000 bytes.
        if (colon == std::string_view::npos || transfer->answerHeaders.size() >= 100) return bytes;
        std::string name(line.substr(0, colon));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
            value.remove_suffix(1);
        transfer->answerHeaders[std::move(name)] = std::string(value.substr(0, 1000));
        return bytes;
    }

    // When either handle cannot be made, or cannot be added to the multi handle, finish answers at
    // once with CURLE_FAILED_INIT, so the handler still gets a response.
    void start(MyHttpRequest request, Handler handler) {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        transfer->handler = std::move(handler);
        transfer->maxBodyBytes = options.maxBodyBytes;
        CURL* easy = transfer->easy = curl_easy_init();
        if (!multi || !easy) {
            finish(std::move(transfer), CURLE_FAILED_INIT);
            return;
        }
        const auto& r = transfer->request;
        curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // The loopback servers of the emulators and the dev server are never reached through a proxy.
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
        if (const auto& streaming = r.streaming) {
            // A stream runs as long as bytes keep coming (the server's keep-alives).
            const auto idleSeconds = std::max<long>(
                1,
                static_cast<long>(std::chrono::ceil<std::chrono::seconds>(streaming->idleTimeout).count()));
            // A stream has no overall time limit; curl aborts it when under 1 byte per second
            // arrives for idleSeconds. That is the idle timeout rounded up to whole seconds and at
            // least 1: 1500 ms gives 2 s, and 0 gives 1 s. Progress is switched on only for the
            // cancel check.
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 0L);
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, idleSeconds);
            curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Worker::progress);
            curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
        } else {
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
        }
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Worker::header);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        // POSTFIELDS points into the request's body, which the Transfer owns, so it lasts as long
        // as the transfer. A method other than GET and POST goes as a custom request that still
        // sends this body.
        if (r.method != "GET") {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(r.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.c_str());
            if (r.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        }
        for (const auto& header : r.headers)
            transfer->headers = curl_slist_append(transfer->headers, header.c_str());
        // An empty Expect header stops curl from waiting for a 100 Continue before it sends a
        // body.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            finish(std::move(transfer), CURLE_FAILED_INIT);
            return;
        }
        running.emplace(easy, std::move(transfer));
    }

    // On failure the text is the cap message when write refused the body, else curl's error name
    // with the error buffer's details. Even a successful transfer counts as failed when its status
    // is 0. The Transfer and its easy handle are destroyed before the handler runs.
    void finish(std::unique_ptr<Transfer> transfer, CURLcode result) {
        MyHttpResponse response;
        if (result == CURLE_OK) {
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
            response.body = std::move(transfer->body);
            response.headers = std::move(transfer->answerHeaders);
        } else if (transfer->tooLarge) {
            response.failure =
                "The answer is larger than " + std::to_string(options.maxBodyBytes) + " bytes.";
        } else {
            std::string text = curl_easy_strerror(result);
            if (transfer->errorBuffer[0]) text += std::string(" (") + transfer->errorBuffer + ")";
            response.failure = MySecretRedactor::redact(text);
        }
        if (response.status == 0 && !response.failure) response.failure = "The server sent no HTTP answer.";
        auto handler = std::move(transfer->handler);
        transfer.reset();
        if (handler) runGuarded([&] { handler(std::move(response)); });
    }

    // Each easy handle leaves the multi handle before its Transfer is destroyed in finish; handles
    // not found in running are skipped.
    void collectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(multi, easy);
            auto found = running.find(easy);
            if (found == running.end()) continue;
            auto transfer = std::move(found->second);
            running.erase(found);
            finish(std::move(transfer), result);
        }
    }

    // Requests and due timers are taken under the lock but run after it is released, because their
    // handlers may call send or after, which lock the same mutex. The poll then waits for sockets,
    // a wakeup or the next timer. A timer due in 250.4 ms casts to 250 ms, plus one so the poll
    // does not return just before it is due, giving 251 ms; with no timer the wait is 1000 ms.
    void run() {
        for (;;) {
            std::deque<std::pair<MyHttpRequest, Handler>> starting;
            std::vector<std::function<void()>> due;
            auto waitMs = 1000;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                starting.swap(incoming);
                const auto now = Clock::now();
                while (!timers.empty() && timers.begin()->first <= now) {
                    due.push_back(std::move(timers.begin()->second));
                    timers.erase(timers.begin());
                }
                if (!timers.empty()) {
                    const auto until =
                        std::chrono::duration_cast<std::chrono::milliseconds>(timers.begin()->first - now);
                    waitMs = std::max(0, std::min(waitMs, static_cast<int>(until.count()) + 1));
                }
            }
            for (auto& [request, handler] : starting) start(std::move(request), std::move(handler));
            for (auto& work : due) runGuarded(work);
            if (!starting.empty() || !due.empty()) waitMs = 0;  // new work may be queued by the handlers

            int active = 0;
            if (multi) {
                curl_multi_perform(multi, &active);
                collectFinished();
                curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
            }
        }
        cancelAll();
    }

    // Timers not yet due are dropped without running. Running transfers and unstarted requests all
    // get the same cancellation failure, on the worker thread. Clearing running destroys the
    // Transfers after their handles have left the multi handle.
    void cancelAll() {
        std::deque<std::pair<MyHttpRequest, Handler>> starting;
        {
            std::lock_guard lock(mutex);
            starting.swap(incoming);
            timers.clear();
        }
        MyHttpResponse cancelled;
        cancelled.failure = "The request was cancelled.";
        for (auto& entry : running) {
            curl_multi_remove_handle(multi, entry.first);
            auto& handler = entry.second->handler;
            if (handler) runGuarded([&] { handler(cancelled); });
        }
        running.clear();
        for (auto& entry : starting) {
            auto& handler = entry.second;
            if (handler) runGuarded([&] { handler(cancelled); });
        }
    }

    MyCurlOptions options;
    CURLM* multi = nullptr;
    std::mutex mutex;
    bool stopping = false;
    std::deque<std::pair<MyHttpRequest, Handler>> incoming;
    std::multimap<Clock::time_point, std::function<void()>> timers;
    std::map<CURL*, std::unique_ptr<Transfer>> running;  // the worker's own
};

MyCurlHttpClient::MyCurlHttpClient(MyCurlOptions options) : worker_(std::make_shared<Worker>(options)) {
    // The thread keeps the worker alive, so that the client may also be dropped by its own handlers.
    thread_ = std::thread([worker = worker_] { worker->run(); });
}

// Setting stopping and waking the poll makes run leave its loop and cancel what is left. When a
// handler drops the last reference, this destructor runs on the worker thread itself, where join
// would throw, so the thread is detached instead. The thread's own copy of worker_ keeps the
// Worker alive until run returns.
MyCurlHttpClient::~MyCurlHttpClient() {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stopping = true;
    }
    worker_->wake();
    if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach();
    else
        thread_.join();
}

void MyCurlHttpClient::send(MyHttpRequest request, Handler handler) {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->incoming.emplace_back(std::move(request), std::move(handler));
    }
    worker_->wake();
}

// Work with the same due time runs in the order it was added, on the worker thread, and never
// before its delay has passed.
void MyCurlHttpClient::after(std::chrono::milliseconds delay, std::function<void()> work) {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->timers.emplace(Worker::Clock::now() + delay, std::move(work));
    }
    worker_->wake();
}

}  // namespace curavia
