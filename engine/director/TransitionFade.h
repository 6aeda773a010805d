#pragma once
// TransitionFade: a scene that cross-fades from the running scene to another
// through a colour (black unless given): the old scene fades out to the
// colour over the first half, the new one fades in from it over the second.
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
    static TransitionFade* create(float duration, Scene* scene, Color3B colour = Color3B::black());

    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }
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

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    Color3B colour_;
    bool finishRequested_ = false;
};

}  // namespace eng
