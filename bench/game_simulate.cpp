// The balancing simulator's speed (--simulate): batches of autoplay runs of a
// fresh swordsman, each run in a worker process of its own, first on one
// worker and then on every core. Prints the runs a second of both, the
// speed-up, and how long 1,000 runs take on this machine at that rate.
//
// The workers are copies of this process: nothing here creates an engine or
// game object before the simulations run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "simulator/Simulation.h"
#include "simulator/WorkerPool.h"

namespace {

constexpr int kRunsOnOneWorker = 12;
constexpr int kRunsPerCore = 8;

std::string assetDirectory() {
    if (const char* env = std::getenv("CRYPTAL_ASSET_DIR"); env && *env) return env;
    // The build's asset tree beside bench/.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets")
        .string();
}

// Runs a second of each benchmark that ran; 0 when a run failed, negative
// when the benchmark was filtered out (--benchmark_filter).
double g_oneWorker = -1.0;
double g_allCores = -1.0;

// Plays `runs` runs on `workers` workers; runs a second, or 0 when a run failed.
double simulate(int runs, int workers) {
    SimulationOptions options;
    options.runs = runs;
    options.seed = 1;
    options.workers = workers;
    options.assetDir = assetDirectory();
    std::ostringstream csv;
    FILE* quiet = std::fopen("/dev/null", "w");
    const auto start = std::chrono::steady_clock::now();
    const int status = Simulation(options, csv, quiet != nullptr ? quiet : stderr).run();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (quiet != nullptr) std::fclose(quiet);
    return status == 0 && seconds > 0 ? runs / seconds : 0.0;
}

void BM_SimulateOnOneWorker(benchmark::State& state) {
    for (auto _ : state) g_oneWorker = simulate(kRunsOnOneWorker, 1);
    if (g_oneWorker == 0.0) state.SkipWithError("a simulated run failed");
    state.counters["runs_per_second"] = g_oneWorker;
}

void BM_SimulateOnEveryCore(benchmark::State& state) {
    const int cores = WorkerPool::availableCores();
    for (auto _ : state) g_allCores = simulate(kRunsPerCore * cores, cores);
    if (g_allCores == 0.0) state.SkipWithError("a simulated run failed");
    state.counters["runs_per_second"] = g_allCores;
    state.counters["cores"] = cores;
}

BENCHMARK(BM_SimulateOnOneWorker)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SimulateOnEveryCore)->Iterations(1)->Unit(benchmark::kSecond);

// The figures of the benchmarks that ran.
void printFigures() {
    const int cores = WorkerPool::availableCores();
    if (g_oneWorker >= 0) {
        std::printf("simulated runs on one worker: %.1f a second\n", g_oneWorker);
    }
    if (g_allCores >= 0) {
        std::printf("simulated runs on %d cores: %.1f a second", cores, g_allCores);
        if (g_oneWorker > 0) std::printf(" (%.1f x one worker)", g_allCores / g_oneWorker);
        std::printf("\n");
    }
    if (g_allCores > 0) {
        std::printf("1,000 runs of a fresh swordsman: about %.0f s on %d cores\n",
                    1000.0 / g_allCores, cores);
    }
}

}  // namespace

// 1 only when a simulated run failed; a benchmark left out by a filter is no failure.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    printFigures();
    benchmark::Shutdown();
    return g_oneWorker == 0.0 || g_allCores == 0.0 ? 1 : 0;
}
