#pragma once
// The worker's side of WorkerPool: what a long-lived worker process does
// between its birth and its end, and the messages it exchanges with the
// pool over its connection (a SOCK_SEQPACKET socket pair: one message a
// read, and the end of the connection when either side goes).
//
// The pool sends a JobStart, the worker forks the job's process, waits for
// it and answers with a JobEnd. The connection's end (the pool closing it,
// or the pool's process dying) and SIGINT or SIGTERM end the worker: it
// ends its running job first (SIGTERM) and waits for it, so no job outlives
// its worker; a job also dies with its worker should the worker be killed.

#include <sys/types.h>

#include <cstdint>
#include <functional>

struct JobStart {
    int32_t id = 0;
    char logPath[4096] = {};  // the job's standard error, 0-terminated
};

struct JobEnd {
    int32_t id = 0;
    int32_t waitStatus = 0;
    int32_t started = 0;  // 0: no process could be made for the job
};

// Serves jobs on `socket` until the connection ends or a stop signal
// comes, then ends the process (never returns).
[[noreturn]] void serveJobs(int socket, const std::function<int(int)>& job);
