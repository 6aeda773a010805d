#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "tests/support/TestData.h"

namespace testsupport {

namespace {

// What lets root ignore permission bits: reading, writing and searching any
// file or folder, and acting as any file's owner.
constexpr int kRootsFileRights[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

bool capabilities(__user_cap_data_struct (&sets)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, sets) == 0;
}

// Root may give up its rights over files when it may shrink its capability
// bounding set (CAP_SETPCAP): a container can deny that.
bool rootCanGiveUpItsFileRights() {
    __user_cap_data_struct sets[2]{};
    return geteuid() == 0 && capabilities(sets) &&
           (sets[CAP_TO_INDEX(CAP_SETPCAP)].effective & CAP_TO_MASK(CAP_SETPCAP)) != 0;
}

// The child stays root, so it still reaches the program, its library and its
// assets wherever the checkout is (a clone in a private folder included), but
// permission bits hold for it. Leaving the bounding set is what keeps the
// rights from coming back when the program is started.
bool giveUpRootsFileRights() {
    __user_cap_data_struct sets[2]{};
    if (!capabilities(sets)) return false;
    for (const int right : kRootsFileRights) {
        if (prctl(PR_CAPBSET_DROP, right, 0, 0, 0) != 0) return false;
        for (__u32* set :
             {&sets[CAP_TO_INDEX(right)].effective, &sets[CAP_TO_INDEX(right)].permitted,
              &sets[CAP_TO_INDEX(right)].inheritable}) {
            *set &= ~CAP_TO_MASK(right);
        }
    }
    prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, sets) == 0;
}

// Where root cannot give up its rights, the child becomes another user, who
// must then be able to reach the program's folders.
bool becomeUnprivilegedUser() {
    const uid_t id = ChildProcess::kUnprivilegedUid;
    return setgroups(0, nullptr) == 0 && setgid(id) == 0 && setuid(id) == 0;
}

[[noreturn]] void runChild(const std::vector<std::string>& argv, const std::string& errorFile,
                           const ChildProcess::Limits& limits) {
    const int out = open("/dev/null", O_WRONLY);
    const int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    if (limits.fileSize) {
        ::signal(SIGXFSZ, SIG_IGN);  // ignored, so a write fails instead
        const rlimit limit{*limits.fileSize, *limits.fileSize};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (limits.unprivileged && geteuid() == 0) {
        const bool done =
            rootCanGiveUpItsFileRights() ? giveUpRootsFileRights() : becomeUnprivilegedUser();
        if (!done) _exit(126);
    }
    std::vector<char*> raw;
    for (const std::string& a : argv) raw.push_back(const_cast<char*>(a.c_str()));
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& errorFile,
                           Limits limits) {
    pid_ = fork();
    if (pid_ == 0) runChild(argv, errorFile, limits);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void ChildProcess::signal(int number) const {
    kill(pid_, number);
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!status_ && std::chrono::steady_clock::now() < deadline) {
        int raw = 0;
        if (waitpid(pid_, &raw, WNOHANG) == pid_) {
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    return status_;
}

int ChildProcess::runToEnd(const std::vector<std::string>& argv, const std::string& errorFile,
                           std::string& err, Limits limits) {
    ChildProcess child(argv, errorFile, limits);
    const std::optional<int> status = child.wait();
    err = readBytes(errorFile);
    return status.value_or(-1);
}

uid_t ChildProcess::unprivilegedUid() {
    return geteuid() == 0 && !rootCanGiveUpItsFileRights() ? kUnprivilegedUid : geteuid();
}

}  // namespace testsupport
