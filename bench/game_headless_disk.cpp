// Headless autoplay with the data folder on a disk against the same on
// tmpfs: what the progress store's writes (each committed to the file, and
// the settings file replaced whole, before the call returns) cost when the
// file system must really sync them. Runs the built program
// (`cryptal --headless --autoplay --frames N --seed S --data-dir DIR`) as a
// child process, in a fresh data folder each time, the two sides taking
// turns (and swapping which goes first every round), so the load of a
// shared machine falls on both alike.
//
// Prints each side's median speed in times real time and
// "headless on disk / on tmpfs speed ratio: R", the median of the rounds'
// ratios (goal: at least 0.8). The disk folder is made beside this program
// (in the build tree), the tmpfs one under /dev/shm; when either is not
// what it should be, it says so and measures nothing.
//
// Options after Google Benchmark's own: --frames N (60000), --rounds N (5).
// Sync counts are strace's business:
//   strace -c -f -e trace=fsync,fdatasync,rename build/desktop/cryptal ...

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int g_frames = 60'000;
int g_rounds = 5;
std::string g_report;

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

fs::path programPath() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "desktop" / "cryptal";
}

bool isTmpfs(const fs::path& dir) {
    struct statfs info {};
    return statfs(dir.c_str(), &info) == 0 && info.f_type == TMPFS_MAGIC;
}

// A fresh folder under parent; empty when it cannot be made.
fs::path makeFolder(const fs::path& parent) {
    std::string pattern = (parent / "cryptal-disk-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// One headless run in a fresh folder under parent: simulated over wall
// seconds, 0 when the program failed.
double runOnce(const fs::path& parent) {
    const fs::path dir = makeFolder(parent);
    if (dir.empty()) return 0.0;
    const std::string program = programPath().string();
    const std::string frames = std::to_string(g_frames);
    const std::string dataDir = dir.string() + "/";
    std::vector<const char*> args{program.c_str(), "--headless", "--autoplay", "--frames",
                                  frames.c_str(),  "--seed",     "7",          "--data-dir",
                                  dataDir.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, const_cast<char**>(args.data()),
                    environ) == 0) {
        waitpid(pid, &status, 0);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && seconds > 0.0;
    return ok ? double(g_frames) / 60.0 / seconds : 0.0;
}

std::string measure() {
    const fs::path disk = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path tmpfs = "/dev/shm";
    if (!fs::exists(programPath()))
        return "headless on disk: " + programPath().string() + " not built, not measured\n";
    if (isTmpfs(disk)) return "headless on disk: the build tree is on tmpfs, not measured\n";
    if (!isTmpfs(tmpfs)) return "headless on disk: /dev/shm is not tmpfs, not measured\n";
    std::vector<double> onDisk, onTmpfs, ratios;
    for (int round = 0; round < g_rounds; ++round) {
        // Which side goes first alternates, so a trend in the load is shared.
        const bool diskFirst = round % 2 == 0;
        const double first = runOnce(diskFirst ? disk : tmpfs);
        const double second = runOnce(diskFirst ? tmpfs : disk);
        const double d = diskFirst ? first : second;
        const double t = diskFirst ? second : first;
        if (d <= 0.0 || t <= 0.0) return "headless on disk: a run of the program failed\n";
        onDisk.push_back(d);
        onTmpfs.push_back(t);
        ratios.push_back(d / t);
    }
    std::ostringstream out;
    out << std::fixed << std::setprecision(0) << "headless autoplay, " << g_frames << " frames, "
        << g_rounds << " rounds: on disk " << medianOf(onDisk) << " x real time, on tmpfs "
        << medianOf(onTmpfs) << " x real time (medians)\n"
        << std::setprecision(2) << "headless on disk / on tmpfs speed ratio: " << medianOf(ratios)
        << "\n";
    return out.str();
}

void BM_HeadlessDiskAgainstTmpfs(benchmark::State& state) {
    for (auto _ : state) g_report = measure();
}
BENCHMARK(BM_HeadlessDiskAgainstTmpfs)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::takeCountOptions(argc, argv, {{"--frames", &g_frames}, {"--rounds", &g_rounds}});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (benchmark::RunSpecifiedBenchmarks() > 0) std::cout << g_report << std::flush;
    benchmark::Shutdown();
    return 0;
}
