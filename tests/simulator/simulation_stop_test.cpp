// The simulator's runs as processes, through the built program: a run
// killed while it plays is reported with its signal and its last messages,
// as a crashed line of the CSV, and the other runs play on; SIGTERM or
// SIGINT stops the simulation between runs, and no worker or run outlives
// it.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/ProgramPath.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

namespace {

using namespace std::chrono_literals;

// Runs that last: levels that carry the swordsman some 200 rows down.
const std::vector<std::string> kLongRuns = {"--seed", "1",        "--jobs", "2",
                                            "--set",  "armor=20", "--set",  "damage=10"};

std::vector<pid_t> childrenOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> children;
    for (long child = 0; in >> child;) children.push_back(pid_t(child));
    return children;
}

// Not yet ended: a zombie only waits for its worker to reap it.
bool stillPlaying(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const size_t state = line.rfind(')');
    return state != std::string::npos && line.compare(state + 1, 2, " Z") != 0;
}

// The program's workers' children: the runs playing now.
std::vector<pid_t> runsOf(pid_t program) {
    std::vector<pid_t> runs;
    for (const pid_t worker : childrenOf(program)) {
        for (const pid_t run : childrenOf(worker)) {
            if (stillPlaying(run)) runs.push_back(run);
        }
    }
    return runs;
}

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The first run seen playing within a minute, if any: once the progress bar
// shows (the starting progress is made by a worker of its own before).
std::optional<pid_t> aPlayingRun(pid_t program, const std::string& errors) {
    for (int i = 0; i < 6000; ++i) {
        const bool playing = testsupport::readBytes(errors).find(" runs") != std::string::npos;
        const std::vector<pid_t> runs = playing ? runsOf(program) : std::vector<pid_t>{};
        if (!runs.empty()) return runs.front();
        std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
}

class SimulationStop : public ::testing::Test {
protected:
    testsupport::ChildProcess start(int runs, const std::string& outDir) {
        std::vector<std::string> argv{testsupport::programPath(), "--simulate",
                                      std::to_string(runs), "--out", outDir};
        argv.insert(argv.end(), kLongRuns.begin(), kLongRuns.end());
        return testsupport::ChildProcess(argv, errors());
    }
    std::string errors() const { return dir_.file("stderr.txt"); }

    testsupport::TempDir dir_;
};

TEST_F(SimulationStop, AKilledRunIsReportedWithItsSignalAndTheOthersPlayOn) {
    const std::string out = dir_.file("results");
    testsupport::ChildProcess program = start(40, out);
    const std::string reported = ") failed: killed by signal 9 (Killed); its last messages:";
    const auto wasReported = [&] {
        return testsupport::readBytes(errors()).find(reported) != std::string::npos;
    };
    // A run seen may end before the signal reaches it: then another is killed.
    std::optional<int> status;
    for (int kills = 0; kills < 20 && !status && !wasReported(); ++kills) {
        const std::optional<pid_t> run = aPlayingRun(program.pid(), errors());
        if (!run) break;
        kill(*run, SIGKILL);
        for (int i = 0; i < 200 && !status && !wasReported(); ++i) status = program.wait(10ms);
    }
    if (!status) status = program.wait(300s);
    ASSERT_EQ(status, 1) << "a failed run fails the simulation";
    const int messages = occurrences(testsupport::readBytes(errors()), reported);
    EXPECT_GE(messages, 1) << testsupport::readBytes(errors());
    std::istringstream csv(testsupport::readBytes(out + "/runs.csv"));
    int lines = 0;
    int crashed = 0;
    for (std::string line; std::getline(csv, line); ++lines) {
        if (line.find(",crashed,") != std::string::npos) ++crashed;
    }
    EXPECT_EQ(lines, 41) << "the header and every run";
    EXPECT_EQ(crashed, messages) << "a crashed line for each run reported killed";
}

class SimulationStopSignal : public SimulationStop, public ::testing::WithParamInterface<int> {};

TEST_P(SimulationStopSignal, StopsBetweenRunsAndLeavesNoProcessBehind) {
    testsupport::ChildProcess program = start(1000, dir_.file("results"));
    ASSERT_TRUE(aPlayingRun(program.pid(), errors())) << "no run seen playing";
    std::vector<pid_t> processes = childrenOf(program.pid());
    for (const pid_t run : runsOf(program.pid())) processes.push_back(run);
    program.signal(GetParam());
    ASSERT_EQ(program.wait(120s), 130);
    EXPECT_NE(testsupport::readBytes(errors()).find("interrupted after "), std::string::npos)
        << testsupport::readBytes(errors());
    // Each worker waited for its run, and the program for its workers.
    for (const pid_t pid : processes) EXPECT_EQ(kill(pid, 0), -1) << pid << " outlived it";
}

INSTANTIATE_TEST_SUITE_P(Signals, SimulationStopSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) {
                             return std::string(info.param == SIGTERM ? "Term" : "Interrupt");
                         });

}  // namespace
