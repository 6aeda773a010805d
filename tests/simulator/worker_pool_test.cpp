// Worker processes: every job runs in a process of its own, never more at
// once than the pool's capacity, and every job starts from the state the
// pool was made in, whichever worker plays it after whichever job; what a
// job returns (or the signal that ended it) is what the pool reports, and a
// job whose worker dies goes with it and is reported; a job's standard
// error lands in its log and its standard output nowhere.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "simulator/WorkerPool.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

namespace {

TEST(WorkerPool, RunsEveryJobInItsOwnProcessWithinTheCapacity) {
    testsupport::TempDir dir;
    const pid_t parent = getpid();
    WorkerPool pool(2, [&dir, parent](int id) {
        std::ofstream(dir.file("job" + std::to_string(id)))
            << (getpid() != parent ? "child" : "parent");
        return 0;
    });
    std::set<int> finished;
    int launched = 0;
    while (finished.size() < 5) {
        while (pool.hasRoom() && launched < 5) {
            ASSERT_TRUE(pool.launch(launched++, dir.file("log")));
            EXPECT_LE(pool.running(), 2);
        }
        auto done = pool.waitAny();
        ASSERT_TRUE(done);
        EXPECT_TRUE(done->succeeded()) << done->describe();
        finished.insert(done->id);
    }
    EXPECT_EQ(finished, (std::set<int>{0, 1, 2, 3, 4}));
    for (int id = 0; id < 5; ++id)
        EXPECT_EQ(testsupport::readBytes(dir.file("job" + std::to_string(id))), "child");
    EXPECT_FALSE(pool.waitAny()) << "nothing left to wait for";
}

// A child of the process that is not a worker (one the program made for its
// own ends) is neither reaped nor reported by the pool: its owner still
// gets its exit status.
TEST(WorkerPool, LeavesOtherChildrenOfTheProcessToTheirOwner) {
    testsupport::TempDir dir;
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) _exit(7);
    // Ended and not reaped before the pool waits, so a pool that reaped any
    // child would find it first.
    siginfo_t ended{};
    ASSERT_EQ(waitid(P_PID, id_t(other), &ended, WEXITED | WNOWAIT), 0);
    WorkerPool pool(1, [](int) { return 0; });
    ASSERT_TRUE(pool.launch(1, dir.file("log")));
    auto done = pool.waitAny();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->id, 1);
    int status = 0;
    ASSERT_EQ(waitpid(other, &status, 0), other) << "the pool reaped a child not its own";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
}

struct EndCase {
    const char* name;
    int (*job)();
    bool succeeded;
    const char* described;
};

class WorkerPoolEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(WorkerPoolEnds, ReportsHowTheWorkerEnded) {
    testsupport::TempDir dir;
    WorkerPool pool(1, [job = GetParam().job](int) { return job(); });
    ASSERT_TRUE(pool.launch(9, dir.file("log")));
    auto done = pool.waitAny();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->id, 9);
    EXPECT_EQ(done->succeeded(), GetParam().succeeded);
    EXPECT_NE(done->describe().find(GetParam().described), std::string::npos) << done->describe();
}

INSTANTIATE_TEST_SUITE_P(
    Table, WorkerPoolEnds,
    ::testing::Values(EndCase{"Success", [] { return 0; }, true, "exit status 0"},
                      EndCase{"Failure", [] { return 3; }, false, "exit status 3"},
                      EndCase{"Killed",
                              [] {
                                  std::raise(SIGKILL);
                                  return 0;
                              },
                              false, "killed by signal 9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorkerPool, AWorkersErrorsGoToItsLogAndItsOutputNowhere) {
    testsupport::TempDir dir;
    WorkerPool pool(1, [](int) {
        std::printf("store chatter\n");
        std::fprintf(stderr, "something went wrong\n");
        return 0;
    });
    ASSERT_TRUE(pool.launch(0, dir.file("worker.log")));
    ASSERT_TRUE(pool.waitAny());
    EXPECT_EQ(testsupport::readBytes(dir.file("worker.log")), "something went wrong\n");
}

// The pids a running job wrote into `file` ("worker job"), once it has.
std::pair<pid_t, pid_t> pidsWrittenTo(const std::string& file) {
    for (int i = 0; i < 6000; ++i) {
        std::ifstream in(file);
        long worker = 0;
        long job = 0;
        if (in >> worker >> job) return {pid_t(worker), pid_t(job)};
        usleep(10 * 1000);
    }
    return {-1, -1};
}

// Gone, or a zombie left for its new parent to reap.
bool processEnds(pid_t pid) {
    for (int i = 0; i < 6000; ++i) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) return true;
        const size_t state = line.rfind(')');
        if (state != std::string::npos && line.compare(state + 1, 2, " Z") == 0) return true;
        usleep(10 * 1000);
    }
    return false;
}

// Writes "worker job" pids, then waits for a signal; any other id ends at once.
int pauseIfFirst(const std::string& file, int id) {
    if (id != 1) return 0;
    { std::ofstream(file + ".part") << getppid() << " " << getpid() << "\n"; }
    std::rename((file + ".part").c_str(), file.c_str());
    pause();
    std::ofstream(file + ".outlived") << "outlived the pool";
    return 0;
}

int g_changedByJobs = 0;

TEST(WorkerPool, EveryJobStartsFromTheStateThePoolWasMadeIn) {
    testsupport::TempDir dir;
    g_changedByJobs = 5;
    WorkerPool pool(1, [](int) { return g_changedByJobs++ == 5 ? 0 : 1; });
    for (int id = 0; id < 4; ++id) {
        ASSERT_TRUE(pool.launch(id, dir.file("log")));
        auto done = pool.waitAny();
        ASSERT_TRUE(done);
        EXPECT_TRUE(done->succeeded()) << "job " << id << " saw what an earlier job changed";
    }
    EXPECT_EQ(g_changedByJobs, 5);
}

TEST(WorkerPool, AJobWhoseWorkerDiesGoesWithItAndIsReportedFailed) {
    testsupport::TempDir dir;
    const std::string pids = dir.file("pids");
    WorkerPool pool(1, [pids](int id) { return pauseIfFirst(pids, id); });
    ASSERT_TRUE(pool.launch(1, dir.file("log")));
    const auto [worker, job] = pidsWrittenTo(pids);
    ASSERT_GT(worker, 0);
    ASSERT_NE(worker, getpid()) << "the job runs in a worker, not in a child of the pool's process";
    kill(worker, SIGKILL);
    auto done = pool.waitAny();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->id, 1);
    EXPECT_FALSE(done->succeeded());
    EXPECT_NE(done->describe().find("its worker process ended (killed by signal 9"),
              std::string::npos)
        << done->describe();
    EXPECT_TRUE(processEnds(job)) << "the job outlived its worker";
    ASSERT_TRUE(pool.launch(2, dir.file("log"))) << "a new worker takes the lost one's place";
    done = pool.waitAny();
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->succeeded()) << done->describe();
}

TEST(WorkerPool, EndsTheJobsStillRunningWhenItGoes) {
    testsupport::TempDir dir;
    const std::string pids = dir.file("pids");
    pid_t job = -1;
    {
        WorkerPool pool(2, [pids](int id) { return pauseIfFirst(pids, id); });
        ASSERT_TRUE(pool.launch(1, dir.file("log")));
        job = pidsWrittenTo(pids).second;
        ASSERT_GT(job, 0);
    }
    // Its worker waited for it before ending, and the pool for its worker.
    EXPECT_EQ(kill(job, 0), -1) << "the job outlived the pool";
    EXPECT_FALSE(std::ifstream(pids + ".outlived").good());
}

}  // namespace
