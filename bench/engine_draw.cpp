// Sprite drawing through the scene graph beside a plain SDL2 loop drawing the
// same 112 x 112 sprites (one texture) with the same software renderer at
// 1242 x 2208, in the same run. Ends with the ratio of the two times for
// 1,000 sprites (from the paired run, where the two loops take turns frame by
// frame); the goal is at most 1.10.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kSpriteSize = 112;
constexpr int kMaxSprites = 1000;
constexpr int kScreenWidth = static_cast<int>(eng::kDesignSize.width);
constexpr int kScreenHeight = static_cast<int>(eng::kDesignSize.height);

// A sprite picture with soft edges, as game art has.
eng::Image spriteImage() {
    std::vector<uint8_t> rgba(size_t(kSpriteSize) * kSpriteSize * 4);
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            uint8_t* p = &rgba[(size_t(y) * kSpriteSize + x) * 4];
            p[0] = uint8_t(x * 2);
            p[1] = uint8_t(y * 2);
            p[2] = 160;
            const bool edge = x < 4 || y < 4 || x >= kSpriteSize - 4 || y >= kSpriteSize - 4;
            p[3] = edge ? 96 : 255;
        }
    }
    return eng::Image(kSpriteSize, kSpriteSize, std::move(rgba));
}

// Everything both loops share: the renderer, the texture and the places.
struct World {
    std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::createHeadless();
    eng::RefPtr<eng::Texture> texture = eng::Texture::createWithImage(spriteImage());
    std::vector<SDL_Rect> places;  // top-left screen rectangles

    World() {
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> xs(0, kScreenWidth - kSpriteSize);
        std::uniform_int_distribution<int> ys(0, kScreenHeight - kSpriteSize);
        for (int i = 0; i < kMaxSprites; ++i) {
            places.push_back(SDL_Rect{xs(random), ys(random), kSpriteSize, kSpriteSize});
        }
    }

    // The scene: a root holding n sprites over the same rectangles.
    eng::RefPtr<eng::Node> makeScene(int n) {
        eng::RefPtr<eng::Node> root(eng::Node::create());
        for (int i = 0; i < n; ++i) {
            auto* sprite = eng::Sprite::createWithTexture(texture.get());
            const SDL_Rect& r = places[size_t(i)];
            sprite->setPosition(float(r.x + kSpriteSize / 2),
                                eng::kDesignSize.height - float(r.y + kSpriteSize / 2));
            root->addChild(sprite);
        }
        return root;
    }
};

World& world() {
    static World instance;
    return instance;
}

void drawSceneFrame(World& w, eng::Node& root) {
    w.renderer->clear(eng::Color4B(0, 0, 0, 255));
    root.visit(*w.renderer, eng::VisitState{});
    w.renderer->present();
}

void drawPlainFrame(World& w, int n) {
    SDL_Renderer* renderer = w.renderer->getSdlRenderer();
    SDL_Texture* texture = w.texture->getSdlTexture(renderer);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < n; ++i) SDL_RenderCopy(renderer, texture, nullptr, &w.places[size_t(i)]);
    SDL_RenderFlush(renderer);
}

void BM_SceneGraph(benchmark::State& state) {
    World& w = world();
    eng::RefPtr<eng::Node> root = w.makeScene(int(state.range(0)));
    for (auto _ : state) drawSceneFrame(w, *root);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlainSdl2(benchmark::State& state) {
    World& w = world();
    const int n = int(state.range(0));
    for (auto _ : state) drawPlainFrame(w, n);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The two loops frame by frame in turns, each frame timed on its own: load
// from other programs hits both alike. The ratio printed at the end is the
// ratio of the median frame times measured here.
double g_pairedRatio = 0.0;

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void BM_PairedFrames(benchmark::State& state) {
    World& w = world();
    const int n = int(state.range(0));
    eng::RefPtr<eng::Node> root = w.makeScene(n);
    std::vector<double> sceneTimes;
    std::vector<double> plainTimes;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        drawSceneFrame(w, *root);
        const auto t1 = Clock::now();
        drawPlainFrame(w, n);
        const auto t2 = Clock::now();
        sceneTimes.push_back(std::chrono::duration<double>(t1 - t0).count());
        plainTimes.push_back(std::chrono::duration<double>(t2 - t1).count());
    }
    const double ratio = medianOf(sceneTimes) / medianOf(plainTimes);
    state.counters["ratio"] = ratio;
    if (n == kMaxSprites) g_pairedRatio = ratio;
}

BENCHMARK(BM_PlainSdl2)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SceneGraph)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PairedFrames)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

// Runs of the two loops are interleaved at random unless told otherwise, so
// that a busy machine slows both alike.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    argc = int(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (g_pairedRatio > 0.0) {
        std::cout << "scene graph / plain SDL2 time ratio: " << std::fixed << std::setprecision(2)
                  << g_pairedRatio << std::endl;
    }
    benchmark::Shutdown();
    return 0;
}
