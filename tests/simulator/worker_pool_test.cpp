// Worker processes: every job runs in a child of its own, never more at
// once than the pool's capacity; what a job returns (or the signal that
// ended it) is what the pool reports; a child's standard error lands in its
// log and its standard output nowhere.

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
    WorkerPool pool(2);
    const pid_t parent = getpid();
    std::set<int> finished;
    int launched = 0;
    while (finished.size() < 5) {
        while (pool.hasRoom() && launched < 5) {
            const int id = launched++;
            const std::string out = dir.file("job" + std::to_string(id));
            ASSERT_TRUE(pool.launch(id, dir.file("log"), [out, parent] {
                std::ofstream(out) << (getpid() != parent ? "child" : "parent");
                return 0;
            }));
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
    WorkerPool pool(1);
    ASSERT_TRUE(pool.launch(1, dir.file("log"), [] {
        usleep(100 * 1000);  // ends well after the other child
        return 0;
    }));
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
    WorkerPool pool(1);
    ASSERT_TRUE(pool.launch(9, dir.file("log"), GetParam().job));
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
    WorkerPool pool(1);
    ASSERT_TRUE(pool.launch(0, dir.file("worker.log"), [] {
        std::printf("store chatter\n");
        std::fprintf(stderr, "something went wrong\n");
        return 0;
    }));
    ASSERT_TRUE(pool.waitAny());
    EXPECT_EQ(testsupport::readBytes(dir.file("worker.log")), "something went wrong\n");
}

TEST(WorkerPool, EndsTheWorkersStillRunningWhenItGoes) {
    testsupport::TempDir dir;
    const std::string marker = dir.file("still-here");
    {
        WorkerPool pool(1);
        ASSERT_TRUE(pool.launch(0, dir.file("log"), [marker] {
            pause();  // until a signal ends it
            std::ofstream(marker) << "outlived the pool";
            return 0;
        }));
    }
    EXPECT_FALSE(std::ifstream(marker).good());
}

}  // namespace
