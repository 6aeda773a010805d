/*
 * Plays a batch of seeded runs in worker processes and gathers them into CSV lines, a printed
 * summary and, if asked for, a folder of results with a chart. The coordinator launches playOne
 * for each index; the worker leaves its record as a file in the temporary folder, and collect
 * reads it into that run's slot of results_. emitReadyLines then moves the unbroken front of the
 * slots into records_, so lines come out in run order whatever order the workers finish in. run()
 * settles the slice, the seed and the worker count before the other steps use them.
 */
#include "simulator/Simulation.h"

#include <signal.h>
#include <sys/vfs.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/platform/FileUtils.h"
#include "engine/platform/TemporaryDirectory.h"
#include "run/EnemyManager.h"
#include "simulator/ProgressBar.h"
#include "simulator/RowStatistics.h"
#include "simulator/SimulationChart.h"
#include "simulator/WorkerPool.h"

namespace fs = std::filesystem;

namespace {

// The row of the first dragon: the boss room follows 33 levels of 25 lines.
constexpr int kFirstDragonRow = EnemyManager::kLevels * EnemyManager::kLinesPerLevel;
constexpr int kHistogramBarWidth = 40;
constexpr int kLogTailLines = 12;

// Set by the handler and polled by the waiting loops; volatile sig_atomic_t is a type that a
// signal handler may write portably.
volatile sig_atomic_t g_interrupted = 0;

void onInterrupt(int) {
    g_interrupted = 1;
}

// Ctrl-C and SIGTERM stop the simulation between runs rather than killing
// it with its temporary folders; the workers end with the signal's default.
class InterruptHandlers {
public:
    InterruptHandlers() {
        g_interrupted = 0;
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: a waiting wait() returns at once
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
    }
    ~InterruptHandlers() {
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
    }
    InterruptHandlers(const InterruptHandlers&) = delete;
    InterruptHandlers& operator=(const InterruptHandlers&) = delete;

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

std::string runName(int index) {
    return "run-" + std::to_string(index);
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The last lines of a worker's log, indented, for a failure message.
std::string logTail(const std::string& path) {
    std::istringstream text(readWhole(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    const size_t from = lines.size() > kLogTailLines ? lines.size() - kLogTailLines : 0;
    std::string tail;
    for (size_t i = from; i < lines.size(); ++i) tail += "    " + lines[i] + "\n";
    return tail;
}

// Written whole or not at all: the coordinator never reads half a line.
bool writeAtomically(const std::string& path, const std::string& text) {
    // The temporary name lies in the same folder, so the rename stays within one file system and
    // replaces the old file in one step.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings out a failed write, such as a full disk, before the rename can put a
        // short file under the final name.
        if (!out.flush()) return false;
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    return !error;
}

// The runs' progress is thrown away after each run: a memory file system
// keeps it off the disk, where every store call's syncs would queue behind
// the other workers' ($TMPDIR when it is one, else /dev/shm).
std::string scratchParent() {
    constexpr long kMemoryFileSystem = 0x01021994;  // tmpfs's magic number
    auto inMemory = [](const std::string& folder) {
        struct statfs info {};
        return statfs(folder.c_str(), &info) == 0 && info.f_type == kMemoryFileSystem &&
               access(folder.c_str(), W_OK | X_OK) == 0;
    };
    std::error_code error;
    const std::string system = fs::temp_directory_path(error).string();
    if (!error && inMemory(system)) return system;
    if (inMemory("/dev/shm")) return "/dev/shm";
    // No memory file system will do, so the runs go to the ordinary temporary folder; the text is
    // empty when the system names none.
    return error ? std::string() : system;
}

uint32_t randomSeed() {
    std::random_device device;
    return device();
}

std::string oneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

Simulation::Simulation(SimulationOptions options, std::ostream& csv, FILE* log)
    : options_(std::move(options)), csv_(csv), log_(log) {}

Simulation::Slice Simulation::sliceOf(int runs, int shardIndex, int shardCount) {
    // Shard K takes [floor((K - 1) R / N), floor(K R / N)): the slices cover
    // the runs once, in order, and differ in size by one at most.
    const auto boundary = [runs, shardCount](int k) {
        // Ten runs over three shards give the boundaries 0, 3, 6 and 10, so slices of 3, 3 and 4.
        // The product is taken as long long because runs times k can pass the range of int.
        return static_cast<int>(static_cast<long long>(runs) * k / shardCount);
    };
    return {boundary(shardIndex - 1), boundary(shardIndex) - boundary(shardIndex - 1)};
}

// Returns 0 when the shard's runs were recorded and the files written, 1 for bad options or a
// failed preparation, run or write, and 130 when play was interrupted, even if a run had failed
// too.
int Simulation::run() {
    if (options_.runs <= 0 || options_.shardCount < 1 || options_.shardIndex < 1 ||
        options_.shardIndex > options_.shardCount) {
        return 1;
    }
    slice_ = sliceOf(options_.runs, options_.shardIndex, options_.shardCount);
    baseSeed_ = options_.seed ? *options_.seed : randomSeed();
    const int wanted = options_.workers > 0 ? options_.workers : WorkerPool::availableCores();
    // A career takes one worker, since each run plays on the progress the run before it left. The
    // inner max keeps the upper limit at 1 for an empty slice, because clamp needs it to be no
    // lower than the lower limit.
    workers_ = options_.career ? 1 : std::clamp(wanted, 1, std::max(1, slice_.count));
    // Zero or less means the default budget here, not the missing limit that 0 stands for in
    // RunSetup.
    if (options_.frameBudget <= 0) options_.frameBudget = SimulationOptions::kDefaultFrameBudget;
    if (const std::string why = options_.start.check(); !why.empty()) {
        std::fprintf(log_, "--from-progress: \"%s\" %s; no run was played\n",
                     options_.start.archivePath().c_str(), why.c_str());
        return 1;
    }
    // Done before any run, so an unusable folder is found out at once and not after the whole
    // batch.
    if (!prepareOutDir()) return 1;
    eng::TemporaryDirectory work("cryptal-simulation-", scratchParent());
    if (work.path().empty()) {
        std::fprintf(log_, "cannot make a temporary folder for the simulation\n");
        return 1;
    }
    InterruptHandlers interrupts;
    const auto start = std::chrono::steady_clock::now();
    if (!prepareStart(work.path())) return 1;
    // Written only once the starting progress is ready; an empty shard still gets its header, so
    // its output is a CSV with no rows.
    csv_ << RunRecord::csvHeader(options_.career) << '\n' << std::flush;
    if (slice_.count == 0) {
        std::fprintf(log_, "shard %d of %d holds none of the %d runs\n", options_.shardIndex,
                     options_.shardCount, options_.runs);
    }
    const bool complete = slice_.count == 0 || playAll(work.path());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!records_.empty()) printSummary(seconds);
    // Reached after an interruption too, which saves the runs put out by then.
    if (!writeOutFiles()) failed_ = true;
    if (!complete) {
        std::fprintf(log_, "interrupted after %zu of %d runs\n", records_.size(), slice_.count);
        // 128 plus 2, the number of SIGINT: the status a shell reports for a program ended by
        // Ctrl-C. SIGTERM gives it here as well.
        return 130;
    }
    return failed_ ? 1 : 0;
}

bool Simulation::prepareOutDir() {
    if (options_.outDir.empty()) return true;
    std::error_code error;
    fs::create_directories(options_.outDir, error);
    if (error || !fs::is_directory(options_.outDir)) {
        std::fprintf(log_, "cannot use \"%s\" as the output folder\n", options_.outDir.c_str());
        return false;
    }
    return true;
}

// The career name has to match the folder setupFor gives as dataDir. workRoot is joined without a
// separator, so it has to end in a slash.
std::string Simulation::startFolder(const std::string& workRoot) const {
    // A career plays on the starting progress itself.
    return workRoot + (options_.career ? "progress/" : "start/");
}

// The starting progress, made once by a worker of its own: the store it
// opens is an engine object, which the coordinator must not hold.
bool Simulation::prepareStart(const std::string& workRoot) {
    if (options_.start.isFresh()) return true;
    const std::string log = workRoot + "start.log";
    const StartingProgress start = options_.start;
    const std::string folder = startFolder(workRoot);
    WorkerPool pool(1, [start, folder](int) { return start.prepare(folder) ? 0 : 1; });
    if (pool.launch(0, log)) {
        std::optional<WorkerPool::Finished> done;
        // An empty result means the wait ended without a finished worker, as when a signal woke
        // it; the flag decides whether to wait again.
        while (!g_interrupted && !(done = pool.waitAny())) {
        }
        if (done && done->succeeded()) return true;
    }
    std::fprintf(log_, "the starting progress could not be made:\n%s", logTail(log).c_str());
    return false;
}

RunSetup Simulation::setupFor(int index, const std::string& workRoot) const {
    RunSetup setup;
    setup.seed = seedOf(index);
    // A career plays every run on the same progress; otherwise each run on its own.
    setup.dataDir = workRoot + (options_.career ? std::string("progress") : runName(index)) + "/";
    setup.assetDir = options_.assetDir;
    setup.frameBudget = options_.frameBudget;
    setup.spendJewelsFirst = options_.career;
    return setup;
}

bool Simulation::playAll(const std::string& workRoot) {
    results_.assign(static_cast<size_t>(slice_.count), std::nullopt);
    WorkerPool pool(workers_, [this, workRoot](int index) { return playOne(index, workRoot); });
    ProgressBar progress(log_, slice_.count, "runs");
    progress.update(0);
    int next = 0;
    int done = 0;
    bool stop = false;
    // Each finished run: its record, the bar, a message when it failed, and
    // the CSV lines that are now in order.
    auto finished = [&](int index, bool succeeded, const std::string& how) {
        const bool ok = collect(index, workRoot, succeeded);
        // A career cannot go on from a run that did not finish.
        if (!ok && options_.career) stop = true;
        progress.update(++done);
        if (!ok) {
            progress.message("run " + std::to_string(globalIndex(index) + 1) + " (seed " +
                             std::to_string(seedOf(index)) + ") failed: " + how +
                             "; its last messages:\n" +
                             logTail(workRoot + runName(index) + ".log"));
        }
        emitReadyLines();
    };
    // Runs already out are waited for even after stop, which ends only the launching. If the
    // second run of a career fails, done and next are both 2, and the loop ends with the later
    // runs unplayed.
    while (!g_interrupted && (done < next || (!stop && next < slice_.count))) {
        while (!stop && pool.hasRoom() && next < slice_.count) {
            const int index = next++;
            // A launch that fails is counted as a finished run; otherwise done would never catch
            // up with next and the loop could not end.
            if (!pool.launch(index, workRoot + runName(index) + ".log")) {
                finished(index, false, "no worker process could be made");
            }
        }
        // A run the interruption itself ended is no failure of the run.
        std::optional<WorkerPool::Finished> worker = pool.waitAny();
        if (worker && !g_interrupted) finished(worker->id, worker->succeeded(), worker->describe());
        // Otherwise a signal woke the wait: the loop looks at the flag again.
    }
    // After an interruption workers may still be playing; they are ended here, before run() lets
    // go of the folder they write to.
    pool.terminateAll();
    progress.finish();
    return !g_interrupted;
}

// Runs in the run's own process.
int Simulation::playOne(int index, const std::string& workRoot) const {
    const RunSetup setup = setupFor(index, workRoot);
    // A career's runs play on the starting progress itself; other runs on a copy.
    if (!options_.start.isFresh() && !options_.career &&
        !StartingProgress::copyInto(startFolder(workRoot), setup.dataDir)) {
        return 1;
    }
    RunRecord record = playRun(setup);
    record.run = options_.career ? index + 1 : 0;
    // The record travels back through this file, since a member set in the worker's process would
    // not be seen by the coordinator.
    const bool written =
        writeAtomically(workRoot + runName(index) + ".csv", record.toCsv(options_.career) + "\n");
    return written && record.end != RunEnd::Crashed ? 0 : 1;
}

bool Simulation::collect(int index, const std::string& workRoot, bool succeeded) {
    const std::string base = workRoot + runName(index);
    std::string line = readWhole(base + ".csv");
    if (!line.empty() && line.back() == '\n') line.pop_back();
    std::optional<RunRecord> record = RunRecord::fromCsv(line, options_.career);
    // All three have to hold: a worker that wrote a good line and then ended badly still counts as
    // failed.
    const bool ok = succeeded && record && record->end != RunEnd::Crashed;
    if (!ok) {
        // An empty record with the seed and run number fills the slot, so a failed run still has
        // its line and does not hold back those after it.
        RunRecord crashed;
        crashed.seed = seedOf(index);
        crashed.run = options_.career ? index + 1 : 0;
        record = crashed;
        failed_ = true;
    }
    results_[static_cast<size_t>(index)] = record;
    std::error_code error;
    // A career's progress folder stays, for the next run plays on it; a plain run's own folder is
    // dropped at once, so space is not taken up by runs already collected.
    if (!options_.career) fs::remove_all(base, error);
    fs::remove(base + ".csv", error);
    // The log of a failed run is kept, since the caller quotes its end after this returns.
    if (ok) fs::remove(base + ".log", error);
    return ok;
}

void Simulation::emitReadyLines() {
    // If runs finish in the order 2, 0, 1, nothing goes out at first, then 0, then 1 and 2
    // together. records_ therefore holds the first runs of the slice without a gap, which lets its
    // size give the last seed.
    while (emitted_ < results_.size() && results_[emitted_]) {
        const RunRecord& record = *results_[emitted_];
        records_.push_back(record);
        csv_ << record.toCsv(options_.career) << '\n';
        ++emitted_;
    }
    csv_.flush();
}

void Simulation::printSummary(double seconds) const {
    std::vector<int> rows;
    std::vector<const RunRecord*> played;
    for (const RunRecord& record : records_) {
        // Crashed runs have no figures, and their zeros would pull the averages down; they still
        // count in the number of runs and the list of ends.
        if (record.end == RunEnd::Crashed) continue;
        rows.push_back(record.rows);
        played.push_back(&record);
    }
    const std::string shard = options_.shardCount == 1
                                  ? std::string()
                                  : " (shard " + std::to_string(options_.shardIndex) + " of " +
                                        std::to_string(options_.shardCount) + ")";
    std::fprintf(log_, "%zu runs, seeds %u to %u%s, in %s with %d worker%s\n", records_.size(),
                 seedOf(0), seedOf(static_cast<int>(records_.size()) - 1), shard.c_str(),
                 ProgressBar::clock(seconds).c_str(), workers_, workers_ == 1 ? "" : "s");
    // With every run crashed there is nothing to average, and n below would be zero.
    if (played.empty()) return;
    std::fprintf(log_, "rows reached: %s\n", RowStatistics::of(rows).describe().c_str());

    std::string ends;
    for (RunEnd end : {RunEnd::Died, RunEnd::FrameLimit, RunEnd::Quit, RunEnd::Crashed}) {
        const auto count = std::count_if(records_.begin(), records_.end(),
                                         [end](const RunRecord& r) { return r.end == end; });
        if (count > 0) {
            ends +=
                (ends.empty() ? "" : ", ") + std::to_string(count) + " " + RunRecord::endName(end);
        }
    }
    std::fprintf(log_, "ends: %s\n", ends.c_str());

    const double n = static_cast<double>(played.size());
    std::string means;
    for (int kind = 0; kind < RunRecord::kJewelKinds; ++kind) {
        double sum = 0.0;
        for (const RunRecord* record : played) sum += record->jewels[static_cast<size_t>(kind)];
        means += (kind == 0 ? "" : ", ") + std::to_string(kind + 1) + ": " + oneDecimal(sum / n);
    }
    double boxes = 0.0;
    double hearts = 0.0;
    for (const RunRecord* record : played) {
        boxes += record->boxes;
        hearts += record->hearts;
    }
    std::fprintf(log_, "a run on average: jewels by kind %s; boxes %s; hearts %s\n", means.c_str(),
                 oneDecimal(boxes / n).c_str(), oneDecimal(hearts / n).c_str());

    if (options_.career) {
        printCareerSummary();
    } else {
        std::fprintf(
            log_, "rows reached, runs a bin:\n%s",
            RowHistogram::of(rows, RowHistogram::kMaxBins).toText(kHistogramBarWidth).c_str());
    }
}

void Simulation::printCareerSummary() const {
    // records_ is in run order, so the first match is the earliest run to get that far.
    const auto dragon = std::find_if(records_.begin(), records_.end(), [](const RunRecord& r) {
        return r.end != RunEnd::Crashed && r.rows >= kFirstDragonRow;
    });
    if (dragon != records_.end()) {
        std::fprintf(log_, "first dragon (row %d): reached in run %d (seed %u)\n", kFirstDragonRow,
                     dragon->run, dragon->seed);
    } else {
        std::fprintf(log_, "first dragon (row %d): not reached in %zu runs\n", kFirstDragonRow,
                     records_.size());
    }
    const RunRecord& last = records_.back();
    std::string levels;
    int bought = 0;
    for (const RunRecord& record : records_) bought += record.levelsBought;
    for (int i = 0; i < kUpgradeCount; ++i) {
        levels += (i == 0 ? "" : ", ") + std::string(kUpgradeNames[i]) + " " +
                  std::to_string(last.levels[static_cast<size_t>(i)]);
    }
    std::fprintf(log_, "levels of the last run: %s (%d bought in all)\n", levels.c_str(), bought);
}

SimulationParameters Simulation::parameters() const {
    SimulationParameters parameters;
    parameters.arguments = options_.arguments;
    parameters.runs = options_.runs;
    parameters.shardIndex = options_.shardIndex;
    parameters.shardCount = options_.shardCount;
    parameters.runsInShard = slice_.count;
    parameters.firstSeed = seedOf(0);
    // The budget and the worker count are those in force after run() applied its defaults and
    // limits, not the options as given.
    parameters.frameBudget = options_.frameBudget;
    parameters.workers = workers_;
    parameters.career = options_.career;
    parameters.fromProgress = options_.start.archivePath();
    parameters.changes = options_.changeTexts;
    return parameters;
}

bool Simulation::writeOutFiles() const {
    if (options_.outDir.empty()) return true;
    const fs::path dir(options_.outDir);
    std::string text = RunRecord::csvHeader(options_.career) + "\n";
    for (const RunRecord& record : records_) text += record.toCsv(options_.career) + "\n";
    bool ok = writeAtomically((dir / kCsvFile).string(), text) &&
              writeAtomically((dir / kParametersFile).string(), parameters().toText());
    // No records means no chart, yet that is success: an empty shard still leaves its header and
    // parameters.
    if (!ok || records_.empty()) {
        if (!ok)
            std::fprintf(log_, "cannot write the results into \"%s\"\n", options_.outDir.c_str());
        return ok;
    }
    std::vector<int> rows;
    std::vector<bool> bought;
    for (const RunRecord& record : records_) {
        // A career keeps a crashed run as row 0, so that rows and bought stay equally long and an
        // index means the same run in both. The histogram leaves it out, as it would count as a
        // run that reached row 0.
        if (options_.career || record.end != RunEnd::Crashed) rows.push_back(record.rows);
        bought.push_back(record.levelsBought > 0);
    }
    const std::string seeds = "seeds " + std::to_string(seedOf(0)) + " to " +
                              std::to_string(seedOf(static_cast<int>(records_.size()) - 1));
    // playRun adds this path only within a worker, so the coordinator has to add it for itself
    // before the chart is drawn.
    eng::FileUtils::getInstance()->addSearchPath(options_.assetDir);
    const std::string chart = (dir / kChartFile).string();
    if (options_.career) {
        ok = SimulationChart::writeCareer(chart, rows, bought, kFirstDragonRow,
                                          "Career: rows reached by run (" + seeds + ")") &&
             ok;
    } else {
        // The summary's own bins and figures.
        ok = SimulationChart::writeHistogram(
                 chart, RowHistogram::of(rows, RowHistogram::kMaxBins), RowStatistics::of(rows),
                 "Rows reached in " + std::to_string(rows.size()) + " runs (" + seeds + ")") &&
             ok;
    }
    if (!ok) std::fprintf(log_, "cannot write the results into \"%s\"\n", options_.outDir.c_str());
    return ok;
}
