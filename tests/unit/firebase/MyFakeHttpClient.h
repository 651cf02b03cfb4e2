/*
 * Stands in for the HTTP transport in tests. send records each request in sent and queues it with
 * its handler. answer and fail complete the oldest waiting request by running its handler on the
 * caller's thread, so requests are answered strictly first in, first out. after only stores work
 * until fireTimers runs it.
 */
#pragma once

#include <deque>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/firebase/MyHttpClient.h"

namespace curavia::test {

// A transport the test answers by hand: requests wait until answered, timers until fired, and the
// handlers run on the test's thread.
class MyFakeHttpClient : public MyHttpClient {
  public:
    void send(MyHttpRequest request, Handler handler) override {
        sent.push_back(request);
        pending_.push_back({std::move(request), std::move(handler)});
    }

    void after(std::chrono::milliseconds delay, std::function<void()> work) override {
        timers.emplace_back(delay, std::move(work));
    }

    std::size_t pendingCount() const { return pending_.size(); }
    // Requires a waiting request; front() on an empty deque is undefined behaviour.
    const MyHttpRequest& next() const { return pending_.front().request; }

    // Answers the oldest waiting request and hands it back.
    MyHttpRequest answer(long status, std::string body, std::map<std::string, std::string> headers = {}) {
        MyHttpResponse response;
        response.status = status;
        response.body = std::move(body);
        response.headers = std::move(headers);
        return complete(std::move(response));
    }

    MyHttpRequest fail(std::string why) {
        MyHttpResponse response;
        response.failure = std::move(why);
        return complete(std::move(response));
    }

    void fireTimers() {
        // Moving the list out first means that work which schedules new timers adds them for the
        // next fireTimers call rather than this one. The recorded delay is ignored.
        auto due = std::move(timers);
        timers.clear();
        for (auto& [delay, work] : due) work();
    }

    std::vector<MyHttpRequest> sent;
    std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> timers;

  private:
    MyHttpRequest complete(MyHttpResponse response) {
        if (pending_.empty()) throw std::logic_error("no request is waiting");
        // The entry is removed before its handler runs, so a handler that sends again queues
        // behind it and the next answer reaches that new request.
        auto [request, handler] = std::move(pending_.front());
        pending_.pop_front();
        handler(std::move(response));
        return request;
    }

    struct Pending {
        MyHttpRequest request;
        Handler handler;
    };
    std::deque<Pending> pending_;
};

}  // namespace curavia::test
