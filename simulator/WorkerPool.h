#pragma once
// WorkerPool: runs jobs in worker processes, each job in a fresh child of
// this process (fork without exec), at most a given number at once.
//
// A child starts as a copy of the process at the moment of launch(), so the
// caller launches before it creates any engine or game object and while it
// runs a single thread: every worker then starts from the same clean state,
// whatever ran before it and whichever worker it is. The child's standard
// output goes to /dev/null and its standard error to a log file of the
// caller's choice; the job's return value is the child's exit status.
//
//   WorkerPool pool(4);
//   pool.launch(7, scratch.file("run-7.log"), [] { return playAndWrite(); });
//   while (auto done = pool.waitAny()) use(done->id, done->succeeded());

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class WorkerPool {
public:
    struct Finished {
        int id = 0;
        int waitStatus = 0;  // as waitpid gives it
        bool succeeded() const;
        // "exit status 3", "killed by signal 11 (Segmentation fault)".
        std::string describe() const;
    };

    explicit WorkerPool(int capacity);
    // Ends the workers still running (SIGTERM) and waits for them.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int capacity() const { return capacity_; }
    int running() const { return static_cast<int>(children_.size()); }
    bool hasRoom() const { return running() < capacity_; }

    // Starts job in a new worker; false when the process cannot be made.
    bool launch(int id, const std::string& logPath, const std::function<int()>& job);
    // Waits for one worker to end; nullopt when none runs, or when a signal
    // interrupted the wait (the caller decides whether to wait again).
    std::optional<Finished> waitAny();
    void terminateAll();

    // Cores this process may run on.
    static int availableCores();

private:
    struct Child {
        pid_t pid;
        int id;
        int endFd;  // readable once the child has ended; -1 when the kernel gives none
    };

    int capacity_;
    std::vector<Child> children_;
};
