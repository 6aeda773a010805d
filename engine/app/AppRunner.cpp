#include "engine/app/AppRunner.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/DesktopInput.h"
#include "engine/app/DisplayOptions.h"
#include "engine/app/SceneDump.h"
#include "engine/app/WindowGeometry.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FocusNavigator.h"

namespace eng {

namespace {

using Clock = std::chrono::steady_clock;

// The design area in whole pixels; the window keeps its aspect.
constexpr int kDesignWidth = static_cast<int>(kDesignSize.width);
constexpr int kDesignHeight = static_cast<int>(kDesignSize.height);
// The window takes this share of the screen's usable height.
constexpr double kWindowShareOfScreen = 0.9;
// Without a display and without --frames: a 10 s demo rather than a run
// nobody can see or stop.
constexpr int kFallbackFrames = 600;
// How long a window in the background sleeps between looks at its events.
constexpr int kBackgroundWaitMs = 100;

// SIGTERM or Ctrl-C (SIGINT): the loops end after the frame they are in and
// the run finishes as after --frames, so nothing is cut off half-way.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void onStopSignal(int signal) {
    stopSignal = signal;
}

bool stopRequested() {
    return stopSignal != 0;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

bool hasDisplay() {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// SDL's stand-in drivers draw nowhere: a window there is no window.
bool isRealVideoDriver(const char* name) {
    return name && std::strcmp(name, "dummy") != 0 && std::strcmp(name, "offscreen") != 0;
}

void applyContextAttrs(const GLContextAttrs& a) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
}

// The screen's area for windows (without panels and docks).
SDL_Rect usableBounds() {
    SDL_Rect usable{0, 0, 720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    return usable;
}

Size usableScreen() {
    const SDL_Rect usable = usableBounds();
    return Size(float(usable.w), float(usable.h));
}

constexpr const char* kNoFullscreen =
    "Fullscreen needs a window manager; the window keeps its size.";

// A fullscreen was asked for (stored, or toggled) and nothing carried it out.
void sayFullscreenNeedsAWindowManager(Application& app) {
    std::fprintf(stderr, "%s\n", kNoFullscreen);
    app.applicationNotice(kNoFullscreen);
}

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

void dispatchScripted(const InputEvent& event) {
    EventDispatcher& dispatcher = *Director::getInstance()->getEventDispatcher();
    switch (event.kind) {
        case InputEvent::Kind::Down:
            dispatcher.dispatchTouchBegan(event.touchId, event.point);
            break;
        case InputEvent::Kind::Move:
            dispatcher.dispatchTouchMoved(event.touchId, event.point);
            break;
        case InputEvent::Kind::Up:
            dispatcher.dispatchTouchEnded(event.touchId, event.point);
            break;
        case InputEvent::Kind::Key:
            dispatcher.dispatchKeyPressed(event.key);
            dispatcher.dispatchKeyReleased(event.key);
            break;
    }
}

// A server answers in real time: while a request is open, the simulated
// clock runs no faster than the real one, or a time-out of the game (5 s of
// it pass in milliseconds) would beat even a server on this machine. With
// no request open, and for a request that failed at once, nothing waits.
void waitForOpenRequests(Clock::time_point frameStart, double interval) {
    if (!HttpClient::getInstance()->hasOpenRequests()) return;
    HttpClient::getInstance()->waitUntil(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(interval)));
}

}  // namespace

// Portrait, 1242:2208, as tall as kWindowShareOfScreen of the usable screen
// allows (and no wider than that share of its width).
Size AppRunner::windowSizeForDisplay() {
    const SDL_Rect usable = usableBounds();
    double height = usable.h * kWindowShareOfScreen;
    double width = height * kDesignWidth / kDesignHeight;
    if (width > usable.w * kWindowShareOfScreen) {
        width = usable.w * kWindowShareOfScreen;
        height = width * kDesignHeight / kDesignWidth;
    }
    return Size(float(std::max(1, int(width))), float(std::max(1, int(height))));
}

AppRunner::AppRunner(Application& app, const AppOptions& options) : app_(app), options_(options) {}

AppRunner::~AppRunner() {
    restoreStopSignals();
    focus_.reset();
    renderer_.reset();
    closeWindow();
    if (silencedAudio_) AudioDevice::getInstance()->setEnabled(true);
    if (stoppedDecodingAhead_) PictureDecoder::getInstance().setDecodeAhead(true);
    SDL_Quit();
}

int AppRunner::run() {
    app_.setOptions(options_);
    catchStopSignals();
    Application::setHasKeyboard(true);
    if (!options_.inputPath.empty()) {
        InputScript::ParseResult parsed = InputScript::load(options_.inputPath);
        if (!parsed.ok()) {
            std::fprintf(stderr, "%s\n", parsed.error.c_str());
            return 2;
        }
        input_ = std::move(parsed.script);
    }
    if (!options_.headless) {
        if (openWindow()) return runWindow();
        if (options_.frames == 0) options_.frames = kFallbackFrames;
        options_.headless = true;  // what the game asks of its options, too
        app_.setOptions(options_);
        std::fprintf(stderr, "No display found: running headless for %d frames.\n",
                     options_.frames);
    }
    return runHeadless();
}

void AppRunner::catchStopSignals() {
    // SDL's own handlers would turn them into a quit event that a headless
    // loop never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &previousTerm_);
    sigaction(SIGINT, &action, &previousInt_);
    catchingSignals_ = true;
}

void AppRunner::restoreStopSignals() {
    if (!catchingSignals_) return;
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGINT, &previousInt_, nullptr);
    catchingSignals_ = false;
}

void AppRunner::reportStop() const {
    if (stopRequested()) {
        std::fprintf(stderr, "Stopped by %s after %d frames.\n",
                     stopSignal == SIGINT ? "Ctrl-C (SIGINT)" : "SIGTERM", frames_);
    }
}

// --- window ------------------------------------------------------------------------

bool AppRunner::openWindow() {
    if (!hasDisplay()) return false;
    // Clicks stay mouse events only; finger events are ignored (one input stream).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "Cannot open the display: %s\n", SDL_GetError());
        return false;
    }
    // Buttons go by their place (A the bottom one) on every pad, Nintendo's
    // too; ControllerNames gives the names printed on them.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // Controllers are welcome, not needed: the game plays without them.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "No game controller support: %s\n", SDL_GetError());
    }
    if (!isRealVideoDriver(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    app_.initGLContextAttrs();
    applyContextAttrs(Application::getGLContextAttrs());
    windowState_ = WindowState::load(windowSizeForDisplay(), usableScreen());
    // High-DPI screens draw at their pixel size, not a blown-up point size.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (windowState_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    const std::string title = app_.getViewName();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               windowState_.width, windowState_.height, flags);
    if (window_ != nullptr) windowRenderer_ = createWindowRenderer(window_);
    if (windowRenderer_ == nullptr) {
        // The asked-for context may not exist here: try again with SDL's defaults.
        SDL_GL_ResetAttributes();
        if (window_ != nullptr) windowRenderer_ = createWindowRenderer(window_);
    }
    if (windowRenderer_ == nullptr) {
        std::fprintf(stderr, "Cannot open a window: %s\n", SDL_GetError());
        closeWindow();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    setWindowIcon();
    SDL_RenderSetVSync(windowRenderer_, DisplayOptions::isVsync() ? 1 : 0);
    DisplayOptions::setWindow(
        {.isFullscreen = [this] { return windowState_.fullscreen; },
         .toggleFullscreen = [this] { toggleFullscreen(); },
         .applyVsync = [this](bool on) { SDL_RenderSetVSync(windowRenderer_, on ? 1 : 0); }});
    renderer_ = std::make_unique<SdlRenderer>(windowRenderer_);
    const bool fullscreenWanted = windowState_.fullscreen;
    followWindowSize();
    if (fullscreenWanted && !windowState_.fullscreen) sayFullscreenNeedsAWindowManager(app_);
    return true;
}

// The taskbar's and the title bar's picture; a missing one is only a plainer
// window (the missing file is named once, like any other picture).
void AppRunner::setWindowIcon() {
    const std::string name = app_.getWindowIconFile();
    if (name.empty()) return;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    SDL_Surface* icon = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (icon == nullptr) {
        std::fprintf(stderr, "No window icon: \"%s\" %s\n", name.c_str(),
                     path.empty() ? "not found" : "does not decode");
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void AppRunner::closeWindow() {
    DisplayOptions::setWindow({});
    if (window_ != nullptr) windowState_.save();
    if (windowRenderer_ != nullptr) {
        renderer_.reset();
        SDL_DestroyRenderer(windowRenderer_);
        windowRenderer_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

int AppRunner::runWindow() {
    if (!launch()) return 1;
    windowLoop();
    return finish() ? 0 : 1;
}

void AppRunner::toggleFullscreen() {
    const bool wanted = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) == 0;
    SDL_SetWindowFullscreen(window_, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    followWindowSize();
    if (wanted && !windowState_.fullscreen) sayFullscreenNeedsAWindowManager(app_);
    windowState_.save();
}

// The frame (and so the letterboxing) follows the window's real size, never
// SDL's guess of it: without a window manager a fullscreen toggle changes
// only SDL's record, which WindowGeometry then puts right.
void AppRunner::followWindowSize() {
    const Size size = WindowGeometry::agreeWithServer(window_);
    const float pixels = pixelsPerPoint();
    Director::getInstance()->setFrameSize(size.width * pixels, size.height * pixels);
    windowState_.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    // The size to come back to is the window's own, not the screen's.
    if (!windowState_.fullscreen) {
        windowState_.width = int(size.width);
        windowState_.height = int(size.height);
    }
}

// On a high-DPI screen the drawing surface has more pixels than the window
// has points; elsewhere one.
float AppRunner::pixelsPerPoint() const {
    int points = 0;
    int pixels = 0;
    SDL_GetWindowSize(window_, &points, nullptr);
    if (SDL_GetRendererOutputSize(windowRenderer_, &pixels, nullptr) != 0 || points <= 0 ||
        pixels <= 0) {
        return 1.0f;
    }
    return float(pixels) / float(points);
}

void AppRunner::windowLoop() {
    Director* director = Director::getInstance();
    DesktopInput input(Size(kDesignWidth, kDesignHeight),
                       {.quit = [this] { quit_ = true; },
                        .enterBackground = [this] { app_.applicationDidEnterBackground(); },
                        .enterForeground = [this] { app_.applicationWillEnterForeground(); },
                        .resized = [this] { followWindowSize(); },
                        .focusLost = [this] { app_.applicationDidLoseFocus(); },
                        .focusGained = [this] { app_.applicationDidGainFocus(); },
                        .toggleFullscreen = [this] { toggleFullscreen(); }});
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    Clock::time_point deadline = start;
    SDL_Event event;
    while (!quit_ && !stopRequested() && !reachedFrameLimit() && !director->isEnding()) {
        while (SDL_PollEvent(&event)) input.handle(event);
        if (quit_) break;
        const auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(director->getAnimationInterval()));
        if (!director->isAnimating()) {
            // In the background: no frames, and no time jump when coming back.
            if (SDL_WaitEventTimeout(&event, kBackgroundWaitMs)) input.handle(event);
            last = deadline = Clock::now();
            continue;
        }
        const Clock::time_point now = Clock::now();
        fireInput(seconds(now - start));
        director->mainLoop(gameStep(seconds(now - last)));
        last = now;
        ++frames_;
        drawFrame();
        performCaptures();
        renderer_->present();
        if (reachedFrameLimit()) break;  // the last frame: nothing to wait for
        // Real-time pacing; a frame that ran late starts the next one at once.
        deadline = std::max(deadline + interval, Clock::now() - interval);
        HttpClient::getInstance()->waitUntil(deadline);
    }
}

float AppRunner::gameStep(double realSeconds) {
    return float(std::clamp(realSeconds, 0.0, kMaxGameStep));
}

// --- headless ----------------------------------------------------------------------

int AppRunner::runHeadless() {
    // No sound card: the audio device stays closed while this runner runs,
    // so no audio thread runs (and none is waited for at exit).
    silencedAudio_ = AudioDevice::getInstance()->isEnabled();
    AudioDevice::getInstance()->setEnabled(false);
    // Pictures are decoded when a frame is drawn for a picture, not ahead.
    stoppedDecodingAhead_ = PictureDecoder::getInstance().isDecodingAhead();
    PictureDecoder::getInstance().setDecodeAhead(false);
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "Cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    app_.initGLContextAttrs();
    renderer_ = SdlRenderer::createHeadless(kDesignWidth, kDesignHeight);
    if (renderer_ == nullptr) return 1;
    Director::getInstance()->setFrameSize(float(kDesignWidth), float(kDesignHeight));
    if (!launch()) return 1;
    headlessLoop();
    return finish() ? 0 : 1;
}

void AppRunner::headlessLoop() {
    Director* director = Director::getInstance();
    while (!stopRequested() && !reachedFrameLimit() && !director->isEnding()) {
        const Clock::time_point frameStart = Clock::now();
        // The simulated clock: frame n starts n intervals after the start.
        const double interval = director->getAnimationInterval();
        fireInput(frames_ * interval);
        if (director->isAnimating()) director->mainLoop(float(interval));
        ++frames_;
        // Drawing costs milliseconds: only for a picture somebody asked for.
        if (director->hasPendingCapture()) {
            drawFrame();
            performCaptures();
        }
        if (options_.waitForOpenRequests) waitForOpenRequests(frameStart, interval);
    }
}

// --- shared --------------------------------------------------------------------------

bool AppRunner::launch() {
    if (!app_.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "The game could not start.\n");
        return false;
    }
    focus_ = std::make_unique<FocusNavigator>();
    return true;
}

bool AppRunner::reachedFrameLimit() const {
    return options_.frames > 0 && frames_ >= options_.frames;
}

void AppRunner::fireInput(double secondsSinceStart) {
    if (input_.finished()) return;
    for (const InputEvent& event : input_.takeDue(secondsSinceStart)) dispatchScripted(event);
}

void AppRunner::drawFrame() {
    Director::getInstance()->drawScene(*renderer_);
}

void AppRunner::performCaptures() {
    Director* director = Director::getInstance();
    // Requests made by these callbacks wait for the next drawn frame.
    std::vector<Director::CaptureRequest> requests;
    while (std::optional<Director::CaptureRequest> request = director->takePendingCapture()) {
        requests.push_back(std::move(*request));
    }
    for (const Director::CaptureRequest& request : requests) {
        const bool ok = renderer_->savePng(request.path);
        if (request.callback) request.callback(ok, request.path);
    }
}

bool AppRunner::finish() {
    reportStop();
    bool ok = true;
    if (!options_.screenshotPath.empty()) {
        // The last frame drawn again: a window's shown frame cannot be read back.
        drawFrame();
        ok = renderer_->savePng(options_.screenshotPath) && ok;
    }
    if (!options_.dumpScenePath.empty()) {
        Scene* scene = Director::getInstance()->getRunningScene();
        // Mid-fade the running scene is the transition, which holds its two
        // scenes outside its children: dump the scene being faded in.
        if (auto* fade = dynamic_cast<TransitionFade*>(scene); fade && fade->getInScene()) {
            scene = fade->getInScene();
        }
        if (scene == nullptr) {
            std::fprintf(stderr, "No running scene to dump.\n");
            ok = false;
        } else {
            ok = SceneDump::writeToFile(*scene, options_.dumpScenePath) && ok;
        }
    }
    return ok;
}

}  // namespace eng
