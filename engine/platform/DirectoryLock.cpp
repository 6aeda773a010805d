#include "engine/platform/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace eng {

DirectoryLock::~DirectoryLock() {
    release();
}

DirectoryLock::Result DirectoryLock::acquire(const std::string& directory) {
    release();
    const std::string path = directory + kFileName;
    // O_NOFOLLOW: a link planted at the name is not opened (and not created through).
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) {
        error_ = std::strerror(errno);
        return Result::Unwritable;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        error_ = std::strerror(reason);
        ::close(fd_);
        fd_ = -1;
        return reason == EWOULDBLOCK ? Result::InUse : Result::Unwritable;
    }
    // The lock file may be left from an earlier run in a folder that has
    // become read-only since: a new file tells whether the folder is writable.
    if (!canCreateFileIn(directory)) {
        release();
        return Result::Unwritable;
    }
    error_.clear();
    return Result::Acquired;
}

bool DirectoryLock::canCreateFileIn(const std::string& directory) {
    std::string probe = directory + kFileName + ".probe.XXXXXX";
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) {
        error_ = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

void DirectoryLock::release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace eng
