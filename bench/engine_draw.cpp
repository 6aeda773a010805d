// Sprite drawing through the scene graph beside a plain SDL2 loop drawing the
// same 112 x 112 sprites (one texture), in the same run, the loops taking
// turns frame by frame so that load from other programs hits them alike.
//
// With a display (run it under a virtual one: xvfb-run -a -s "-screen 0
// 1280x1280x24" build/bench/engine_draw) both draw into a 621 x 1104 window
// with the accelerated renderer, showing the 1242 x 2208 design area, with
// 100, 1,000 and 5,000 sprites that move every frame (so the scene graph
// recomputes their world transforms). Built with SFML, an SFML window
// beside it draws the same sprites too, as a developer would with that
// library (one sf::Sprite each). It prints, per count,
//
//   N sprites: scene graph / plain SDL2 time ratio: R
//   N sprites: SFML / plain SDL2 time ratio: R
//
// then "scene graph / plain SDL2 time ratio: R" with the worst of the
// counts. Ratios are of median frame times, each frame timed from its first
// position update to its present. The goal: at most 1.05 at every count,
// and below SFML's.
//
// Without a display it says so and measures the software renderer at
// 1242 x 2208 instead (a still scene of 1,000 sprites; its pixel blending is
// nearly the whole frame, so the ratio there says little about the engine).

#include <SDL.h>
#include <benchmark/benchmark.h>

#ifdef CRYPTAL_HAVE_SFML
#include <SFML/Graphics.hpp>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kSpriteSize = 112;
constexpr int kSoftwareSprites = 1000;
constexpr int kDesignWidth = static_cast<int>(eng::kDesignSize.width);
constexpr int kDesignHeight = static_cast<int>(eng::kDesignSize.height);
// Half the design size: the window of the measurements in the issue log.
constexpr int kWindowWidth = 621;
constexpr int kWindowHeight = 1104;
// Frames drawn by each loop before timing starts (caches, driver warm-up).
constexpr int kWarmUpFrames = 30;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// A sprite picture with soft edges, as game art has: RGBA bytes.
std::vector<uint8_t> spritePixels() {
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
    return rgba;
}

// Where every sprite is in a frame: a start and a speed, bouncing off the
// edges of the design area. Top-left corners in screen points (y down).
class Motion {
public:
    explicit Motion(int count) {
        std::mt19937 random(12345);
        std::uniform_real_distribution<float> xs(0.0f, float(kMaxX));
        std::uniform_real_distribution<float> ys(0.0f, float(kMaxY));
        std::uniform_real_distribution<float> speeds(-6.0f, 6.0f);
        for (int i = 0; i < count; ++i) {
            starts_.push_back({xs(random), ys(random)});
            speeds_.push_back({speeds(random), speeds(random)});
        }
    }

    SDL_FPoint at(size_t sprite, int frame) const {
        const SDL_FPoint& s = starts_[sprite];
        const SDL_FPoint& v = speeds_[sprite];
        return {bounce(s.x + v.x * float(frame), float(kMaxX)),
                bounce(s.y + v.y * float(frame), float(kMaxY))};
    }

private:
    static constexpr int kMaxX = kDesignWidth - kSpriteSize;
    static constexpr int kMaxY = kDesignHeight - kSpriteSize;

    // Folds p into [0, limit], as a ball between two walls.
    static float bounce(float p, float limit) {
        const float period = 2.0f * limit;
        float folded = p - period * std::floor(p / period);
        return folded > limit ? period - folded : folded;
    }

    std::vector<SDL_FPoint> starts_;
    std::vector<SDL_FPoint> speeds_;
};

// --- the engine and the plain loop, on one SDL renderer ---------------------------------------

// The scene graph's frame: move the sprites, clear, visit, present (what the
// director's drawScene and the application loop do).
class SceneGraphLoop {
public:
    SceneGraphLoop(eng::SdlRenderer& renderer, eng::Texture* texture, int count)
        : renderer_(renderer), root_(eng::Node::create()) {
        for (int i = 0; i < count; ++i) {
            auto* sprite = eng::Sprite::createWithTexture(texture);
            root_->addChild(sprite);
            sprites_.push_back(sprite);
        }
    }

    void frame(const Motion& motion, int frame, bool moving) {
        if (moving) {
            constexpr float kHalf = kSpriteSize / 2.0f;
            for (size_t i = 0; i < sprites_.size(); ++i) {
                const SDL_FPoint p = motion.at(i, frame);
                sprites_[i]->setPosition(p.x + kHalf, float(kDesignHeight) - (p.y + kHalf));
            }
        }
        renderer_.clear(eng::Color4B(0, 0, 0, 255));
        root_->visit(renderer_, eng::VisitState{});
        renderer_.present();
    }

private:
    eng::SdlRenderer& renderer_;
    eng::RefPtr<eng::Node> root_;
    std::vector<eng::Sprite*> sprites_;
};

// The same sprites as a developer would draw them with SDL2 alone.
class PlainLoop {
public:
    PlainLoop(SDL_Renderer* renderer, SDL_Texture* texture, int count)
        : renderer_(renderer), texture_(texture), count_(count) {}

    void frame(const Motion& motion, int frame, bool moving, bool window) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (int i = 0; i < count_; ++i) {
            const SDL_FPoint p = moving ? motion.at(size_t(i), frame) : motion.at(size_t(i), 0);
            const SDL_FRect place{p.x, p.y, float(kSpriteSize), float(kSpriteSize)};
            SDL_RenderCopyF(renderer_, texture_, nullptr, &place);
        }
        if (window) {
            SDL_RenderPresent(renderer_);
        } else {
            SDL_RenderFlush(renderer_);
        }
    }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    int count_;
};

// --- SFML, when built with it -------------------------------------------------------------------

#ifdef CRYPTAL_HAVE_SFML
// A window of the same size beside the SDL one, showing the design area.
class SfmlPeer {
public:
    SfmlPeer()
        : window_(sf::VideoMode(kWindowWidth, kWindowHeight), "engine_draw: SFML",
                  sf::Style::Titlebar) {
        window_.setPosition({kWindowWidth + 16, 0});
        window_.setVerticalSyncEnabled(false);
        window_.setView(sf::View(sf::FloatRect(0, 0, float(kDesignWidth), float(kDesignHeight))));
        texture_.create(kSpriteSize, kSpriteSize);
        texture_.update(spritePixels().data());
        window_.setActive(false);
    }

    void useSprites(int count) { sprites_.assign(size_t(count), sf::Sprite(texture_)); }

    void frame(const Motion& motion, int frame) {
        for (size_t i = 0; i < sprites_.size(); ++i) {
            const SDL_FPoint p = motion.at(i, frame);
            sprites_[i].setPosition(p.x, p.y);
        }
        window_.clear(sf::Color::Black);
        for (const sf::Sprite& sprite : sprites_) window_.draw(sprite);
        window_.display();
    }

    // Each library keeps its own GL context; only one is current at a time.
    void activate() { window_.setActive(true); }
    void deactivate() { window_.setActive(false); }
    void pollEvents() {
        sf::Event event;
        while (window_.pollEvent(event)) {
        }
    }

private:
    sf::RenderWindow window_;
    sf::Texture texture_;
    std::vector<sf::Sprite> sprites_;
};
#endif

// --- window mode -------------------------------------------------------------------------------

struct Ratios {
    double sceneGraph = 0.0;
    double sfml = 0.0;  // 0 without SFML
};

class WindowWorld {
public:
    // nullptr (and the reason on stderr) without a usable display.
    static std::unique_ptr<WindowWorld> open() {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            std::cerr << "engine_draw: no display (DISPLAY is not set)\n";
            return nullptr;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::cerr << "engine_draw: cannot open the display: " << SDL_GetError() << "\n";
            return nullptr;
        }
        auto world = std::unique_ptr<WindowWorld>(new WindowWorld());
        return world->renderer_ ? std::move(world) : nullptr;
    }

    ~WindowWorld() {
        texture_.reset();
        engineRenderer_.reset();
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
    }

    std::string rendererName() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        return info.name != nullptr ? info.name : "?";
    }

    // One round: a frame of the scene graph and one of the plain loop (each
    // going first every other round), then SFML's; timed rounds keep their
    // frame times.
    class Run {
    public:
        Run(WindowWorld& world, int count)
            : world_(world),
              motion_(count),
              engine_(*world.engineRenderer_, world.texture_.get(), count),
              plain_(world.renderer_, world.texture_->getSdlTexture(world.renderer_), count) {
#ifdef CRYPTAL_HAVE_SFML
            if (world_.sfml_) world_.sfml_->useSprites(count);
#endif
        }

        void round(bool timed) {
            world_.pollEvents();
            world_.useSdl();
            for (int turn = 0; turn < 2; ++turn) {
                const auto start = Clock::now();
                if ((turn == 0) == (frame_ % 2 == 0)) {
                    engine_.frame(motion_, frame_, true);
                    if (timed) engineTimes_.push_back(secondsSince(start));
                } else {
                    plain_.frame(motion_, frame_, true, true);
                    if (timed) plainTimes_.push_back(secondsSince(start));
                }
            }
#ifdef CRYPTAL_HAVE_SFML
            if (world_.sfml_) {
                world_.useSfml();
                const auto start = Clock::now();
                world_.sfml_->frame(motion_, frame_);
                if (timed) sfmlTimes_.push_back(secondsSince(start));
                world_.useSdl();
            }
#endif
            ++frame_;
        }

        Ratios ratios() const {
            Ratios ratios;
            const double plain = medianOf(plainTimes_);
            if (plain <= 0.0) return ratios;
            ratios.sceneGraph = medianOf(engineTimes_) / plain;
            if (!sfmlTimes_.empty()) ratios.sfml = medianOf(sfmlTimes_) / plain;
            return ratios;
        }

    private:
        WindowWorld& world_;
        Motion motion_;
        SceneGraphLoop engine_;
        PlainLoop plain_;
        int frame_ = 0;
        std::vector<double> engineTimes_, plainTimes_, sfmlTimes_;
    };

    bool hasSfml() const {
#ifdef CRYPTAL_HAVE_SFML
        return sfml_ != nullptr;
#else
        return false;
#endif
    }

private:
    WindowWorld() {
        window_ = SDL_CreateWindow("engine_draw: scene graph and plain SDL2", 0, 0, kWindowWidth,
                                   kWindowHeight, 0);
        if (window_ != nullptr)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (renderer_ == nullptr) {
            std::cerr << "engine_draw: no accelerated renderer: " << SDL_GetError() << "\n";
            return;
        }
        sdlContext_ = SDL_GL_GetCurrentContext();
        engineRenderer_ = std::make_unique<eng::SdlRenderer>(renderer_);
        texture_ =
            eng::Texture::createWithImage(eng::Image(kSpriteSize, kSpriteSize, spritePixels()));
#ifdef CRYPTAL_HAVE_SFML
        // SDL's context is let go first: SFML makes its own current.
        if (sdlContext_ != nullptr) SDL_GL_MakeCurrent(window_, nullptr);
        sfml_ = std::make_unique<SfmlPeer>();
#endif
        useSdl();
    }

    // SDL's GL renderer makes its context current only when it believes
    // another one is: tell SDL the truth around each switch.
    void useSdl() {
#ifdef CRYPTAL_HAVE_SFML
        if (sfml_) sfml_->deactivate();
#endif
        if (sdlContext_ != nullptr) SDL_GL_MakeCurrent(window_, sdlContext_);
    }
#ifdef CRYPTAL_HAVE_SFML
    void useSfml() {
        if (sdlContext_ != nullptr) SDL_GL_MakeCurrent(window_, nullptr);
        sfml_->activate();
    }
#endif

    void pollEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
#ifdef CRYPTAL_HAVE_SFML
        if (sfml_) sfml_->pollEvents();
#endif
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_GLContext sdlContext_ = nullptr;
    std::unique_ptr<eng::SdlRenderer> engineRenderer_;
    eng::RefPtr<eng::Texture> texture_;
#ifdef CRYPTAL_HAVE_SFML
    std::unique_ptr<SfmlPeer> sfml_;
#endif
};

std::unique_ptr<WindowWorld>& windowWorld() {
    static std::unique_ptr<WindowWorld> world;
    return world;
}

std::map<int, Ratios>& windowRatios() {
    static std::map<int, Ratios> ratios;
    return ratios;
}

// One benchmark run per count: its iterations are the timed rounds.
void BM_WindowMovingSprites(benchmark::State& state) {
    const int count = int(state.range(0));
    WindowWorld::Run run(*windowWorld(), count);
    for (int i = 0; i < kWarmUpFrames; ++i) run.round(false);
    for (auto _ : state) run.round(true);
    const Ratios ratios = run.ratios();
    state.counters["scene_graph_ratio"] = ratios.sceneGraph;
    if (ratios.sfml > 0.0) state.counters["sfml_ratio"] = ratios.sfml;
    windowRatios()[count] = ratios;
}

// --- software fallback ---------------------------------------------------------------------------

// Everything the software loops share: the renderer, the texture and the places.
struct SoftwareWorld {
    std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::createHeadless();
    eng::RefPtr<eng::Texture> texture =
        eng::Texture::createWithImage(eng::Image(kSpriteSize, kSpriteSize, spritePixels()));
    Motion motion{kSoftwareSprites};
};

SoftwareWorld& softwareWorld() {
    static SoftwareWorld world;
    return world;
}

double g_softwareRatio = 0.0;

// A still scene: the two loops frame by frame in turns, each frame timed.
void BM_SoftwarePairedFrames(benchmark::State& state) {
    SoftwareWorld& w = softwareWorld();
    const int n = int(state.range(0));
    SceneGraphLoop engine(*w.renderer, w.texture.get(), n);
    PlainLoop plain(w.renderer->getSdlRenderer(),
                    w.texture->getSdlTexture(w.renderer->getSdlRenderer()), n);
    engine.frame(w.motion, 0, true);  // places the sprites once
    std::vector<double> sceneTimes, plainTimes;
    for (auto _ : state) {
        auto start = Clock::now();
        engine.frame(w.motion, 0, false);
        sceneTimes.push_back(secondsSince(start));
        start = Clock::now();
        plain.frame(w.motion, 0, false, false);
        plainTimes.push_back(secondsSince(start));
    }
    const double ratio = medianOf(sceneTimes) / medianOf(plainTimes);
    state.counters["ratio"] = ratio;
    if (n == kSoftwareSprites) g_softwareRatio = ratio;
}

void printRatio(const std::string& prefix, const std::string& what, double ratio) {
    std::cout << prefix << what << " / plain SDL2 time ratio: " << std::fixed
              << std::setprecision(2) << ratio << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Rounds per count: enough frames for a steady median at each size.
    const std::vector<std::pair<int, int>> windowCases = {{100, 600}, {1000, 400}, {5000, 200}};
    windowWorld() = WindowWorld::open();
    if (windowWorld()) {
        std::cout << "engine_draw: " << kWindowWidth << " x " << kWindowHeight << " window, "
                  << windowWorld()->rendererName() << " renderer, moving sprites"
                  << (windowWorld()->hasSfml() ? ", SFML beside it" : ", built without SFML")
                  << std::endl;
        for (const auto& [count, rounds] : windowCases) {
            benchmark::RegisterBenchmark("BM_WindowMovingSprites", BM_WindowMovingSprites)
                ->Arg(count)
                ->Iterations(rounds)
                ->Unit(benchmark::kMillisecond);
        }
    } else {
        std::cout << "engine_draw: no display, so the software renderer is measured instead "
                     "(see the README for running it under xvfb-run)"
                  << std::endl;
        benchmark::RegisterBenchmark("BM_SoftwarePairedFrames", BM_SoftwarePairedFrames)
            ->Arg(100)
            ->Arg(kSoftwareSprites)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
    }
    benchmark::RunSpecifiedBenchmarks();
    if (windowWorld()) {
        double worst = 0.0;
        for (const auto& [count, ratios] : windowRatios()) {
            const std::string prefix = std::to_string(count) + " sprites: ";
            printRatio(prefix, "scene graph", ratios.sceneGraph);
            if (ratios.sfml > 0.0) printRatio(prefix, "SFML", ratios.sfml);
            worst = std::max(worst, ratios.sceneGraph);
        }
        if (worst > 0.0) printRatio("", "scene graph", worst);
    } else if (g_softwareRatio > 0.0) {
        printRatio("", "scene graph", g_softwareRatio);
    }
    windowWorld().reset();
    benchmark::Shutdown();
    return 0;
}
