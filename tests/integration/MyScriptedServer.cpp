/*
 * A loopback TCP server on a port the kernel picks, served by one thread that the constructor
 * starts. For each accepted connection, `serve` reads up to the end of the request head, capped at
 * 64 KiB and 2 s. It then sends the fixed answer and closes, closes without a word when the answer
 * is empty, or, when silent, holds the socket open until the loop ends. The destructor sets
 * `stopping_`, joins the thread and closes the listener.
 */
#include "MyScriptedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <vector>

namespace curavia::test {

MyScriptedServer::MyScriptedServer(std::string rawAnswer, int maxConnections, bool silent)
    : answer_(std::move(rawAnswer)), silent_(silent) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which `getsockname` reads back.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, maxConnections] { serve(maxConnections); });
}

MyScriptedServer::~MyScriptedServer() {
    stopping_ = true;
    // The loop notices `stopping_` only between connections, after its 50 ms poll or after a head
    // read of up to 2 s.
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
}

std::string MyScriptedServer::httpAnswer(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

void MyScriptedServer::serve(int maxConnections) {
    using Clock = std::chrono::steady_clock;
    std::vector<int> held;
    while (!stopping_) {
        // After `maxConnections`, nothing more is accepted; later clients wait in the listen
        // backlog of 16 until the server is destroyed.
        if (connections_ >= maxConnections) {
            ::poll(nullptr, 0, 50);
            continue;
        }
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0) continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        ++connections_;
        // Read the request's head (bounded in size and time) so that the client has sent it.
        std::string head;
        const auto deadline = Clock::now() + std::chrono::seconds(2);
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 && Clock::now() < deadline) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, 50) <= 0) continue;
            char buffer[4096];
            const auto got = ::recv(connection, buffer, sizeof(buffer), 0);
            // A peer close or a read error ends the read early; the answer is still sent.
            if (got <= 0) break;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        if (silent_) {
            held.push_back(connection);
            continue;
        }
        // `MSG_NOSIGNAL` keeps a client that has already gone from raising SIGPIPE in the test
        // process.
        if (!answer_.empty()) (void)!::send(connection, answer_.data(), answer_.size(), MSG_NOSIGNAL);
        ::close(connection);
    }
    // Silent connections close only here, when the loop ends.
    for (const int connection : held) ::close(connection);
}

}  // namespace curavia::test
