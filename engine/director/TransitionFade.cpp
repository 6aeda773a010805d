/*
 * Runs a fade as a scene of its own that holds both the old and the new scene. onEnter enters the
 * new scene and schedules tick, which adds up the elapsed time; visit turns that time into opacity
 * through getProgress. When the time is up, tick asks the director to replace the fade with the
 * new scene, and finish exits and cleans up the old one.
 */
#include "engine/director/TransitionFade.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
const std::string kTickKey = "transition";
}  // namespace

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    TransitionFade* transition = create(duration, scene, Color3B::black());
    if (transition != nullptr) transition->crossFade_ = true;
    return transition;
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, Color3B colour) {
    if (scene == nullptr) return nullptr;
    auto* transition = new TransitionFade();
    if (!transition->init()) {
        delete transition;
        return nullptr;
    }
    transition->inScene_ = scene;
    // A negative duration becomes 0, which getProgress reports as complete and the first tick
    // ends.
    transition->duration_ = std::max(0.0f, duration);
    transition->colour_ = colour;
    transition->autorelease();
    return transition;
}

float TransitionFade::getProgress() const {
    if (duration_ <= 0.0f) return 1.0f;
    return std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    inScene_->onEnter();
    schedule([this](float dt) { tick(dt); }, kTickKey);
}

void TransitionFade::onExit() {
    unschedule(kTickKey);
    Scene::onExit();
}

void TransitionFade::tick(float dt) {
    elapsed_ += dt;
    // The flag keeps a later tick from asking twice. The small tolerance lets a rounded sum such
    // as 0.499995 end a fade of 0.5 now instead of a frame later.
    if (finishRequested_ || elapsed_ + 1e-5f < duration_) return;
    finishRequested_ = true;
    Director::getInstance()->replaceScene(inScene_.get());
}

void TransitionFade::finish() {
    if (!outScene_) return;
    // The local reference keeps the old scene alive through its exit and cleanup.
    RefPtr<Scene> out = std::move(outScene_);
    if (out->isRunning()) out->onExit();
    out->cleanupSubtree();
}

void TransitionFade::visit(Renderer& renderer, const VisitState& state) {
    if (crossFade_ && outScene_) {
        visitCrossFade(renderer, state);
    } else {
        visitThroughColour(renderer, state, colour_);
    }
}

// The new scene below, the old one above it in a layer whose opacity falls
// from 255 to 0: every pixel is (1 - progress) old + progress new.
void TransitionFade::visitCrossFade(Renderer& renderer, const VisitState& state) {
    const float progress = getProgress();
    inScene_->visit(renderer, state);
    // Black below the old scene, as the screen is below a scene drawn directly.
    if (!renderer.beginLayer(Color4B(0, 0, 0, 255))) {
        visitThroughColour(renderer, state, Color3B::black());
        return;
    }
    outScene_->visit(renderer, state);
    // At progress 0.25 this is 0.75 * 255 + 0.5 = 191.75, cut to an opacity of 191.
    renderer.endLayer(static_cast<uint8_t>((1.0f - progress) * 255.0f + 0.5f));
}

void TransitionFade::visitThroughColour(Renderer& renderer, const VisitState& state,
                                        Color3B colour) {
    float progress = getProgress();
    // The scenes swap at 0.5, where the cover is opaque and hides the change. At 0.25 the cover is
    // 0.5 (alpha 128) over the old scene, at 0.75 the same over the new one. With no old scene the
    // cover only falls, from opaque at progress 0.
    bool firstHalf = outScene_ && progress < 0.5f;
    Scene* shown = firstHalf ? outScene_.get() : inScene_.get();
    // Colour cover: rises to full over the first half, falls over the second.
    float cover =
        !outScene_ ? 1.0f - progress : (firstHalf ? progress * 2.0f : (1.0f - progress) * 2.0f);
    shown->visit(renderer, state);
    Size size = Director::getInstance()->getWinSize();
    auto alpha = static_cast<uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255.0f + 0.5f);
    renderer.fillRect(Rect(0, 0, size.width, size.height), Transform::identity(),
                      Color4B(colour, alpha));
}

}  // namespace eng
