// Start-up: the time from a fresh process to the game's first presented
// frame, beside a plain SDL2 program that opens the same window, makes its
// renderer and presents one cleared frame. The game starts twice over: as a
// process starts it, where the first frame is the loading scene's, and with
// the title opened at once (as it opens after the loading scene's
// hand-over, which waits at least 3 s by design), where the first frame is
// the title with its whole world built. Each run is a child process forked
// from this one (before it has touched SDL), the kinds taking turns; a child
// reports the moment its frame was presented through a pipe and leaves at
// once, so the ending of a process is not measured.
//
// Prints the medians, "first title frame / plain SDL2 first frame time
// ratio: R" (goal: at most 2.0) and the same for the loading scene. Needs a
// display: run it under xvfb-run -a -s "-screen 0 1280x1280x24"; without one
// it says so and measures nothing.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/GameDirector.h"
#include "bench/BenchSupport.h"
#include "engine/app/AppOptions.h"
#include "engine/app/AppRunner.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TemporaryDirectory.h"

namespace {

using Clock = std::chrono::steady_clock;

double now() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The plain program: the game's window size, a renderer, one frame. Both
// programs return the moment their frame was presented, 0 on failure.
double plainFirstFrame() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0.0;
    const eng::Size size = eng::AppRunner::windowSizeForDisplay();
    SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          int(size.width), int(size.height), SDL_WINDOW_RESIZABLE);
    if (window == nullptr) return 0.0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) return 0.0;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    return now();
}

// The game as the desktop program starts it (or opening at the title),
// stopped after its first frame (the runner returns right after presenting
// it).
double gameFirstFrame(bool atTitle) {
    if (atTitle) GameDirector::getInstance()->setIntroDone(true);
    const eng::TemporaryDirectory dataDir("startup-bench-");
    auto* files = eng::FileUtils::getInstance();
    files->setWritablePath(dataDir.path());
    files->addSearchPath(benchsupport::assetDirectory());
    eng::AppOptions options;
    options.frames = 1;
    GameApplication app;
    eng::AppRunner runner(app, options);
    return runner.run() == 0 ? now() : 0.0;
}

enum class Kind { Plain, LoadingScene, Title };
constexpr Kind kKinds[] = {Kind::Plain, Kind::LoadingScene, Kind::Title};

double firstFrame(Kind kind) {
    switch (kind) {
        case Kind::Plain:
            return plainFirstFrame();
        case Kind::LoadingScene:
            return gameFirstFrame(false);
        case Kind::Title:
            return gameFirstFrame(true);
    }
    return 0.0;
}

// Forks a child that runs one kind and sends the moment its frame was
// presented; returns the seconds from the fork to it (0 on failure). The
// child leaves without ending anything: a process's end is not measured.
double runChild(Kind kind) {
    int fds[2];
    if (pipe(fds) != 0) return 0.0;
    const double start = now();
    const pid_t pid = fork();
    if (pid < 0) return 0.0;
    if (pid == 0) {
        close(fds[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        const double presented = firstFrame(kind);
        if (presented > 0.0) (void)!write(fds[1], &presented, sizeof presented);
        std::_Exit(presented > 0.0 ? 0 : 1);
    }
    close(fds[1]);
    double presented = 0.0;
    const bool reported = read(fds[0], &presented, sizeof presented) == sizeof presented;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return reported ? presented - start : 0.0;
}

bool hasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

std::map<Kind, std::vector<double>> g_times;

// Each iteration starts a process of each kind, the first one changing
// from iteration to iteration.
void BM_FirstFrame(benchmark::State& state) {
    int turn = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            const Kind kind = kKinds[(turn + i) % 3];
            const double seconds = runChild(kind);
            if (seconds > 0.0) g_times[kind].push_back(seconds);
        }
        ++turn;
    }
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card on build machines
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!hasDisplay()) {
        std::cout << "game_startup: no display, so start-up is not measured (see the README for "
                     "running it under xvfb-run)"
                  << std::endl;
        return 0;
    }
    benchmark::RegisterBenchmark("BM_FirstFrame", BM_FirstFrame)
        ->Iterations(9)
        ->Unit(benchmark::kMillisecond);
    if (benchmark::RunSpecifiedBenchmarks() == 0) {  // a filter that leaves it out
        benchmark::Shutdown();
        return 0;
    }
    const double plain = medianOf(g_times[Kind::Plain]);
    const double loading = medianOf(g_times[Kind::LoadingScene]);
    const double title = medianOf(g_times[Kind::Title]);
    std::cout << std::fixed << std::setprecision(1) << "first presented frame: plain SDL2 "
              << plain * 1e3 << " ms, loading scene " << loading * 1e3 << " ms, title "
              << title * 1e3 << " ms (medians of " << g_times[Kind::Plain].size() << ", "
              << g_times[Kind::LoadingScene].size() << " and " << g_times[Kind::Title].size()
              << " runs)\n";
    if (plain > 0.0 && title > 0.0) {
        std::cout << std::setprecision(2)
                  << "first title frame / plain SDL2 first frame time ratio: " << title / plain
                  << std::endl;
    }
    if (plain > 0.0 && loading > 0.0) {
        std::cout << std::setprecision(2)
                  << "first loading scene frame / plain SDL2 first frame time ratio: "
                  << loading / plain << std::endl;
    }
    benchmark::Shutdown();
    return 0;
}
