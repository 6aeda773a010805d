// The balancing simulator's scaling with the cores (--simulate RUNS --jobs
// N): batches of autoplay runs of a fresh swordsman, each run in a process
// of its own, on one worker and on N in turns, so the load of the machine
// hits both sides alike. Prints the runs a second of both sides, the
// scaling as a share of linear
//
//     simulator scaling at 15 workers: 0.83 of linear
//
// (the runs a second on N workers over N times those on one), and whether
// the runs both sides share gave the same CSV lines. Each turn also plays
// the N-worker batch as N separate one-worker simulations at once: their
// time against the one simulation's tells the machine's load (which slows
// both alike) from what the simulator itself serialises (which slows only
// the one simulation). The load average is printed with the figures.
//
//     --workers N   the workers of the wide side (default: every core)
//     --rounds N    turns of each side (default 3)
//
// The workers are copies of this process: nothing here creates an engine or
// game object before the simulations run.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "simulator/Simulation.h"
#include "simulator/WorkerPool.h"

namespace {

constexpr int kRunsPerWorker = 24;  // a batch: this many runs for each worker
int g_rounds = 3;                   // turns of each side
int g_workers = 0;                  // 0: every core

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// CPU seconds of this process (the coordinator) and of its ended children
// (the workers, which count the runs they waited for).
struct CpuTimes {
    double own = 0.0;
    double children = 0.0;
};

double seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

CpuTimes cpuTimes() {
    rusage self{};
    rusage children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    return {seconds(self.ru_utime) + seconds(self.ru_stime),
            seconds(children.ru_utime) + seconds(children.ru_stime)};
}

struct Batch {
    double seconds = 0.0;
    CpuTimes cpu;  // spent on the batch
    std::string csv;
    bool ok = false;
};

// Plays `runs` runs from seed 1 on `workers` workers.
Batch simulate(int runs, int workers) {
    SimulationOptions options;
    options.runs = runs;
    options.seed = 1;
    options.workers = workers;
    options.assetDir = benchsupport::assetDirectory();
    std::ostringstream csv;
    FILE* quiet = std::fopen("/dev/null", "w");
    const CpuTimes cpuBefore = cpuTimes();
    const auto start = std::chrono::steady_clock::now();
    const int status = Simulation(options, csv, quiet != nullptr ? quiet : stderr).run();
    Batch batch;
    batch.seconds = secondsSince(start);
    const CpuTimes cpuAfter = cpuTimes();
    batch.cpu = {cpuAfter.own - cpuBefore.own, cpuAfter.children - cpuBefore.children};
    if (quiet != nullptr) std::fclose(quiet);
    batch.csv = csv.str();
    batch.ok = status == 0;
    return batch;
}

// `count` one-worker simulations of a batch each, at once, each in a process
// of its own: the seconds until the last ends, or a negative number when one
// failed.
double simulateSeparately(int count) {
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> simulations;
    for (int i = 0; i < count; ++i) {
        const pid_t pid = fork();
        if (pid == 0) _exit(simulate(kRunsPerWorker, 1).ok ? 0 : 1);
        if (pid > 0) simulations.push_back(pid);
    }
    bool ok = static_cast<int>(simulations.size()) == count;
    for (const pid_t pid : simulations) {
        int status = 0;
        ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
    }
    const double seconds = secondsSince(start);
    return ok ? seconds : -1.0;
}

// The header and the first `runs` lines.
std::string firstLines(const std::string& csv, int runs) {
    size_t end = 0;
    for (int line = 0; line <= runs; ++line) {
        end = csv.find('\n', end) + 1;
        if (end == 0) return csv;  // fewer lines than that
    }
    return csv.substr(0, end);
}

double loadAverage() {
    double load = 0.0;
    return getloadavg(&load, 1) == 1 ? load : -1.0;
}

struct Figures {
    int workers = 0;
    double oneWorker = 0.0;  // runs a second
    double allWorkers = 0.0;
    double separateSeconds = 0.0;
    double allSeconds = 0.0;
    CpuTimes oneCpu;  // summed over the rounds
    CpuTimes allCpu;
    double loadBefore = 0.0;
    double loadAfter = 0.0;
    bool sameLines = true;
    bool failed = false;
    bool ran = false;
};
Figures g_figures;

void BM_SimulatorScaling(benchmark::State& state) {
    Figures figures;
    figures.workers = g_workers > 0 ? g_workers : WorkerPool::availableCores();
    figures.loadBefore = loadAverage();
    for (auto _ : state) {
        double oneSeconds = 0.0;
        for (int round = 0; round < g_rounds; ++round) {
            const Batch one = simulate(kRunsPerWorker, 1);
            const Batch all = simulate(kRunsPerWorker * figures.workers, figures.workers);
            const double separate = simulateSeparately(figures.workers);
            figures.failed = figures.failed || !one.ok || !all.ok || separate < 0.0;
            figures.sameLines = figures.sameLines && firstLines(all.csv, kRunsPerWorker) == one.csv;
            oneSeconds += one.seconds;
            figures.allSeconds += all.seconds;
            figures.oneCpu.own += one.cpu.own;
            figures.oneCpu.children += one.cpu.children;
            figures.allCpu.own += all.cpu.own;
            figures.allCpu.children += all.cpu.children;
            figures.separateSeconds += separate;
        }
        figures.oneWorker = g_rounds * kRunsPerWorker / oneSeconds;
        figures.allWorkers = g_rounds * kRunsPerWorker * figures.workers / figures.allSeconds;
    }
    figures.loadAfter = loadAverage();
    figures.ran = true;
    if (figures.failed) state.SkipWithError("a simulated run failed");
    state.counters["runs_per_second_1"] = figures.oneWorker;
    state.counters["runs_per_second_N"] = figures.allWorkers;
    g_figures = figures;
}

BENCHMARK(BM_SimulatorScaling)->Iterations(1)->Unit(benchmark::kSecond);

void printFigures() {
    const Figures& f = g_figures;
    if (!f.ran || f.failed) return;
    std::printf("load average: %.1f before, %.1f after (%d cores)\n", f.loadBefore, f.loadAfter,
                WorkerPool::availableCores());
    std::printf("simulated runs on one worker: %.1f a second\n", f.oneWorker);
    std::printf("simulated runs on %d workers: %.1f a second (%.1f x one worker)\n", f.workers,
                f.allWorkers, f.allWorkers / f.oneWorker);
    std::printf("simulator scaling at %d workers: %.2f of linear\n", f.workers,
                f.allWorkers / (f.oneWorker * f.workers));
    std::printf("one %d-worker simulation / %d separate one-worker simulations time ratio: %.2f\n",
                f.workers, f.workers, f.allSeconds / f.separateSeconds);
    // Load costs a wide batch time, not CPU: what each run costs tells what
    // the workers cost one another.
    const double oneRuns = g_rounds * kRunsPerWorker;
    const double allRuns = oneRuns * f.workers;
    std::printf(
        "CPU a run: %.1f ms on one worker, %.1f ms on %d workers (%.2f x); the "
        "coordinator's own: %.2f ms a run on %d workers\n",
        1000.0 * f.oneCpu.children / oneRuns, 1000.0 * f.allCpu.children / allRuns, f.workers,
        (f.allCpu.children / allRuns) / (f.oneCpu.children / oneRuns),
        1000.0 * f.allCpu.own / allRuns, f.workers);
    std::printf("CSV lines of the shared seeds on 1 and %d workers: %s\n", f.workers,
                f.sameLines ? "identical" : "DIFFERENT");
    std::printf("1,000 runs of a fresh swordsman: about %.0f s on %d workers\n",
                1000.0 / f.allWorkers, f.workers);
}

}  // namespace

// 1 only when a simulated run failed or the lines differed; a benchmark
// left out by a filter is no failure.
int main(int argc, char** argv) {
    benchsupport::takeCountOptions(argc, argv,
                                   {{"--workers", &g_workers}, {"--rounds", &g_rounds}});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    printFigures();
    benchmark::Shutdown();
    return g_figures.failed || !g_figures.sameLines ? 1 : 0;
}
