#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace curavia {

// An exclusive lock (flock) on a lock file of the data folder, held while the object lives: one app
// instance per data folder (curavia.lock, taken at start), one outbox per journal (outbox.lock). A
// second holder, in this process or another, is refused. The lock ends with the process, so a crash
// never leaves the folder locked.
class MyInstanceLock {
  public:
    static constexpr const char* kFileName = "curavia.lock";

    // The lock of the file (created owner-only, with its folder, when missing); absent, with the
    // reason in `why`, when someone else holds it or it cannot be made.
    static std::unique_ptr<MyInstanceLock> acquire(const std::filesystem::path& file, std::string& why);

    ~MyInstanceLock();
    MyInstanceLock(const MyInstanceLock&) = delete;
    MyInstanceLock& operator=(const MyInstanceLock&) = delete;

  private:
    explicit MyInstanceLock(int fd) : fd_(fd) {}
    const int fd_;
};

}  // namespace curavia
