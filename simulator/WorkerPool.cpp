#include "simulator/WorkerPool.h"

#include <fcntl.h>
#include <sched.h>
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
    children_.push_back({pid, id});
    return true;
}

std::optional<WorkerPool::Finished> WorkerPool::waitAny() {
    if (children_.empty()) return std::nullopt;
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid <= 0) return std::nullopt;
    auto child = std::find_if(children_.begin(), children_.end(),
                              [pid](const Child& c) { return c.pid == pid; });
    if (child == children_.end()) return waitAny();  // not one of ours
    Finished finished{child->id, status};
    children_.erase(child);
    return finished;
}

void WorkerPool::terminateAll() {
    for (const Child& child : children_) kill(child.pid, SIGTERM);
    for (const Child& child : children_) {
        int status = 0;
        while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
        }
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
