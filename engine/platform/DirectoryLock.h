#pragma once
// DirectoryLock: one program at a time on a data directory. Two games on the
// same progress would each write over the other's values, so the program
// takes this lock on its writable directory at start and holds it until it
// exits; a second program finds it taken and says so instead of starting.
//
// The lock is an advisory lock (flock) on the file ".lock" in the directory:
// the system drops it when the process ends, however it ends, so a killed
// game never leaves its folder locked. Child processes started by the game
// do not inherit it.
//
//   eng::DirectoryLock lock;
//   if (lock.acquire(dir) != eng::DirectoryLock::Result::Acquired) { ... }

#include <string>

namespace eng {

class DirectoryLock {
public:
    enum class Result {
        Acquired,
        InUse,       // another process holds it
        Unwritable,  // the lock file cannot be made there (read-only, missing, full)
    };

    static constexpr const char* kFileName = ".lock";

    DirectoryLock() = default;
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // `directory` ends in '/'. On failure `error` says why (the system's words).
    Result acquire(const std::string& directory);
    void release();
    const std::string& error() const { return error_; }

private:
    bool canCreateFileIn(const std::string& directory);

    int fd_ = -1;
    std::string error_;
};

}  // namespace eng
