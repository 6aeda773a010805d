// Whole runs of the game played by the built-in autoplayer, from the title
// through game over to the next scene, with no sound device (as headless
// runs have). It measures, and labels as what they are:
//
// - the median frame step (actions, timers, the game's logic; no drawing);
// - the median frame step plus drawing that frame with the software
//   renderer at 1242 x 2208, and the number of sprites it shows;
// - a plain SDL2 loop copying one 112 x 112 picture as many times: not the
//   game's pictures, so the logic's share of it is a rough scale only;
// - with a display, the window frame: 600 frames of play paced at 60 fps in
//   the game's window with the accelerated renderer, and the CPU each frame
//   costs the process, split into the main thread (logic, drawing calls)
//   and the other threads (the GL rasteriser);
// - "headless autoplay speed: N x real time", simulated time over wall time
//   of 200,000 headless frames (goal: at least 1,000; also per second of the
//   main thread's CPU time, which a busy machine disturbs less), with the resident
//   memory every 20,000 frames and its growth (it must stay flat).
//
// Each is a benchmark of its own (BM_AutoplayFrameStep,
// BM_AutoplayFrameStepAndDraw, BM_PlainDrawSameSprites, BM_WindowFrame,
// BM_HeadlessAutoplay), so --benchmark_filter runs and prints only those it
// selects; their figures follow the table.
//
// The game is built as bench/AutoplayGame.h says.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/GameScene.h"
#include "bench/AutoplayGame.h"
#include "engine/app/AppRunner.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TemporaryDirectory.h"
#include "engine/render/Image.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "hud/GameUI.h"

namespace {

using benchsupport::kFrame;
constexpr long kSoakFrames = 200'000;
constexpr long kSampleEveryFrames = 20'000;
constexpr int kWindowFrames = 600;

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The running game: the director, the scene, the autoplayer and a renderer.
struct Game {
    std::unique_ptr<eng::SdlRenderer> renderer;
    eng::TemporaryDirectory dataDir{"cryptal-bench-"};
    int rowsPlayed = 0;  // rows of finished runs
    int runRows = 0;     // the current run's distance
    const void* runScene = nullptr;

    Game() {
        renderer = eng::SdlRenderer::createHeadless();
        benchsupport::startGame(dataDir.path());
        AutoPlayer::getInstance()->start();
    }

    GameScene* scene() const { return benchsupport::runningGameScene(); }

    void frame() {
        eng::Director::getInstance()->mainLoop(kFrame);
        countRows();
    }

    void draw() { eng::Director::getInstance()->drawScene(*renderer); }

    void countRows() {
        GameScene* current = scene();
        if (current == nullptr || current->getUI() == nullptr) return;
        if (current != runScene) {
            rowsPlayed += runRows;
            runRows = 0;
            runScene = current;
        }
        runRows = std::max(runRows, current->getUI()->getScore());
    }
    int totalRows() const { return rowsPlayed + runRows; }

    // Visible sprites in the running scene (what one frame draws).
    int spriteCount() const {
        int count = 0;
        countSprites(eng::Director::getInstance()->getRunningScene(), count);
        return count;
    }
    static void countSprites(const eng::Node* node, int& count) {
        if (node == nullptr || !node->isVisible()) return;
        if (dynamic_cast<const eng::Sprite*>(node) != nullptr) ++count;
        for (const eng::Node* child : node->getChildren()) countSprites(child, count);
    }
};

Game& game() {
    static Game instance;
    return instance;
}

// The figures of the benchmarks that ran (a filter may leave any out),
// printed after Google Benchmark's table.
std::optional<double> g_stepMedian;
std::optional<double> g_drawMedian;
std::optional<double> g_plainMedian;
int g_sprites = 0;       // shown per frame, by the drawing benchmark
int g_plainSprites = 0;  // copied per frame by the plain loop
std::string g_windowReport;
std::string g_soakReport;

using Clock = std::chrono::steady_clock;

void BM_AutoplayFrameStep(benchmark::State& state) {
    Game& g = game();
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        g.frame();
        times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    g_stepMedian = medianOf(times);
    state.counters["median_fps"] = *g_stepMedian > 0 ? 1.0 / *g_stepMedian : 0.0;
}

void BM_AutoplayFrameStepAndDraw(benchmark::State& state) {
    Game& g = game();
    std::vector<double> times;
    long sprites = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        g.frame();
        g.draw();
        times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        sprites += g.spriteCount();
    }
    g_drawMedian = medianOf(times);
    g_sprites = state.iterations() > 0 ? int(sprites / long(state.iterations())) : 0;
    state.counters["median_fps"] = *g_drawMedian > 0 ? 1.0 / *g_drawMedian : 0.0;
    state.counters["sprites"] = g_sprites;
}

// The plain drawing loop of the engine benchmark: one 112 x 112 texture
// copied as many times as the game drew sprites (once without that figure).
void BM_PlainDrawSameSprites(benchmark::State& state) {
    Game& g = game();
    const int n = std::max(1, g_sprites);
    std::vector<uint8_t> rgba(size_t(112) * 112 * 4, 200);
    eng::RefPtr<eng::Texture> texture = eng::Texture::createWithImage(eng::Image(112, 112, rgba));
    SDL_Renderer* renderer = g.renderer->getSdlRenderer();
    SDL_Texture* sdlTexture = texture->getSdlTexture(renderer);
    std::vector<SDL_Rect> places;
    for (int i = 0; i < n; ++i) places.push_back({(i * 97) % 1130, (i * 53) % 2096, 112, 112});
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const SDL_Rect& r : places) SDL_RenderCopy(renderer, sdlTexture, nullptr, &r);
        SDL_RenderFlush(renderer);
        times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    g_plainMedian = medianOf(times);
    g_plainSprites = n;
    state.counters["sprites"] = n;
}

BENCHMARK(BM_AutoplayFrameStep)->Iterations(6000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoplayFrameStepAndDraw)->Iterations(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDrawSameSprites)->Iterations(600)->Unit(benchmark::kMillisecond);

// Play in a window at 60 fps: what a frame costs the process in CPU.
std::string windowFrameReport() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0' || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return "window frame: no display, not measured (see the README for xvfb-run)\n";
    }
    const eng::Size size = eng::AppRunner::windowSizeForDisplay();
    SDL_Window* window =
        SDL_CreateWindow("game_autoplay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         int(size.width), int(size.height), 0);
    SDL_Renderer* sdlRenderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (sdlRenderer == nullptr) {
        if (window != nullptr) SDL_DestroyWindow(window);
        return "window frame: no accelerated renderer, not measured\n";
    }
    Game& g = game();
    auto* director = eng::Director::getInstance();
    director->setFrameSize(size.width, size.height);
    double mainCpu = 0.0;
    double processCpu = 0.0;
    uint64_t skippedFills = 0;
    {
        eng::SdlRenderer renderer(sdlRenderer);
        const auto interval =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
        auto deadline = Clock::now();
        for (int i = 0; i < kWindowFrames; ++i) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            const double main0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            const double process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            g.frame();
            director->drawScene(renderer);
            renderer.present();
            mainCpu += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - main0;
            processCpu += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
            deadline += interval;
            std::this_thread::sleep_until(deadline);
        }
        skippedFills = renderer.getCoveredDrawsSkipped();
    }
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    director->setFrameSize(eng::kDesignSize.width, eng::kDesignSize.height);
    const double perFrameMain = mainCpu / kWindowFrames * 1e3;
    const double perFrameOther = (processCpu - mainCpu) / kWindowFrames * 1e3;
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << "window frame at 60 fps (" << int(size.width)
        << " x " << int(size.height) << ", accelerated renderer, " << kWindowFrames
        << " frames of play): " << perFrameMain << " ms CPU on the main thread, " << perFrameOther
        << " ms CPU on the renderer's other threads per frame (" << std::setprecision(1)
        << 100.0 * (perFrameMain + perFrameOther) / (kFrame * 1e3)
        << " % of one core); covered copies and fills left out: " << skippedFills << "\n";
    return out.str();
}

// 200,000 headless frames: the speed of the simulation and its memory.
std::string soakReport() {
    Game& g = game();
    // As headless runs do: pictures not drawn are not decoded.
    eng::PictureDecoder::getInstance().setDecodeAhead(false);
    std::ostringstream out;
    out << std::fixed << "memory over " << kSoakFrames << " headless frames of autoplay:\n";
    const int startRows = g.totalRows();
    const long startRuns = AutoPlayer::getInstance()->getRunsStarted();
    long first = 0;
    long half = 0;
    long last = 0;
    double seconds = 0.0;
    const double cpuStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    for (long frame = 0; frame <= kSoakFrames; ++frame) {
        if (frame % kSampleEveryFrames == 0) {
            last = residentKilobytes();
            if (frame == 0) first = last;
            if (frame == kSoakFrames / 2) half = last;
            out << "  frame " << std::setw(6) << frame << ": " << last << " kB resident\n";
        }
        if (frame == kSoakFrames) break;
        const auto t0 = Clock::now();
        g.frame();
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    const double cpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
    // The first runs still meet pictures, sounds and fonts for the first time.
    out << "  runs started: " << AutoPlayer::getInstance()->getRunsStarted() - startRuns
        << ", rows played: " << g.totalRows() - startRows << ", growth: " << (last - first)
        << " kB, in the second half: " << (last - half) << " kB\n";
    if (seconds > 0.0 && cpu > 0.0) {
        out << std::setprecision(0)
            << "headless autoplay speed: " << double(kSoakFrames) * kFrame / seconds
            << " x real time\n";
        // On a busy machine the wall clock also counts the time spent waiting
        // for a core; the main thread's own CPU time does not.
        out << "  per second of the main thread's CPU time: " << double(kSoakFrames) * kFrame / cpu
            << " x real time\n";
    }
    return out.str();
}

// The window frame and the soak are one run each; their figures are printed
// after the table, with the others.
void BM_WindowFrame(benchmark::State& state) {
    for (auto _ : state) g_windowReport = windowFrameReport();
}

void BM_HeadlessAutoplay(benchmark::State& state) {
    for (auto _ : state) g_soakReport = soakReport();
}

BENCHMARK(BM_WindowFrame)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_HeadlessAutoplay)->Iterations(1)->Unit(benchmark::kSecond);

// The figures of the benchmarks that ran, in the order they ran.
void printFigures() {
    std::cout << std::fixed << std::setprecision(3);
    if (g_stepMedian) {
        std::cout << "median frame step (the game's logic, nothing drawn): " << *g_stepMedian * 1e3
                  << " ms\n";
    }
    if (g_drawMedian) {
        std::cout << "median frame step + software drawing of that frame (1242 x 2208): "
                  << *g_drawMedian * 1e3 << " ms, " << g_sprites << " sprites shown\n";
    }
    if (g_plainMedian) {
        std::cout << "median plain SDL2 software drawing of " << g_plainSprites
                  << " copies of one 112 x 112 picture (not the game's pictures): "
                  << *g_plainMedian * 1e3 << " ms\n";
    }
    if (g_stepMedian && g_plainMedian && *g_plainMedian > 0) {
        std::cout << "frame step / that plain drawing: " << std::setprecision(1)
                  << 100.0 * *g_stepMedian / *g_plainMedian
                  << " % (a rough scale: the two frames show different pictures)\n";
    }
    std::cout << g_windowReport << g_soakReport << std::flush;
}

}  // namespace

int main(int argc, char** argv) {
    // The store's line per open and per write goes nowhere; the figures to
    // standard output.
    benchsupport::QuietStdout quiet;
    quiet.sendCoutToFigures();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The game is built by the first benchmark that runs, outside its timing.
    if (benchmark::RunSpecifiedBenchmarks() > 0) {
        printFigures();
        std::cout << "peak memory: " << peakKilobytes() / 1024 << " MB\n";
    }
    benchmark::Shutdown();
    return 0;
}
