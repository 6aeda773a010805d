#pragma once
// AppRunner: the program's main loop around one Application. main() creates
// it with the parsed command line and calls run() once.
//
// Window mode opens a portrait, resizable window letterboxed to the design
// area and paces frames in real time at the director's animation interval.
// Headless mode (--headless, or no display) has no window and no sound card:
// the clock is simulated, every frame advances exactly one interval and runs
// as fast as it can (but no faster than real time while an HTTP request is
// open, so an answer comes at the game time it would in a window; see
// AppOptions::waitForOpenRequests), and a frame is drawn only when its
// picture is asked for (a capture request, or the screenshot at exit);
// pictures are decoded only then, and no audio device is opened. Both stop after --frames N or when
// the director ends, then write --screenshot and --dump-scene. SIGTERM and
// Ctrl-C end either loop the same way, after the frame in progress.

#include <csignal>
#include <memory>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/InputScript.h"
#include "engine/app/WindowState.h"
#include "engine/base/Types.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class Application;
class FocusNavigator;
class SdlRenderer;

class AppRunner {
public:
    AppRunner(Application& app, const AppOptions& options);
    ~AppRunner();
    AppRunner(const AppRunner&) = delete;
    AppRunner& operator=(const AppRunner&) = delete;

    static constexpr double kMaxGameStep = 0.1;  // seconds

    // The exit code: 0 after a normal end, 1 when the game could not start,
    // 2 for an unreadable input script.
    int run();

    // The step handed to the game for `realSeconds` of wall-clock time.
    static float gameStep(double realSeconds);

    // A first window's size in pixels: portrait at the design aspect, as tall
    // as the display's usable area allows (SDL's video must be started).
    static Size windowSizeForDisplay();

private:
    int runWindow();
    int runHeadless();

    // Window set-up; false when no real display can be used.
    bool openWindow();
    void closeWindow();
    void setWindowIcon();
    float pixelsPerPoint() const;
    void toggleFullscreen();
    void followWindowSize();
    bool launch();
    void windowLoop();
    void headlessLoop();

    void catchStopSignals();
    void restoreStopSignals();
    void reportStop() const;

    // One frame's pieces, shared by both loops.
    void fireInput(double secondsSinceStart);
    bool reachedFrameLimit() const;
    void drawFrame();
    void performCaptures();
    bool finish();  // writes --screenshot and --dump-scene; false on failure

    Application& app_;
    AppOptions options_;
    InputScript input_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<FocusNavigator> focus_;  // keyboard and controller focus, from the launch on
    SDL_Window* window_ = nullptr;
    SDL_Renderer* windowRenderer_ = nullptr;
    WindowState windowState_;
    int frames_ = 0;
    bool quit_ = false;
    bool silencedAudio_ = false;         // headless switched the audio device off
    bool stoppedDecodingAhead_ = false;  // and decoding pictures ahead
    bool catchingSignals_ = false;
    struct sigaction previousTerm_ {};
    struct sigaction previousInt_ {};
};

}  // namespace eng
