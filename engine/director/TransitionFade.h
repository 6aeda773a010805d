#pragma once
// TransitionFade: a scene that fades from the running scene to another.
//
// Made without a colour it is a cross-fade: the new scene shows through the
// old one, which fades out over the whole duration (the old scene is drawn
// into an offscreen layer laid over the new one; a back-end without layers
// falls back to a fade through black). Made with a colour, the old scene
// fades out to that colour over the first half and the new one fades in
// from it over the second.
//
//   director->replaceScene(TransitionFade::create(0.5f, GameScene::createScene()));
//
// The director runs it like a scene: the new scene enters when the fade
// starts, the old one exits (and is cleaned up) when it ends, and then the
// new scene is the running scene. No input is delivered during the fade.

#include "engine/base/Types.h"
#include "engine/scene/Scene.h"

namespace eng {

class TransitionFade : public Scene {
public:
    // A cross-fade from the running scene to `scene`.
    static TransitionFade* create(float duration, Scene* scene);
    // A fade through `colour`.
    static TransitionFade* create(float duration, Scene* scene, Color3B colour);

    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }
    // True for a cross-fade, false for a fade through a colour.
    bool isCrossFade() const { return crossFade_; }
    // 0 at the start of the fade, 1 at its end.
    float getProgress() const;

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const VisitState& state) override;
    const char* getTypeName() const override { return "TransitionFade"; }

private:
    friend class Director;

    TransitionFade() = default;
    // The director hands over the scene that was running (may be null).
    void setOutScene(Scene* scene) { outScene_ = scene; }
    // Ends the old scene; the new one stays running.
    void finish();
    void tick(float dt);
    void visitCrossFade(Renderer& renderer, const VisitState& state);
    void visitThroughColour(Renderer& renderer, const VisitState& state, Color3B colour);

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    Color3B colour_;
    bool crossFade_ = false;
    bool finishRequested_ = false;
};

}  // namespace eng
