#pragma once
// Simulation: the balancing simulator behind --simulate RUNS. It plays RUNS
// autoplay runs, each in a process of its own forked by one of the workers
// (WorkerPool) on a temporary progress, as many at once as there are cores,
// and reports them:
// the CSV (a header, then one line a run, in run order, whichever worker
// finished first) on the given output, and a progress bar and a summary
// (median, 90th percentile and maximum of the rows reached, a text
// histogram) on the given log. With an output folder it also writes the CSV
// and a PNG chart there.
//
// Run i (from 0) plays with seed base + i, so the same base seed gives the
// same lines whatever the number of workers, and any line can be replayed
// alone with its seed. The player's own progress (the data folder) is never
// read or written.
//
// A career (--career) plays the runs one after another on one temporary
// progress and spends the jewels between them (CareerPolicy).
//
// Created by main() for one simulation, before any engine or game object
// exists: the workers are copies of this process (see WorkerPool).

#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "simulator/ParametersFile.h"
#include "simulator/RunRecord.h"
#include "simulator/RunWorker.h"
#include "simulator/StartingProgress.h"

struct SimulationOptions {
    int runs = 0;
    bool career = false;
    std::optional<uint32_t> seed;  // the first run's seed; drawn at random when absent
    int workers = 0;               // 0: one per available core
    int frameBudget = 0;           // per run; 0: kDefaultFrameBudget
    std::string outDir;            // empty: no files
    std::string assetDir;
    // --shard K/N: only the K-th (from 1) of N equal slices of the runs.
    int shardIndex = 1;
    int shardCount = 1;
    StartingProgress start;                // fresh unless --from-progress or --set
    std::vector<std::string> arguments;    // the command line, for the parameters file
    std::vector<std::string> changeTexts;  // --set as given, for the parameters file

    // 30 minutes of play at 60 frames a second.
    static constexpr int kDefaultFrameBudget = 30 * 60 * 60;
};

class Simulation {
public:
    Simulation(SimulationOptions options, std::ostream& csv, FILE* log);

    // 0 when every run was played and every file written, 1 otherwise,
    // 130 when interrupted (Ctrl-C).
    int run();

    // The records of the runs played, in run order (after run()).
    const std::vector<RunRecord>& getRecords() const { return records_; }

    static constexpr const char* kCsvFile = "runs.csv";
    static constexpr const char* kChartFile = "rows.png";
    static constexpr const char* kParametersFile = "parameters.txt";

    // The runs of shard K of N among `runs`: [first, first + count).
    struct Slice {
        int first = 0;
        int count = 0;
    };
    static Slice sliceOf(int runs, int shardIndex, int shardCount);

private:
    bool prepareOutDir();
    bool prepareStart(const std::string& workRoot);
    bool playAll(const std::string& workRoot);
    // The record a worker left; false (and a crashed record) when it failed.
    bool collect(int index, const std::string& workRoot, bool succeeded);
    // Plays run `index` and leaves its record for collect(); in a worker.
    int playOne(int index, const std::string& workRoot) const;
    RunSetup setupFor(int index, const std::string& workRoot) const;
    void emitReadyLines();
    void printSummary(double seconds) const;
    void printCareerSummary() const;
    bool writeOutFiles() const;
    SimulationParameters parameters() const;
    // Run `index` of this shard, counted from the simulation's first run.
    int globalIndex(int index) const { return slice_.first + index; }
    uint32_t seedOf(int index) const {
        return baseSeed_ + static_cast<uint32_t>(globalIndex(index));
    }
    std::string startFolder(const std::string& workRoot) const;

    SimulationOptions options_;
    std::ostream& csv_;
    FILE* log_;
    uint32_t baseSeed_ = 0;
    Slice slice_;
    int workers_ = 1;
    std::vector<std::optional<RunRecord>> results_;
    size_t emitted_ = 0;
    std::vector<RunRecord> records_;
    std::vector<std::string> csvLines_;
    bool failed_ = false;
};
