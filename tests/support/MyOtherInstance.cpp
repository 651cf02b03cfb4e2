/*
 * Starts flock(1) as a child process taking an exclusive lock on the file, joined to this process
 * by two pipes: once locked it prints "held" and then copies its input until that input closes.
 * The constructor waits for that line to set holds_; the destructor closes the child's input and
 * waits for it to exit, which frees the lock.
 */
#include "MyOtherInstance.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace curavia::test {

MyOtherInstance::MyOtherInstance(const std::filesystem::path& lockFile) {
    int input[2];
    int output[2];
    // O_CLOEXEC keeps the pipe ends out of the child, except the two made its standard input and
    // output by dup2.
    if (::pipe2(input, O_CLOEXEC) != 0) return;
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    const std::string file = lockFile.string();
    // Says "held" once it has the lock, then keeps it while its input stays open.
    const char* arguments[] = {"flock", "-x", "-w", "10", file.c_str(), "-c", "echo held; exec cat", nullptr};
    const bool spawned =
        posix_spawnp(&pid_, "flock", &actions, nullptr, const_cast<char**>(arguments), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    release_ = input[1];
    if (spawned) {
        char answer[5] = {};
        // Blocks until flock prints or exits; "held\n" is five bytes, so holds_ needs all five
        // read and the first four to be "held". A 10 s timeout ends flock without output, the read
        // returns 0 and holds_ stays false.
        holds_ = ::read(output[0], answer, sizeof answer) == 5 && std::string(answer, 4) == "held";
    } else {
        pid_ = -1;
    }
    ::close(output[0]);
}

MyOtherInstance::~MyOtherInstance() {
    if (release_ >= 0) ::close(release_);
    // Waiting here means the lock is released before the next test runs.
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
}

}  // namespace curavia::test
