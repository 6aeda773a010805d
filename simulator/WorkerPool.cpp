#include "simulator/WorkerPool.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>

namespace {

// The child's standard output is silenced (the store reports every call
// there) and its standard error kept in the log.
void redirectOutput(const std::string& logPath) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) {
        dup2(log, STDERR_FILENO);
        close(log);
    }
}

// A descriptor that becomes readable when the child ends; -1 where the
// kernel has none (before Linux 5.3).
int openEndDescriptor(pid_t pid) {
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

}  // namespace

bool WorkerPool::Finished::succeeded() const {
    return WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0;
}

std::string WorkerPool::Finished::describe() const {
    if (WIFEXITED(waitStatus)) return "exit status " + std::to_string(WEXITSTATUS(waitStatus));
    if (WIFSIGNALED(waitStatus)) {
        const int signal = WTERMSIG(waitStatus);
        return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    }
    return "ended with wait status " + std::to_string(waitStatus);
}

WorkerPool::WorkerPool(int capacity) : capacity_(std::max(1, capacity)) {}

WorkerPool::~WorkerPool() {
    terminateAll();
}

bool WorkerPool::launch(int id, const std::string& logPath, const std::function<int()>& job) {
    // Buffered output would otherwise be written twice, by the child as well.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        redirectOutput(logPath);
        const int status = job();
        std::fflush(nullptr);
        // A normal exit: the game's objects go as at the end of the program.
        std::exit(status);
    }
    // Waiting on its end descriptor, the pool never reaps a child of this
    // process that is not a worker.
    children_.push_back({pid, id, openEndDescriptor(pid)});
    return true;
}

std::optional<WorkerPool::Finished> WorkerPool::waitAny() {
    if (children_.empty()) return std::nullopt;
    auto ended = children_.begin();
    const bool watchable = std::all_of(children_.begin(), children_.end(),
                                       [](const Child& c) { return c.endFd >= 0; });
    if (watchable) {
        std::vector<pollfd> watched;
        for (const Child& child : children_) watched.push_back({child.endFd, POLLIN, 0});
        if (poll(watched.data(), watched.size(), -1) <= 0) return std::nullopt;  // a signal
        auto ready = std::find_if(watched.begin(), watched.end(),
                                  [](const pollfd& w) { return w.revents != 0; });
        if (ready == watched.end()) return std::nullopt;
        ended += ready - watched.begin();
    }
    // Without end descriptors (an old kernel) the oldest worker is waited for.
    int status = 0;
    if (waitpid(ended->pid, &status, 0) != ended->pid) return std::nullopt;
    Finished finished{ended->id, status};
    if (ended->endFd >= 0) close(ended->endFd);
    children_.erase(ended);
    return finished;
}

void WorkerPool::terminateAll() {
    for (const Child& child : children_) kill(child.pid, SIGTERM);
    for (const Child& child : children_) {
        int status = 0;
        while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (child.endFd >= 0) close(child.endFd);
    }
    children_.clear();
}

int WorkerPool::availableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
        return CPU_COUNT(&set);
    }
    return std::max(1u, std::thread::hardware_concurrency());
}
