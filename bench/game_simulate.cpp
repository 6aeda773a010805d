// The balancing simulator's scaling with the cores (--simulate RUNS --jobs
// N): batches of autoplay runs of a fresh swordsman, each run in a worker
// process of its own, on one worker and on every core in turns, so the
// load of the machine hits both sides alike. Prints the runs a second of
// both sides, the scaling as a share of linear
//
//     simulator scaling at 15 workers: 0.83 of linear
//
// (the runs a second on N workers over N times those on one), and whether
// the runs both sides share gave the same CSV lines.
//
// The workers are copies of this process: nothing here creates an engine or
// game object before the simulations run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "simulator/Simulation.h"
#include "simulator/WorkerPool.h"

namespace {

constexpr int kRunsPerWorker = 24;  // a batch: this many runs for each worker
constexpr int kRounds = 3;          // turns of each side

std::string assetDirectory() {
    if (const char* env = std::getenv("CRYPTAL_ASSET_DIR"); env && *env) return env;
    // The build's asset tree beside bench/.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets")
        .string();
}

struct Batch {
    double seconds = 0.0;
    std::string csv;
    bool ok = false;
};

// Plays `runs` runs from seed 1 on `workers` workers.
Batch simulate(int runs, int workers) {
    SimulationOptions options;
    options.runs = runs;
    options.seed = 1;
    options.workers = workers;
    options.assetDir = assetDirectory();
    std::ostringstream csv;
    FILE* quiet = std::fopen("/dev/null", "w");
    const auto start = std::chrono::steady_clock::now();
    const int status = Simulation(options, csv, quiet != nullptr ? quiet : stderr).run();
    Batch batch;
    batch.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (quiet != nullptr) std::fclose(quiet);
    batch.csv = csv.str();
    batch.ok = status == 0;
    return batch;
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

struct Figures {
    int workers = 0;
    double oneWorker = 0.0;  // runs a second
    double allWorkers = 0.0;
    bool sameLines = true;
    bool failed = false;
    bool ran = false;
};
Figures g_figures;

void BM_SimulatorScaling(benchmark::State& state) {
    Figures figures;
    figures.workers = WorkerPool::availableCores();
    for (auto _ : state) {
        double oneSeconds = 0.0;
        double allSeconds = 0.0;
        for (int round = 0; round < kRounds; ++round) {
            const Batch one = simulate(kRunsPerWorker, 1);
            const Batch all = simulate(kRunsPerWorker * figures.workers, figures.workers);
            figures.failed = figures.failed || !one.ok || !all.ok;
            figures.sameLines = figures.sameLines && firstLines(all.csv, kRunsPerWorker) == one.csv;
            oneSeconds += one.seconds;
            allSeconds += all.seconds;
        }
        figures.oneWorker = kRounds * kRunsPerWorker / oneSeconds;
        figures.allWorkers = kRounds * kRunsPerWorker * figures.workers / allSeconds;
    }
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
    std::printf("simulated runs on one worker: %.1f a second\n", f.oneWorker);
    std::printf("simulated runs on %d workers: %.1f a second (%.1f x one worker)\n", f.workers,
                f.allWorkers, f.allWorkers / f.oneWorker);
    std::printf("simulator scaling at %d workers: %.2f of linear\n", f.workers,
                f.allWorkers / (f.oneWorker * f.workers));
    std::printf("CSV lines of the shared seeds on 1 and %d workers: %s\n", f.workers,
                f.sameLines ? "identical" : "DIFFERENT");
    std::printf("1,000 runs of a fresh swordsman: about %.0f s on %d workers\n",
                1000.0 / f.allWorkers, f.workers);
}

}  // namespace

// 1 only when a simulated run failed or the lines differed; a benchmark
// left out by a filter is no failure.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    printFigures();
    benchmark::Shutdown();
    return g_figures.failed || !g_figures.sameLines ? 1 : 0;
}
