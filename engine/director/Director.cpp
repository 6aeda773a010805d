/*
 * Runs the game frame by frame and mostly defers changes to fixed points in the frame. mainLoop()
 * drains the posted tasks, calls the frame listeners, advances actions and timers, and only then
 * lets switchScene() act on the scene that replaceScene() stored. Scene switches also steer the
 * event dispatcher, which finds its listeners through the running scene and the overlay, so
 * touches are cancelled before the running scene changes. The viewport methods derive their
 * results from the design and frame sizes on each call, and capture requests wait in a queue until
 * they are taken.
 */
#include "engine/director/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace eng {

namespace {
// The game's design area in points (portrait phone).
constexpr float kDefaultInterval = 1.0f / 60.0f;
}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes still alive at exit may reach it from their
    // destructors, and its services must outlive every node.
    static auto* director = new Director();
    return director;
}

// Both sizes start equal, so the viewport scale is 1 and there are no bars until setFrameSize() or
// setDesignResolutionSize() changes one of them.
Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      designSize_(kDesignSize),
      frameSize_(kDesignSize) {}

// --- scenes ------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) return;
    // A pending scene counts too: a second call before the first switch replaces the pending scene
    // instead of switching in the middle of a frame.
    if (runningScene_ || nextScene_) {
        replaceScene(scene);
        return;
    }
    nextScene_ = scene;
    switchScene();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) return;
    // One slot, not a queue: of several calls in a frame only the last scene is entered.
    nextScene_ = scene;
}

// Creates the overlay on first use and enters it by hand, since it belongs to no scene that would
// do so.
Node* Director::getOverlay() {
    if (!overlay_) {
        overlay_ = Node::create();
        overlay_->setContentSize(designSize_);
        overlay_->onEnter();
    }
    return overlay_.get();
}

void Director::exitScene(Scene* scene) {
    // A scene that is not running skips the exit callbacks but is still cleaned up.
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    scene->cleanupSubtree();
}

void Director::switchScene() {
    // The pending scene is taken before any callback runs, so a replaceScene() made from onExit()
    // or onEnter() stays pending for a later switch. The local references keep both scenes alive
    // until this method returns.
    RefPtr<Scene> next = std::move(nextScene_);
    RefPtr<Scene> old = runningScene_;
    if (!next || next == old.get()) return;

    // A fade in progress ends at once: its old scene exits, its new one stays.
    if (auto* fading = dynamic_cast<TransitionFade*>(old.get())) {
        RefPtr<Scene> in = fading->getInScene();
        fading->finish();
        exitScene(fading);
        // Input must be back on before cancelAllTouches() below, because with input off the
        // dispatcher leaves out the scene's listeners and they would not hear the cancel.
        eventDispatcher_->setEnabled(true);
        runningScene_ = in;
        old = in;
        // The requested scene is the one the fade was bringing in. It has already entered, so it
        // only needs to hear that the transition is over.
        if (next == in.get()) {
            in->onEnterTransitionDidFinish();
            return;
        }
    }

    // Touches in progress end as cancelled before their listeners go.
    eventDispatcher_->cancelAllTouches();
    if (auto* fade = dynamic_cast<TransitionFade*>(next.get())) {
        // The old scene is told that its exit begins but does not exit here: the fade holds it and
        // still draws it.
        if (old) old->onExitTransitionDidStart();
        fade->setOutScene(old.get());
        runningScene_ = next;
        eventDispatcher_->setEnabled(false);
        fade->onEnter();
        return;
    }
    // The old scene exits while it is still the running scene; the new one is already the running
    // scene when its onEnter() is called.
    if (old) exitScene(old.get());
    runningScene_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

// --- clock -------------------------------------------------------------------------------------

void Director::pause() {
    paused_ = true;
}
void Director::resume() {
    paused_ = false;
}

void Director::mainLoop(float dt) {
    deltaTime_ = dt;
    ++totalFrames_;
    runMainThreadTasks();
    runFrameListeners(dt);
    // Checked after tasks and frame listeners, so a pause() from one of them already holds back
    // this frame's actions and timers. A pause() from an action still lets the timers run once
    // more.
    if (!paused_) {
        actionManager_->update(dt);
        scheduler_->update(dt);
    }
    // Switching after the updates keeps a scene from being torn down while its own actions or
    // timers are running.
    if (nextScene_) switchScene();
    AutoreleasePool::getInstance().clear();
}

void Director::drawScene(Renderer& renderer) {
    renderer.clear(Color4B(0, 0, 0, 255));
    if (runningScene_) runningScene_->visit(renderer, VisitState{});
    if (overlay_ && overlay_->getChildrenCount() > 0) overlay_->visit(renderer, VisitState{});
    renderer.finishFrame();
}

// --- tasks and frame listeners -------------------------------------------------------------------

void Director::runOnMainThread(std::function<void()> fn) {
    // Calling an empty std::function throws, so it is dropped here rather than failing later in
    // the frame.
    if (!fn) return;
    std::lock_guard<std::mutex> lock(tasksMutex_);
    tasks_.push_back(std::move(fn));
}

void Director::runMainThreadTasks() {
    {
        // The lock covers only the swap. A task may call runOnMainThread() itself, which would
        // deadlock on this non-recursive mutex if it were still held.
        std::lock_guard<std::mutex> lock(tasksMutex_);
        if (tasks_.empty()) return;
        runningTasks_.swap(tasks_);
    }
    // Tasks posted by these tasks run next frame.
    for (auto& task : runningTasks_) task();
    runningTasks_.clear();
}

void Director::addFrameListener(void* owner, std::function<void(float)> fn) {
    // Keeps one live listener per owner: adding again replaces the earlier one.
    removeFrameListener(owner);
    frameListeners_.push_back({owner, std::move(fn), false});
}

void Director::removeFrameListener(void* owner) {
    for (auto& listener : frameListeners_) {
        if (listener.owner == owner) listener.removed = true;
    }
    // During a pass entries are only marked, because erasing would shift the indices that
    // runFrameListeners() is walking.
    if (frameListenerDepth_ == 0) {
        std::erase_if(frameListeners_, [](const FrameListener& l) { return l.removed; });
    }
}

void Director::runFrameListeners(float dt) {
    ++frameListenerDepth_;
    // The count is taken once, so a listener added during the pass is first called next frame.
    const size_t count = frameListeners_.size();
    for (size_t i = 0; i < count; ++i) {
        if (frameListeners_[i].removed) continue;
        // Copy: the listener may remove itself (and its closure) while running.
        auto fn = frameListeners_[i].fn;
        fn(dt);
    }
    --frameListenerDepth_;
    std::erase_if(frameListeners_, [](const FrameListener& l) { return l.removed; });
}

// --- design resolution
// -----------------------------------------------------------------------------

void Director::setDesignResolutionSize(float width, float height) {
    // Sizes that are not positive are ignored, which keeps the divisors in the viewport methods
    // above zero.
    if (width > 0.0f && height > 0.0f) designSize_ = Size(width, height);
}

void Director::setFrameSize(float width, float height) {
    if (width > 0.0f && height > 0.0f) frameSize_ = Size(width, height);
}

float Director::getViewportScale() const {
    // The smaller ratio makes the whole design area fit. A 1080 x 2400 frame with a 1242 x 2208
    // design gives about 0.87 and 1.09, so 0.87 is used; the viewport is then 1080 x 1920 with a
    // bar of 240 pixels above and below.
    return std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
}

Rect Director::getViewportRect() const {
    float scale = getViewportScale();
    float width = designSize_.width * scale;
    float height = designSize_.height * scale;
    return {(frameSize_.width - width) * 0.5f, (frameSize_.height - height) * 0.5f, width, height};
}

bool Director::convertFrameToDesign(Vec2 framePoint, Vec2* designPoint) const {
    Rect viewport = getViewportRect();
    float scale = getViewportScale();
    // Flips y as well as scaling. In the 1080 x 2400 example, frame point (540, 240) becomes (621,
    // 2208), the middle of the top edge, while (540, 120) gives y = 2346 and returns false. The
    // point is written in both cases.
    Vec2 design{(framePoint.x - viewport.origin.x) / scale,
                designSize_.height - (framePoint.y - viewport.origin.y) / scale};
    if (designPoint != nullptr) *designPoint = design;
    return design.x >= 0.0f && design.x <= designSize_.width && design.y >= 0.0f &&
           design.y <= designSize_.height;
}

Vec2 Director::convertDesignToFrame(Vec2 designPoint) const {
    Rect viewport = getViewportRect();
    float scale = getViewportScale();
    return {viewport.origin.x + designPoint.x * scale,
            viewport.origin.y + (designSize_.height - designPoint.y) * scale};
}

// --- capture -------------------------------------------------------------------------------------

void Director::captureScreen(const std::string& path, CaptureCallback callback) {
    captures_.push_back({path, std::move(callback)});
}

std::optional<Director::CaptureRequest> Director::takePendingCapture() {
    if (captures_.empty()) return std::nullopt;
    // First in, first out, one request per call.
    CaptureRequest request = std::move(captures_.front());
    captures_.erase(captures_.begin());
    return request;
}

// --- tests -------------------------------------------------------------------------------------

void Director::reset() {
    nextScene_.reset();
    // Done while the running scene is still set, so that its listeners can be found and told.
    eventDispatcher_->cancelAllTouches();
    if (runningScene_) {
        RefPtr<Scene> old = std::move(runningScene_);
        if (auto* fading = dynamic_cast<TransitionFade*>(old.get())) {
            // A fade involves three scenes: finish() ends the outgoing one, then the incoming one
            // exits, then the fade itself below.
            fading->finish();
            if (Scene* in = fading->getInScene()) exitScene(in);
        }
        exitScene(old.get());
    }
    if (overlay_) overlay_->removeAllChildrenWithCleanup(true);
    // Objects created and never retained go now, then whatever they held.
    AutoreleasePool::getInstance().clear();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    AutoreleasePool::getInstance().clear();
    {
        // Other threads may be posting tasks even now, so the lock is needed here too.
        std::lock_guard<std::mutex> lock(tasksMutex_);
        tasks_.clear();
    }
    captures_.clear();
    paused_ = false;
    animating_ = true;
    ending_ = false;
    animationInterval_ = kDefaultInterval;
    deltaTime_ = 0.0f;
    totalFrames_ = 0;
    designSize_ = kDesignSize;
    frameSize_ = kDesignSize;
}

}  // namespace eng
