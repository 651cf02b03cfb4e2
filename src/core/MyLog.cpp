/*
 * Masks e-mail addresses and cloud user ids in each line. Then, under one mutex shared with the
 * setters, it hands the line to a custom sink if one is set, or else to stderr and to a log file
 * kept open between lines. The setters only change these shared globals. setFile closes the
 * stream, so the next write reopens it at the new path.
 */
#include "core/MyLog.h"

#include <cctype>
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
// Starts as the thread that runs static initialization; markMainThread can name another.
std::thread::id mainThread = std::this_thread::get_id();

std::ofstream logStream;

// Keeps the file open between lines; rolls it over once it passes the cap.
void writeToFile(std::string_view line) {
    if (!logStream.is_open()) {
        // Creating the file owner-only before the stream opens it keeps the stream from creating
        // it with default permissions.
        MyPaths::createPrivateFile(logFile);  // what the patient did, and when
        logStream.open(logFile, std::ios::app | std::ios::binary);
    }
    logStream << line << '\n';
    logStream.flush();
    // After a roll-over the stream stays closed, so the next line reopens it and creates a fresh
    // file; the rename replaces any earlier .1.
    if (static_cast<std::uintmax_t>(logStream.tellp()) > logFileMax) {
        logStream.close();
        std::error_code error;
        std::filesystem::path rolled = logFile;
        rolled += ".1";
        std::filesystem::rename(logFile, rolled, error);
    }
}
}  // namespace

namespace {
constexpr std::string_view kMaskedAddress = "<e-mail>";
constexpr std::string_view kMaskedUserId = "<user>";

bool isAddressChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '%' || c == '+' ||
           c == '-';
}
bool isIdChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

// Masks each e-mail address (a name, "@", a domain with a dot).
std::string withoutAddresses(std::string_view text) {
    std::string out;
    std::size_t copied = 0;
    for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
        std::size_t begin = at;
        while (begin > copied && isAddressChar(text[begin - 1])) --begin;
        std::size_t end = at + 1;
        while (end < text.size() && isAddressChar(text[end])) ++end;
        while (end > at + 1 && text[end - 1] == '.') --end;  // the sentence's full stop
        const auto domain = text.substr(at + 1, end - at - 1);
        if (begin == at || domain.find('.') == std::string_view::npos) continue;
        out.append(text.substr(copied, begin - copied)).append(kMaskedAddress);
        copied = end;
        // The next search for @ starts at end, past the masked address.
        at = end - 1;
    }
    return out.append(text.substr(copied));
}

// Masks the user's id in every cloud path ("users/<id>", also URL-encoded).
std::string withoutUserIds(std::string text) {
    for (const std::string_view marker : {"users/", "users%2F", "users%2f"}) {
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
            const std::size_t begin = at + marker.size();
            std::size_t end = begin;
            while (end < text.size() && isIdChar(text[end])) ++end;
            // Example: "users/abc-123/logs" becomes "users/<user>/logs"; a marker followed by no
            // id character is skipped.
            if (end == begin || text.compare(begin, end - begin, kMaskedUserId) == 0) continue;
            text.replace(begin, end - begin, kMaskedUserId);
        }
    }
    return text;
}
}  // namespace

void MyLog::write(std::string_view text) {
    // No e-mail address or user id reaches the sink: the log outlives a deleted account.
    const std::string line = withoutUserIds(withoutAddresses(text));
    std::lock_guard lock(logMutex);
    // A custom sink takes the place of both stderr and the file.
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
    // The thread id's hash modulo 100000 gives at most five digits, so two threads can show the
    // same number.
    text << "<number = " << std::hash<std::thread::id>{}(id) % 100000 << ">";
    return text.str();
}

void MyLog::markMainThread() {
    mainThread = std::this_thread::get_id();
}

}  // namespace curavia
