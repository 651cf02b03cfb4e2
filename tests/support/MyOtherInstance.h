#pragma once

#include <sys/types.h>

#include <filesystem>

namespace curavia::test {

// Another process that holds a lock file of a data folder, as a second app instance would, until it
// is destroyed. It is flock(1) taking the lock file and waiting on a pipe; it gives up after 10 s.
class MyOtherInstance {
  public:
    explicit MyOtherInstance(const std::filesystem::path& lockFile);
    ~MyOtherInstance();
    MyOtherInstance(const MyOtherInstance&) = delete;
    MyOtherInstance& operator=(const MyOtherInstance&) = delete;

    // Whether it took the lock.
    bool holds() const { return holds_; }

  private:
    pid_t pid_ = -1;
    int release_ = -1;  // closing it ends the process
    bool holds_ = false;
};

}  // namespace curavia::test
