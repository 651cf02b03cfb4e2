#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace curavia::test {

// A bare TCP server on 127.0.0.1 (a free port) for transport faults: it reads each request's head,
// then closes the connection without a word (no answer given), writes the raw answer and closes, or,
// silent, keeps the connection open without answering until it is destroyed. It serves at most
// `maxConnections` and stops when destroyed.
class MyScriptedServer {
  public:
    explicit MyScriptedServer(std::string rawAnswer = {}, int maxConnections = 50, bool silent = false);
    ~MyScriptedServer();
    MyScriptedServer(const MyScriptedServer&) = delete;
    MyScriptedServer& operator=(const MyScriptedServer&) = delete;

    int port() const { return port_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int connections() const { return connections_; }

    // An HTTP/1.1 answer with the status line, a JSON content type and the body.
    static std::string httpAnswer(const std::string& status, const std::string& body);

  private:
    void serve(int maxConnections);

    const std::string answer_;
    const bool silent_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

}  // namespace curavia::test
