#pragma once
// ChildProcess: a program the test starts with its arguments, as a user
// would start it from a shell. Standard output is dropped and standard error
// goes to a file the test reads. Limits stand for an unlucky machine: a disk
// that fills at a given size, or a user without the rights of root (the
// tests often run as root, which permission bits do not stop).
//
//   testsupport::ChildProcess game({program, "--headless"}, errFile);
//   game.signal(SIGTERM);
//   EXPECT_EQ(game.wait(30s), 0);
//
// A child still running when the object goes is killed.

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct ChildLimits {
    std::optional<rlim_t> fileSize;  // RLIMIT_FSIZE: a disk that fills at this size
    // Started as root, the child gives up root's rights over files, so
    // permission bits hold for it; where the machine does not allow that,
    // it runs as ChildProcess::kUnprivilegedUid instead.
    bool unprivileged = false;
};

class ChildProcess {
public:
    using Limits = ChildLimits;
    // "nobody", for a child with `unprivileged` where root cannot give up its
    // rights over files.
    static constexpr uid_t kUnprivilegedUid = 65534;

    // argv[0] is the program's path.
    ChildProcess(const std::vector<std::string>& argv, const std::string& errorFile,
                 Limits limits = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void signal(int number) const;
    pid_t pid() const { return pid_; }
    // The exit status (128 + the signal when one ended it), or nullopt when
    // it has not ended within `limit`.
    std::optional<int> wait(std::chrono::milliseconds limit = std::chrono::seconds(60));

    // Starts argv and waits for its end, then reads its standard error into
    // `err`: the exit status, or -1 when it did not end within the wait.
    static int runToEnd(const std::vector<std::string>& argv, const std::string& errorFile,
                        std::string& err, Limits limits = {});

    // The uid a child with `unprivileged` runs as (and should own the files
    // it is meant to own): kUnprivilegedUid under a root that cannot give up
    // its rights, else the tests' own.
    static uid_t unprivilegedUid();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace testsupport
