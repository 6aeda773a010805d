#pragma once
// Director: the process-wide conductor of frames. It holds the running
// scene, the scheduler, the action manager and the event dispatcher, maps
// the window onto the design area, and runs one frame of logic per
// mainLoop(dt) call from the platform loop (or from a test).
//
// A frame (mainLoop): main-thread tasks and frame listeners; then, unless
// paused, actions and timers; then a pending scene switch; then the
// autorelease pool is drained. While paused, input still arrives and tasks
// and frame listeners still run.
//
// Above the running scene lies the overlay: one node, drawn after the scene
// (after both scenes of a fade too), that scene changes leave alone. Its
// listeners hear input before any listener of the scene, and keep hearing
// it while a fade holds the scene's input back. It carries what the
// platform shows over whatever the game shows (popups, toasts, the keyboard
// focus).
//
// The design area is 1242 x 2208 points shown whole (show-all): the window
// shows it scaled to fit, centred, with bars on the two other sides.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;

class Director {
public:
    using CaptureCallback = std::function<void(bool ok, const std::string& path)>;
    struct CaptureRequest {
        std::string path;
        CaptureCallback callback;
    };

    static Director* getInstance();

    // --- scenes -----------------------------------------------------------------------
    // Makes the scene running at once (when none runs yet; otherwise replaceScene).
    void runWithScene(Scene* scene);
    // Switches at the end of the current (or next) frame. A TransitionFade
    // scene cross-fades to its scene.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }
    bool hasPendingScene() const { return static_cast<bool>(nextScene_); }
    // The overlay (always running; emptied by reset()).
    Node* getOverlay();

    // --- clock --------------------------------------------------------------------------
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    // Flags the platform loop reads (the application going to the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    uint64_t getTotalFrames() const { return totalFrames_; }
    float getDeltaTime() const { return deltaTime_; }

    // One frame of logic, dt seconds after the previous one.
    void mainLoop(float dt);
    // Draws the running scene (the platform loop calls it for frames it shows).
    void drawScene(Renderer& renderer);

    // --- services ----------------------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    // Thread-safe: fn runs on the main thread at the start of the next frame.
    void runOnMainThread(std::function<void()> fn);
    // fn(dt) runs at the start of every frame, paused or not, until removed.
    void addFrameListener(void* owner, std::function<void(float)> fn);
    void removeFrameListener(void* owner);

    // --- design resolution --------------------------------------------------------------
    void setDesignResolutionSize(float width, float height);
    // The real window (or surface) size in pixels.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {}; }
    // Where the design area lies in the frame (pixels, origin top left).
    Rect getViewportRect() const;
    // Pixels per design point.
    float getViewportScale() const;
    // Frame pixel (origin top left, y down) to design point (origin bottom
    // left, y up); false for a point on a letterbox bar or outside the frame.
    bool convertFrameToDesign(Vec2 framePoint, Vec2* designPoint) const;
    Vec2 convertDesignToFrame(Vec2 designPoint) const;

    // --- screen capture and ending ---------------------------------------------------------
    // Records the request: the platform loop saves the next frame it draws to
    // `path` and then calls back.
    void captureScreen(const std::string& path, CaptureCallback callback);
    bool hasPendingCapture() const { return !captures_.empty(); }
    // The oldest pending request, handed over to the platform loop.
    std::optional<CaptureRequest> takePendingCapture();

    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    // For tests: ends the running scene and every timer, action, listener,
    // pending task and request; restores the defaults. Frame listeners stay
    // (their owners remove them).
    void reset();

private:
    Director();

    void runMainThreadTasks();
    void runFrameListeners(float dt);
    void switchScene();
    void exitScene(Scene* scene);

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    RefPtr<Node> overlay_;

    bool paused_ = false;
    bool animating_ = true;
    bool ending_ = false;
    float animationInterval_ = 1.0f / 60.0f;
    float deltaTime_ = 0.0f;
    uint64_t totalFrames_ = 0;

    Size designSize_;
    Size frameSize_;

    std::mutex tasksMutex_;
    std::vector<std::function<void()>> tasks_;
    std::vector<std::function<void()>> runningTasks_;

    struct FrameListener {
        void* owner;
        std::function<void(float)> fn;
        bool removed;
    };
    std::vector<FrameListener> frameListeners_;
    int frameListenerDepth_ = 0;

    std::vector<CaptureRequest> captures_;
};

}  // namespace eng
