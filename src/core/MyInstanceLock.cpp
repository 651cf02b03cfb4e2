/*
 * Takes an exclusive, non-blocking flock on a lock file and returns an object that holds the
 * descriptor. Destroying the object closes the descriptor, which releases the lock.
 */
#include "core/MyInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/MyPaths.h"

namespace curavia {

std::unique_ptr<MyInstanceLock> MyInstanceLock::acquire(const std::filesystem::path& file, std::string& why) {
    const auto folder = file.parent_path();
    std::error_code error;
    MyPaths::createPrivateDirectories(folder, error);
    if (error) {
        why = "the folder " + folder.string() + " cannot be made: " + error.message();
        return nullptr;
    }
    // Close-on-exec: a child process (a mail client) must not keep the folder locked.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        why = "the lock file " + file.string() + " cannot be opened: " + std::strerror(errno);
        return nullptr;
    }
    // LOCK_NB refuses at once instead of waiting. The flock belongs to the open file description,
    // so a second acquire is refused even within this process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved first because close may change it.
        const int failure = errno;
        ::close(fd);
        why = failure == EWOULDBLOCK
                  ? "another instance of the app is using the folder " + folder.string()
                  : "the lock file " + file.string() + " cannot be locked: " + std::strerror(failure);
        return nullptr;
    }
    return std::unique_ptr<MyInstanceLock>(new MyInstanceLock(fd));
}

MyInstanceLock::~MyInstanceLock() {
    ::close(fd_);  // releases the lock
}

}  // namespace curavia
