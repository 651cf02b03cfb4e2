// curavia-cloud: the embedded cloud served over the hosted service's REST protocol on loopback, so
// that the REST backend is tested end to end and two app instances can share one cloud.
//
//   curavia-cloud --host 127.0.0.1 --port N --data DIR [--admin-uid UID]... [--admin EMAIL]...
//                 [--port-file FILE] [--lifetime SECONDS] [--id-token-lifetime SECONDS]
//                 [--email-enumeration-protection]
//   curavia-cloud --data DIR (--disable-account | --enable-account | --verify-email) EMAIL
//
// Port 0 picks a free port. The chosen port is printed ("curavia-cloud listening on
// http://HOST:PORT") and, with --port-file, written to FILE once the server accepts connections.
// Administrators (who may read all of prod/users) are existing accounts named by uid, or the accounts
// of the --admin addresses once those are verified (--verify-email): signing up with an address alone
// never makes one. The server sends no mail: a password-reset code is printed on standard output
// for the operator.

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "MyCloudDevServer.h"
#include "core/MyClock.h"

using namespace curavia;

namespace {

int usage(const std::string& problem) {
    std::cerr
        << "curavia-cloud: " << problem << "\n"
        << "usage: curavia-cloud --host 127.0.0.1 --port N --data DIR [--admin-uid UID]... [--admin "
           "EMAIL]...\n"
        << "                     [--port-file FILE] [--lifetime SECONDS] [--id-token-lifetime SECONDS]\n"
        << "                     [--email-enumeration-protection]\n"
        << "       curavia-cloud --data DIR (--disable-account | --enable-account | --verify-email) EMAIL\n";
    return 2;
}

bool isLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "::1" || host == "localhost";
}

std::optional<long> number(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0) return std::nullopt;
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    std::optional<long> port;
    std::filesystem::path data;
    std::filesystem::path portFile;
    long lifetime = 0;
    MyEmbeddedCloudSettings settings;
    std::vector<std::pair<std::string, std::string>> accountCommands;

    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (arg == "--email-enumeration-protection") {
            settings.emailEnumerationProtection = true;
            continue;
        }
        const auto v = value();
        if (!v) return usage(arg + " needs a value");
        if (arg == "--host") {
            host = *v;
        } else if (arg == "--port") {
            port = number(*v);
            if (!port || *port > 65535) return usage("--port needs a number from 0 to 65535");
        } else if (arg == "--data") {
            data = *v;
        } else if (arg == "--admin") {
            settings.adminEmails.push_back(*v);
        } else if (arg == "--admin-uid") {
            settings.adminUids.push_back(*v);
        } else if (arg == "--port-file") {
            portFile = *v;
        } else if (arg == "--lifetime" || arg == "--id-token-lifetime") {
            const auto seconds = number(*v);
            if (!seconds) return usage(arg + " needs a number of seconds");
            if (arg == "--lifetime") {
                lifetime = *seconds;
            } else {
                settings.idTokenLifetime = std::chrono::seconds(std::max(1L, *seconds));
            }
        } else if (arg == "--disable-account" || arg == "--enable-account" || arg == "--verify-email") {
            accountCommands.emplace_back(arg, *v);
        } else {
            return usage("unknown option " + arg);
        }
    }
    if (data.empty()) return usage("--data DIR is required");
    // The server sends no mail: its operator reads the reset codes here and hands them on. Only the
    // console carries them, never the log.
    settings.deliverPasswordReset = [](const MyPasswordResetCode& reset) {
        const auto left = std::chrono::duration_cast<std::chrono::minutes>(reset.expiry - MyClock::now());
        std::cout << "curavia-cloud: password reset code for " << reset.email << ": " << reset.code
                  << " (valid for " << left.count() << " min)" << std::endl;
    };

    const auto cloud = MyEmbeddedCloud::open(data, settings);
    if (!cloud) return 1;

    if (!accountCommands.empty()) {
        int status = 0;
        for (const auto& [command, email] : accountCommands) {
            const bool found = command == "--verify-email"     ? cloud->setEmailVerified(email, true)
                               : command == "--enable-account" ? cloud->setAccountDisabled(email, false)
                                                               : cloud->setAccountDisabled(email, true);
            if (!found) {
                std::cerr << "curavia-cloud: no account has the address " << email << "\n";
                status = 1;
            }
        }
        return status;
    }

    if (!port) return usage("--port N is required");
    // Plain HTTP carrying passwords and tokens: never beyond this machine.
    if (!isLoopback(host)) return usage("--host must be a loopback address (127.0.0.1, ::1 or localhost)");

    // Signals are taken by a thread of their own, which stops the server; so does the lifetime.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    MyCloudDevServer server(cloud);
    const auto bound = server.bind(host, static_cast<int>(*port));
    if (!bound) {
        std::cerr << "curavia-cloud: cannot listen on " << host << ":" << *port << "\n";
        return 1;
    }

    std::thread stopper([&] {
        if (lifetime > 0) {
            timespec timeout{lifetime, 0};
            sigtimedwait(&signals, nullptr, &timeout);
        } else {
            int signal = 0;
            sigwait(&signals, &signal);
        }
        server.stop();
    });

    std::cout << "curavia-cloud listening on http://" << host << ":" << *bound << std::endl;
    if (!portFile.empty()) {
        // Written whole under another name first, so a reader never sees half a number.
        const auto partial = std::filesystem::path(portFile.string() + ".partial");
        std::ofstream(partial) << *bound << "\n";
        std::error_code error;
        std::filesystem::rename(partial, portFile, error);
        if (error) std::cerr << "curavia-cloud: cannot write " << portFile << ": " << error.message() << "\n";
    }

    const bool served = server.listen();
    if (stopper.joinable()) {
        // Wakes the stopper, which takes SIGTERM in sigwait, when the server ended by itself.
        pthread_kill(stopper.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
        stopper.join();
    }
    return served ? 0 : 1;
}
