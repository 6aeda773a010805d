#pragma once
// WorkerPool: runs jobs in worker processes, each job in a fresh process of
// its own, at most a given number at once.
//
// The pool keeps up to `capacity` long-lived workers, children of this
// process made at the first launches (fork without exec). A worker waits for
// job numbers and plays each in a fresh child of its own, so every job
// starts as a copy of this process at the moment the pool was made, and the
// calling process never pays for the copies: its part of a job is two short
// messages. Make the pool before any engine or game object exists and while
// a single thread runs, and every job then starts from the same clean state,
// whatever ran before it and whichever worker plays it.
//
// A job's standard output goes to /dev/null and its standard error to a log
// file of the caller's choice; its return value is its exit status. A job
// that crashes or is killed is reported with its signal; a worker that dies
// takes its job with it, and that job is reported failed.
//
//   WorkerPool pool(4, [](int id) { return playAndWrite(id); });
//   pool.launch(7, scratch.file("run-7.log"));
//   while (auto done = pool.waitAny()) use(done->id, done->succeeded());

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class WorkerPool {
public:
    // Runs in the job's own process, with the id given to launch().
    using Job = std::function<int(int id)>;

    struct Finished {
        enum class Ending {
            Ended,       // the job's process ended: waitStatus is its
            NotStarted,  // no process could be made for it
            WorkerLost,  // its worker died: waitStatus is the worker's
        };
        int id = 0;
        int waitStatus = 0;  // as waitpid gives it
        Ending ending = Ending::Ended;
        bool succeeded() const;
        // "exit status 3", "killed by signal 11 (Segmentation fault)".
        std::string describe() const;
    };

    WorkerPool(int capacity, Job job);
    // Ends the jobs still running (SIGTERM) and the workers, and waits for them.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int capacity() const { return capacity_; }
    int running() const;
    bool hasRoom() const { return running() < capacity_; }

    // Starts job `id` on an idle worker; false when no worker can be made.
    bool launch(int id, const std::string& logPath);
    // Waits for one job to end; nullopt when none runs, or when a signal
    // interrupted the wait (the caller decides whether to wait again).
    std::optional<Finished> waitAny();
    void terminateAll();

    // Cores this process may run on.
    static int availableCores();

private:
    struct Worker {
        pid_t pid = -1;
        int socket = -1;         // this side of the worker's connection
        std::optional<int> job;  // the id it plays, if any
    };

    Worker* idleWorker();
    Worker* startWorker();
    Finished lose(Worker& worker);
    void stop(Worker& worker);

    int capacity_;
    Job job_;
    std::vector<Worker> workers_;
};
