// The game's own frame against a naive loop drawing the same thing. The
// autoplayer plays the game to each phase (title, inventory, run, game over,
// and the cross-fade to the next scene); there the scene is held still and
// one frame is dumped: every copy, fill, clip and layer the nodes ask the
// renderer for, with the textures they name. A plain SDL2 loop then replays
// that dump call by call (every copy and fill as asked, layers at the
// target's size), taking turns frame by frame with the engine drawing the
// same scene, on the same software renderer: a 621 x 1104 target, as a
// window half the design size, letterboxed through SDL's logical size.
//
// Prints, per phase, the calls of its frame and
// "PHASE frame / naive replay time ratio: R" (medians; goal: at most 0.8,
// the title at most 0.6). Needs no display.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "bench/AutoplayGame.h"
#include "engine/director/TransitionFade.h"
#include "engine/platform/TemporaryDirectory.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/FrameReplay.h"

namespace {

using testsupport::Call;
using testsupport::DumpingRenderer;
using testsupport::NaiveReplay;
using Clock = std::chrono::steady_clock;
constexpr int kTargetWidth = 621;
constexpr int kTargetHeight = 1104;
constexpr int kTurns = 150;

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct Phase {
    const char* name;
    // True once the game stands where this phase's frame is dumped.
    std::function<bool()> reached;
    int settleFrames;   // frames to let the phase's animations come in
    bool holdAutoplay;  // the autoplayer waits meanwhile (it would leave the phase)
};

struct PhaseResult {
    std::string name;
    size_t calls = 0;
    uint64_t leftOut = 0;        // calls the engine's frame leaves out
    double composedShare = 0.0;  // of frames drawing their opening in one piece
    uint64_t stretched = 0;      // copies a frame made from pictures kept stretched
    size_t keptBytes = 0;        // what those pictures hold at the phase's end
    int frames = 0;
    bool samePicture = false;
    double gameMs = 0.0;
    double naiveMs = 0.0;
};

class FrameReplayBench {
public:
    FrameReplayBench() {
        renderer_ = eng::SdlRenderer::createHeadless(kTargetWidth, kTargetHeight);
        benchsupport::startGame(dataDir_.path());
    }

    std::vector<PhaseResult> run() {
        std::vector<PhaseResult> results;
        for (const Phase& phase : phases()) {
            if (!playUntil(phase)) {
                std::cout << phase.name << ": not reached, not measured\n";
                continue;
            }
            results.push_back(measure(phase));
        }
        return results;
    }

private:
    static bool isTransition() {
        return dynamic_cast<eng::TransitionFade*>(
                   eng::Director::getInstance()->getRunningScene()) != nullptr;
    }

    std::vector<Phase> phases() {
        using benchsupport::runningGameScene;
        auto* autoplayer = AutoPlayer::getInstance();
        return {
            {"title", [] { return runningGameScene() != nullptr; }, 90, false},
            {"inventory",
             [autoplayer] {
                 if (!autoplayer->isPlaying()) autoplayer->start();
                 GameScene* scene = runningGameScene();
                 return scene != nullptr && scene->isHomeOpen();
             },
             90, true},
            {"run",
             [this] {
                 GameScene* scene = runningGameScene();
                 if (scene != nullptr && scene->isHomeOpen()) leftHome_ = true;
                 return leftHome_ && scene != nullptr && !scene->isHomeOpen() &&
                        !scene->isGameOver();
             },
             600, false},
            {"game over",
             [] {
                 GameScene* scene = runningGameScene();
                 return scene != nullptr && scene->isGameOver();
             },
             60, false},
            {"game over cross-fade", [] { return isTransition(); }, 0, false},
        };
    }

    bool playUntil(const Phase& phase) {
        constexpr int kMostFrames = 200'000;
        for (int i = 0; i < kMostFrames && !phase.reached(); ++i) step();
        if (!phase.reached()) return false;
        auto* autoplayer = AutoPlayer::getInstance();
        const bool resume = phase.holdAutoplay && autoplayer->isPlaying();
        if (resume) autoplayer->stop();
        for (int i = 0; i < phase.settleFrames; ++i) step();
        if (resume) autoplayer->start();
        return true;
    }

    static void step() { eng::Director::getInstance()->mainLoop(benchsupport::kFrame); }

    // Frame by frame while the game stays in the phase: a step of play,
    // the engine's frame (timed), the same frame dumped (not timed), and the
    // plain replay of the dump (timed).
    PhaseResult measure(const Phase& phase) {
        auto* director = eng::Director::getInstance();
        auto* autoplayer = AutoPlayer::getInstance();
        const bool resume = phase.holdAutoplay && autoplayer->isPlaying();
        if (resume) autoplayer->stop();
        NaiveReplay naive(renderer_->getSdlRenderer());
        PhaseResult result{phase.name};
        result.samePicture = true;
        const uint64_t leftOutBefore = renderer_->getCoveredDrawsSkipped();
        const uint64_t reusedBefore = renderer_->getComposedOpeningsReused();
        const uint64_t stretchedBefore = renderer_->getStretchedCopies();
        std::vector<double> game, plain;
        for (int turn = 0; turn < kTurns && phase.reached(); ++turn) {
            step();
            const auto t0 = Clock::now();
            director->drawScene(*renderer_);
            renderer_->present();
            const auto t1 = Clock::now();
            const eng::Image frame = renderer_->readPixels();
            DumpingRenderer dumping(*renderer_);
            director->drawScene(dumping);
            renderer_->present();
            const auto t2 = Clock::now();
            naive.draw(dumping.calls);
            const auto t3 = Clock::now();
            if (turn % 10 == 0) {
                result.samePicture &= renderer_->readPixels().getData() == frame.getData();
            }
            naive.restoreTextures(dumping.calls);
            game.push_back(std::chrono::duration<double>(t1 - t0).count());
            plain.push_back(std::chrono::duration<double>(t3 - t2).count());
            result.calls = std::max(result.calls, dumping.calls.size());
        }
        if (resume) autoplayer->start();
        const uint64_t frames = std::max<uint64_t>(1, game.size());
        // The dumping draw of each frame counts too: halve.
        result.leftOut = (renderer_->getCoveredDrawsSkipped() - leftOutBefore) / frames / 2;
        result.composedShare =
            double(renderer_->getComposedOpeningsReused() - reusedBefore) / double(2 * frames);
        result.stretched = (renderer_->getStretchedCopies() - stretchedBefore) / frames / 2;
        result.keptBytes = renderer_->getStretchCacheBytes();
        result.frames = int(game.size());
        result.gameMs = medianOf(game) * 1e3;
        result.naiveMs = medianOf(plain) * 1e3;
        return result;
    }

    std::unique_ptr<eng::SdlRenderer> renderer_;
    eng::TemporaryDirectory dataDir_{"cryptal-replay-bench-"};
    bool leftHome_ = false;
};

std::vector<PhaseResult> g_results;

void BM_FrameAgainstNaiveReplay(benchmark::State& state) {
    for (auto _ : state) {
        // As headless runs do: pictures not drawn are not decoded.
        eng::PictureDecoder::getInstance().setDecodeAhead(false);
        FrameReplayBench bench;
        g_results = bench.run();
    }
}
BENCHMARK(BM_FrameAgainstNaiveReplay)->Iterations(1)->Unit(benchmark::kSecond);

void printFigures() {
    std::cout << std::fixed;
    for (const PhaseResult& r : g_results) {
        std::cout << std::setprecision(3) << r.name << ": " << r.frames << " frames of up to "
                  << r.calls << " calls (" << r.leftOut << " a frame left out as hidden, "
                  << std::setprecision(0) << 100.0 * r.composedShare
                  << " % of frames opening with a composed picture, " << r.stretched
                  << " a frame from pictures kept stretched, " << r.keptBytes / 1024
                  << " kB of them), "
                  << (r.samePicture ? "the same pictures" : "A DIFFERENT PICTURE")
                  << std::setprecision(3) << ", frame " << r.gameMs << " ms, naive replay "
                  << r.naiveMs << " ms (medians, " << kTargetWidth << " x " << kTargetHeight
                  << " software target)\n";
    }
    for (const PhaseResult& r : g_results) {
        if (r.naiveMs <= 0.0) continue;
        std::cout << std::setprecision(2) << r.name
                  << " frame / naive replay time ratio: " << r.gameMs / r.naiveMs << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The store's line per open and per write goes nowhere; the figures to
    // standard output.
    benchsupport::QuietStdout quiet;
    quiet.sendCoutToFigures();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (benchmark::RunSpecifiedBenchmarks() > 0) printFigures();
    std::cout << std::flush;
    benchmark::Shutdown();
    return 0;
}
