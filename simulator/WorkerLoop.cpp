#include "simulator/WorkerLoop.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

volatile sig_atomic_t g_stop = 0;

void onStop(int) {
    g_stop = 1;
}

// No SA_RESTART: a waiting poll or recv returns at once.
void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// The job's standard output is silenced (the store reports every call
// there) and its standard error kept in the log.
void redirectOutput(const char* logPath) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    const int log = open(logPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) {
        dup2(log, STDERR_FILENO);
        close(log);
    }
}

// In the job's own process, which starts with the stop signals blocked.
[[noreturn]] void playJob(int socket, pid_t worker, const JobStart& start,
                          const sigset_t& previousMask, const std::function<int(int)>& job) {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    sigprocmask(SIG_SETMASK, &previousMask, nullptr);
    // Killed with its worker rather than left playing on its own.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != worker) _exit(1);
    close(socket);
    redirectOutput(start.logPath);
    const int status = job(start.id);
    std::fflush(nullptr);
    // A normal exit: the game's objects go as at the end of the program.
    std::exit(status);
}

// A descriptor that becomes readable when the job ends; -1 where the
// kernel has none (before Linux 5.3).
int openEndDescriptor(pid_t pid) {
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

// The job's wait status; nullopt when the worker is to stop first (the
// connection ended or a stop signal came).
std::optional<int> awaitJob(pid_t pid, int socket) {
    const int ended = openEndDescriptor(pid);
    std::optional<int> status;
    while (!g_stop) {
        pollfd watched[2] = {{socket, POLLIN, 0}, {ended, POLLIN, 0}};
        // Without an end descriptor the job is looked at every 10 ms.
        const int ready = poll(watched, ended >= 0 ? 2 : 1, ended >= 0 ? -1 : 10);
        if (ready < 0 && errno != EINTR) break;
        // The pool sends nothing while a job runs: anything is the connection's end.
        if (ready > 0 && watched[0].revents != 0) break;
        int raw = 0;
        if (waitpid(pid, &raw, WNOHANG) == pid) {
            status = raw;
            break;
        }
    }
    if (ended >= 0) close(ended);
    return status;
}

void endJob(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

void serveJobs(int socket, const std::function<int(int)>& job) {
    catchStopSignals();
    const pid_t self = getpid();
    const sigset_t stops = stopSignals();
    while (!g_stop) {
        JobStart start;
        const ssize_t got = recv(socket, &start, sizeof start, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < static_cast<ssize_t>(sizeof start.id)) break;  // the connection ended
        start.logPath[sizeof start.logPath - 1] = '\0';
        JobEnd end;
        end.id = start.id;
        // Blocked until the job has its own handlers: a stop signal in between
        // reaches the one it is meant for.
        sigset_t previous;
        sigprocmask(SIG_BLOCK, &stops, &previous);
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) playJob(socket, self, start, previous, job);
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        if (pid > 0) {
            const std::optional<int> status = awaitJob(pid, socket);
            if (!status) {
                endJob(pid);
                break;
            }
            end.waitStatus = *status;
            end.started = 1;
        }
        if (send(socket, &end, sizeof end, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof end)) {
            break;
        }
    }
    close(socket);
    // Nothing of the caller's is this worker's to end or flush.
    _exit(0);
}
