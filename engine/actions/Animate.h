#pragma once
// Animate: the action that plays an Animation on a sprite, switching its
// frame as time passes. Its duration is the animation's duration times its
// loops. When the animation asks for it, the sprite gets back the frame it
// showed before, once the action stops (at its end or when stopped early).
// The animation is not changed while an Animate plays it.
//
//   sprite->runAction(eng::Animate::create(animation));

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ProvenSpans.h"

namespace eng {

class Sprite;

class Animate : public ActionInterval {
public:
    // nullptr for a null animation.
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }
    // Index of the frame shown last (-1 before the first).
    int getCurrentFrameIndex() const { return currentFrame_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    // The span of a frame is the same in every round of a loop: proved once.
    bool findQuietSpan(QuietSpan& span) override;
    Animate* clone() const override;
    Animate* reverse() const override;

private:
    Animate() = default;
    void showFrame(int index);
    // The frame update(t) shows (t < 1, frames > 0), and the loop it is in.
    int frameAt(float t) const { return frameAt(t, loopAt(t)); }
    int frameAt(float t, float loop) const;
    float loopAt(float t) const;
    // Quiet while the frame shown stays: until the next frame's time.
    bool quietBoundary(float now, double& boundary) const override;
    bool isQuietAt(float now, double elapsed) const override;
    bool hasQuietProgress() const override { return true; }
    bool showsNothingBetween(float from, float to) const override;
    double nextChangeProgress(float from) const override;

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    Sprite* sprite_ = nullptr;
    int currentFrame_ = -1;
    // Set by update() when it showed frameAt(t) of loop `loop`: the key
    // (loop and frame) of that state and the progress t. While the action
    // stands at t, the frame's quiet span depends on the key alone.
    int shownKey_ = -1;
    float shownAt_ = 0.0f;
    ProvenSpans proven_;
};

}  // namespace eng
