#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace eng {

Animate* Animate::create(Animation* animation) {
    if (animation == nullptr) return nullptr;
    auto* action = new Animate();
    action->animation_ = animation;
    // A loop count of 0 plays once. Four frames of 0.1 s with 2 loops last 0.8 s.
    action->initWithDuration(animation->getDuration() * float(std::max(1u, animation->getLoops())));
    action->autorelease();
    return action;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = target != nullptr ? target->asSprite() : nullptr;
    currentFrame_ = -1;
    shownKey_ = -1;
    originalFrame_ = nullptr;
    if (sprite_ != nullptr && animation_->getRestoreOriginalFrame()) {
        originalFrame_ = sprite_->getSpriteFrame();
    }
    showFrame(0);
}

// Frame i of n shows from i/n of each loop to (i+1)/n; the end shows the last.
void Animate::update(float t) {
    const int count = int(animation_->getFrameCount());
    shownKey_ = -1;
    if (count == 0) return;
    if (t >= 1.0f) {
        showFrame(count - 1);
        return;
    }
    const float loop = loopAt(t);
    showFrame(frameAt(t, loop));
    if (sprite_ != nullptr) {
        shownKey_ = int(loop) * count + currentFrame_;
        shownAt_ = t;
    }
}

// What the proof reads besides the present time: the loop of the progress,
// the frame shown and whether it is the frame of that progress. With the
// frame update() showed for the present progress, that is the key; the
// present time only decides whether the span is still ahead.
bool Animate::findQuietSpan(QuietSpan& span) {
    if (shownKey_ < 0 || shownAt_ != progressNow()) return ActionInterval::findQuietSpan(span);
    const auto key = size_t(shownKey_);
    const double until = proven_.find(key, duration_);
    if (!std::isnan(until)) return quietSpanTo(until, span);
    if (!ActionInterval::findQuietSpan(span)) return false;
    proven_.note(key, duration_, span.until);
    return true;
}

float Animate::loopAt(float t) const {
    return std::floor(t * float(std::max(1u, animation_->getLoops())));
}

int Animate::frameAt(float t, float loop) const {
    const int count = int(animation_->getFrameCount());
    const float loops = float(std::max(1u, animation_->getLoops()));
    const float inLoop = t * loops - loop;
    return std::min(count - 1, int(inLoop * float(count) + kActionTimeEpsilon));
}

double Animate::nextChangeProgress(float from) const {
    const size_t count = animation_->getFrameCount();
    if (sprite_ == nullptr || count == 0) return 1.0;  // update() shows nothing
    if (currentFrame_ < 0) return from;
    const double loops = std::max(1u, animation_->getLoops());
    const double next = (loopAt(from) + double(currentFrame_ + 1) / double(count)) / loops;
    return std::min(1.0, next);
}

// Within one loop the frame grows with the progress: the frame shown at
// both ends is the frame at every progress between.
bool Animate::showsNothingBetween(float from, float to) const {
    if (sprite_ == nullptr || animation_->getFrameCount() == 0) return true;
    if (from > to || to >= 1.0f) return false;
    const float loop = loopAt(from);
    return loopAt(to) == loop && frameAt(from, loop) == currentFrame_ &&
           frameAt(to, loop) == currentFrame_;
}

bool Animate::quietBoundary(float now, double& boundary) const {
    boundary = nextChangeProgress(now) * duration_;
    return true;
}

bool Animate::isQuietAt(float now, double elapsed) const {
    const float t = progressAt(elapsed);
    return t < 1.0f && showsNothingBetween(now, t);
}

void Animate::showFrame(int index) {
    if (sprite_ == nullptr || index == currentFrame_) return;
    if (index < 0 || index >= int(animation_->getFrameCount())) return;
    currentFrame_ = index;
    sprite_->setSpriteFrame(animation_->getFrames()[size_t(index)].get());
}

void Animate::stop() {
    if (sprite_ != nullptr && originalFrame_) sprite_->setSpriteFrame(originalFrame_.get());
    originalFrame_ = nullptr;
    sprite_ = nullptr;
    shownKey_ = -1;
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    return create(animation_->clone());
}

Animate* Animate::reverse() const {
    Animation* reversed = animation_->clone();
    const auto& frames = animation_->getFrames();
    std::vector<SpriteFrame*> backwards;
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) backwards.push_back(it->get());
    Animation* animation = Animation::createWithSpriteFrames(backwards, reversed->getDelayPerUnit(),
                                                             reversed->getLoops());
    animation->setRestoreOriginalFrame(reversed->getRestoreOriginalFrame());
    return create(animation);
}

}  // namespace eng
