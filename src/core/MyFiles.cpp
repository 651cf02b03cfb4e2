/*
 * Writes whole files through a temporary copy and a rename, and makes owner-only folders. Each
 * failure comes back as a readable reason that carries the system's error text.
 */
#include "core/MyFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace curavia {

namespace {

// This reads errno, so each caller builds the text before close or unlink can overwrite it.
std::string reason(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

std::optional<std::string> MyFiles::writeAtomically(const std::filesystem::path& path,
                                                    std::string_view bytes) {
    // For "data/journal" the copy is "data/journal.tmp"; O_TRUNC empties any copy left behind by
    // an earlier failed run.
    auto temporary = path;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return reason("Cannot create", temporary);
    const auto fail = [&](std::string_view what) {
        auto text = reason(what, temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return text;
    };
    // write may take fewer bytes than asked, or be interrupted, so the loop resumes from the count
    // already written.
    for (std::size_t written = 0; written < bytes.size();) {
        const auto n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("Cannot write");
        written += static_cast<std::size_t>(n);
    }
    // The sync comes before the rename, so the target name never points at data that is still only
    // in memory.
    if (::fsync(fd) != 0) return fail("Cannot sync");
    if (::close(fd) != 0) {
        auto text = reason("Cannot close", temporary);
        ::unlink(temporary.c_str());
        return text;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        auto text = reason("Cannot rename over", path);
        ::unlink(temporary.c_str());
        return text;
    }
    // The rename itself is durable only once the folder is synced.
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

std::optional<std::string> MyFiles::makePrivateDirectory(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "Cannot create " + folder.string() + ": " + error.message();
    // Only the last folder is restricted; parents made by create_directories keep the default
    // mode.
    if (::chmod(folder.c_str(), 0700) != 0) return reason("Cannot restrict", folder);
    return std::nullopt;
}

}  // namespace curavia
