#include "core/MyLog.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include "core/MyPaths.h"

namespace curavia {

namespace {
std::mutex logMutex;
MyLog::Sink customSink;
std::filesystem::path logFile;
std::uintmax_t logFileMax = 0;
bool toStderr = true;
std::thread::id mainThread = std::this_thread::get_id();

std::ofstream logStream;

// Keeps the file open between lines; rolls it over once it passes the cap.
void writeToFile(std::string_view line) {
    if (!logStream.is_open()) {
        MyPaths::createPrivateFile(logFile);  // it holds e-mail addresses and user ids
        logStream.open(logFile, std::ios::app | std::ios::binary);
    }
    logStream << line << '\n';
    logStream.flush();
    if (static_cast<std::uintmax_t>(logStream.tellp()) > logFileMax) {
        logStream.close();
        std::error_code error;
        std::filesystem::path rolled = logFile;
        rolled += ".1";
        std::filesystem::rename(logFile, rolled, error);
    }
}
}  // namespace

void MyLog::write(std::string_view line) {
    std::lock_guard lock(logMutex);
    if (customSink) {
        customSink(line);
        return;
    }
    if (toStderr) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (!logFile.empty()) writeToFile(line);
}

void MyLog::setSink(Sink sink) {
    std::lock_guard lock(logMutex);
    customSink = std::move(sink);
}

void MyLog::setFile(const std::filesystem::path& folder, std::uintmax_t maxBytes) {
    std::lock_guard lock(logMutex);
    logStream.close();
    if (folder.empty()) {
        logFile.clear();
        return;
    }
    std::error_code error;
    MyPaths::createPrivateDirectories(folder, error);
    logFile = folder / "curavia.log";
    logFileMax = maxBytes;
}

void MyLog::setStderrEnabled(bool enabled) {
    std::lock_guard lock(logMutex);
    toStderr = enabled;
}

std::string MyLog::currentThreadDescription() {
    const auto id = std::this_thread::get_id();
    if (id == mainThread) return "<main>";
    std::ostringstream text;
    text << "<number = " << std::hash<std::thread::id>{}(id) % 100000 << ">";
    return text.str();
}

void MyLog::markMainThread() {
    mainThread = std::this_thread::get_id();
}

}  // namespace curavia
