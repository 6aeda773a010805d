/*
 * Hands jobs to long-lived forked workers, one job at a time each, over a socket pair per worker.
 * launch() gives a job to an idle worker or forks one while there is room, and waitAny() polls the
 * busy ones and turns an answer, or a broken connection, into a Finished. A worker counts as busy
 * while its job is set. Workers live in a vector, so a pointer or reference to one does not
 * outlast an erase.
 */
#include "simulator/WorkerPool.h"

#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <thread>

#include "simulator/WorkerLoop.h"

namespace {

std::string describeStatus(int waitStatus) {
    if (WIFEXITED(waitStatus)) return "exit status " + std::to_string(WEXITSTATUS(waitStatus));
    if (WIFSIGNALED(waitStatus)) {
        const int signal = WTERMSIG(waitStatus);
        return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    }
    return "ended with wait status " + std::to_string(waitStatus);
}

int reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

// The ending is tested as well because a job that never started reports wait status 0, which alone
// would read as a clean exit.
bool WorkerPool::Finished::succeeded() const {
    return ending == Ending::Ended && WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0;
}

std::string WorkerPool::Finished::describe() const {
    switch (ending) {
        case Ending::NotStarted:
            return "no worker process could be made";
        case Ending::WorkerLost:
            return "its worker process ended (" + describeStatus(waitStatus) + ")";
        case Ending::Ended:
            break;
    }
    return describeStatus(waitStatus);
}

WorkerPool::WorkerPool(int capacity, Job job)
    : capacity_(std::max(1, capacity)), job_(std::move(job)) {}

WorkerPool::~WorkerPool() {
    terminateAll();
}

int WorkerPool::running() const {
    return static_cast<int>(std::count_if(workers_.begin(), workers_.end(),
                                          [](const Worker& w) { return w.job.has_value(); }));
}

// Workers are made on demand: a new one is forked only when all are busy and capacity_ is not
// reached. Null means a full pool or a failed start.
WorkerPool::Worker* WorkerPool::idleWorker() {
    for (Worker& worker : workers_) {
        if (!worker.job) return &worker;
    }
    return static_cast<int>(workers_.size()) < capacity_ ? startWorker() : nullptr;
}

WorkerPool::Worker* WorkerPool::startWorker() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return nullptr;
    // Buffered output would otherwise be written twice, by the worker as well.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(ends[0]);
        close(ends[1]);
        return nullptr;
    }
    if (pid == 0) {
        // With a copy of the pool's end open here, the worker would never see its connection end.
        close(ends[0]);
        // The other workers' connections: a copy held here would keep them open.
        for (const Worker& other : workers_) close(other.socket);
        serveJobs(ends[1], job_);
    }
    // Only the worker holds its end from here on, so its death shows up in waitAny() as the end of
    // the connection.
    close(ends[1]);
    workers_.push_back({pid, ends[0], std::nullopt});
    return &workers_.back();
}

// Each failed send removes one worker, so with capacity 4 and four dead idle workers the fifth
// attempt reaches a fresh one.
bool WorkerPool::launch(int id, const std::string& logPath) {
    JobStart start;
    if (logPath.size() >= sizeof start.logPath) return false;
    start.id = id;
    std::memcpy(start.logPath, logPath.c_str(), logPath.size() + 1);
    // Only the used part of the path is sent: a 7-character path makes 4 + 7 + 1 = 12 bytes.
    const auto size = static_cast<ssize_t>(offsetof(JobStart, logPath) + logPath.size() + 1);
    // A worker that died while idle is found here, and a new one takes its place.
    for (int attempt = 0; attempt <= capacity_; ++attempt) {
        Worker* worker = idleWorker();
        if (worker == nullptr) return false;
        if (send(worker->socket, &start, static_cast<size_t>(size), MSG_NOSIGNAL) == size) {
            worker->job = id;
            return true;
        }
        stop(*worker);
        workers_.erase(workers_.begin() + (worker - workers_.data()));
    }
    return false;
}

// Reports at most one job a call; other answers stay queued in their sockets. An empty result
// means either no running job or an interrupted wait, which running() tells apart.
std::optional<WorkerPool::Finished> WorkerPool::waitAny() {
    std::vector<pollfd> watched;
    std::vector<size_t> busy;
    for (size_t i = 0; i < workers_.size(); ++i) {
        if (!workers_[i].job) continue;
        watched.push_back({workers_[i].socket, POLLIN, 0});
        // Maps poll positions back to workers: with workers 0 and 2 busy, watched[1] belongs to
        // worker 2.
        busy.push_back(i);
    }
    if (watched.empty()) return std::nullopt;
    if (poll(watched.data(), watched.size(), -1) <= 0) return std::nullopt;  // a signal
    const auto ready = std::find_if(watched.begin(), watched.end(),
                                    [](const pollfd& w) { return w.revents != 0; });
    if (ready == watched.end()) return std::nullopt;
    Worker& worker = workers_[busy[static_cast<size_t>(ready - watched.begin())]];
    JobEnd end;
    const ssize_t got = recv(worker.socket, &end, sizeof end, MSG_DONTWAIT);
    if (got == static_cast<ssize_t>(sizeof end) && end.id == *worker.job) {
        worker.job.reset();
        const auto ending =
            end.started != 0 ? Finished::Ending::Ended : Finished::Ending::NotStarted;
        return Finished{end.id, end.waitStatus, ending};
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return std::nullopt;
    return lose(worker);
}

// The job's id is copied first, as the erase invalidates the reference. Closing the socket before
// reaping lets a worker that still runs notice and end, rather than block the wait.
WorkerPool::Finished WorkerPool::lose(Worker& worker) {
    Finished lost{*worker.job, 0, Finished::Ending::WorkerLost};
    close(worker.socket);
    lost.waitStatus = reap(worker.pid);
    workers_.erase(workers_.begin() + (&worker - workers_.data()));
    return lost;
}

void WorkerPool::stop(Worker& worker) {
    close(worker.socket);
    kill(worker.pid, SIGTERM);
    reap(worker.pid);
}

void WorkerPool::terminateAll() {
    // All told first, so that they end together; each ends its job and waits for it.
    for (const Worker& worker : workers_) {
        close(worker.socket);
        kill(worker.pid, SIGTERM);
    }
    for (const Worker& worker : workers_) reap(worker.pid);
    // Emptied so that a second call, such as the destructor's, closes and signals nothing twice.
    workers_.clear();
}

// Counts the cores this process may run on: 4 when it is bound to 4 of 16. The fallback can report
// 0, hence the minimum of 1.
int WorkerPool::availableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
        return CPU_COUNT(&set);
    }
    return std::max(1u, std::thread::hardware_concurrency());
}
