// Whole runs of the game played headless by the built-in autoplayer, from
// the title through game over to the next scene. Measures the median frame
// time of the frame step alone (actions, timers, the game's logic), and of
// the frame step plus drawing with the software renderer at 1242 x 2208, and
// a plain SDL2 loop drawing as many sprites as the game shows; ends with the
// logic's share of a frame's drawing time (goal: under 10 %), the peak
// memory, and the memory every 500 rows over 3,000 rows of play.
//
// The store gives the swordsman high armor and damage levels and all three
// skills, so runs go deep and every skill fires.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/GameDirector.h"
#include "app/GameScene.h"
#include "core/GameNames.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TemporaryDirectory.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "hud/GameUI.h"
#include "progress/DataManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSoakRows = 3000;
constexpr int kSampleEveryRows = 500;

std::string assetDirectory() {
    if (const char* env = std::getenv("CRYPTAL_ASSET_DIR"); env && *env) return env;
    // The build's asset tree beside bench/.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets")
        .string();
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
        eng::FileUtils::getInstance()->setWritablePath(dataDir.path());
        eng::FileUtils::getInstance()->setSearchPaths({assetDirectory()});
        renderer = eng::SdlRenderer::createHeadless();
        auto* director = eng::Director::getInstance();
        director->setAnimationInterval(kFrame);
        director->setDesignResolutionSize(eng::kDesignSize.width, eng::kDesignSize.height);
        eng::Random::getInstance()->seed(2024);
        eng::Settings::getInstance()->setInt("first start", 1);
        strengthenSwordsman();
        director->runWithScene(GameScene::createScene());
        AutoPlayer::getInstance()->start();
    }

    static void strengthenSwordsman() {
        GameDirector::getInstance()->createManager();
        DataManager* store = GameDirector::getInstance()->getDataManager();
        store->initManager();
        for (const char* key : {DataManager::kArmorLevelKey, DataManager::kDamageLevelKey})
            store->updateDataTable(key, 45);
        for (const char* key : {DataManager::kStraightLevelKey, DataManager::kShieldLevelKey,
                                DataManager::kSmashLevelKey})
            store->updateDataTable(key, 10);
    }

    GameScene* scene() const {
        eng::Scene* running = eng::Director::getInstance()->getRunningScene();
        if (running == nullptr) return nullptr;
        return dynamic_cast<GameScene*>(running->getChildByName(kRunningSceneLayerName));
    }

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

double g_stepMedian = 0.0;
double g_drawMedian = 0.0;
double g_plainMedian = 0.0;
int g_sprites = 0;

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
    state.counters["median_fps"] = g_stepMedian > 0 ? 1.0 / g_stepMedian : 0.0;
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
    state.counters["median_fps"] = g_drawMedian > 0 ? 1.0 / g_drawMedian : 0.0;
    state.counters["sprites"] = g_sprites;
}

// The plain drawing loop of the engine benchmark: one 112 x 112 texture
// copied as many times as the game drew sprites.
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
    state.counters["sprites"] = n;
}

BENCHMARK(BM_AutoplayFrameStep)->Iterations(6000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoplayFrameStepAndDraw)->Iterations(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDrawSameSprites)->Iterations(600)->Unit(benchmark::kMillisecond);

void soakReport() {
    Game& g = game();
    std::cout << "memory over " << kSoakRows << " rows of play (frame step only):\n";
    const int start = g.totalRows();
    int nextSample = start;
    long first = 0;
    long last = 0;
    long frames = 0;
    while (g.totalRows() < start + kSoakRows && frames < 2'000'000) {
        g.frame();
        ++frames;
        if (g.totalRows() >= nextSample) {
            last = residentKilobytes();
            if (first == 0) first = last;
            std::cout << "  row " << std::setw(5) << g.totalRows() - start << ": " << last
                      << " kB resident\n";
            nextSample += kSampleEveryRows;
        }
    }
    std::cout << "  runs started: " << AutoPlayer::getInstance()->getRunsStarted()
              << ", frames: " << frames << ", growth: " << (last - first) << " kB\n";
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    game();
    benchmark::RunSpecifiedBenchmarks();
    std::cout << std::fixed << std::setprecision(3);
    std::cout << "median frame step: " << g_stepMedian * 1e3 << " ms ("
              << (g_stepMedian > 0 ? 1.0 / g_stepMedian : 0.0) << " fps)\n";
    std::cout << "median frame step + draw: " << g_drawMedian * 1e3 << " ms ("
              << (g_drawMedian > 0 ? 1.0 / g_drawMedian : 0.0) << " fps), " << g_sprites
              << " sprites\n";
    std::cout << "median plain draw of " << g_sprites << " sprites: " << g_plainMedian * 1e3
              << " ms\n";
    if (g_plainMedian > 0) {
        std::cout << "game logic / plain drawing time: " << std::setprecision(1)
                  << 100.0 * g_stepMedian / g_plainMedian << " % (goal: under 10 %)\n";
    }
    soakReport();
    std::cout << "peak memory: " << peakKilobytes() / 1024 << " MB\n";
    benchmark::Shutdown();
    return 0;
}
