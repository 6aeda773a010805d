/*
 * Adds parabolic hops to straight-line motion. The start position is read when the action starts,
 * and each update computes the place from that base, so a position set by others meanwhile is
 * overwritten.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return eng::initAndAutorelease(new JumpBy(), &JumpBy::initWithJump, duration, delta, height,
                                   jumps);
}

bool JumpBy::initWithJump(float duration, Vec2 delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    jumps_ = jumps < 1 ? 1 : jumps;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

float JumpBy::hopHeight(float t) const {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    float phase = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    return height_ * 4.0f * phase * (1.0f - phase);
}

void JumpBy::update(float t) {
    if (target_ == nullptr) return;
    Vec2 p = start_ + delta_ * t;
    p.y += hopHeight(t);
    target_->setPosition(p);
}

JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}
JumpBy* JumpBy::reverse() const {
    return create(duration_, -delta_, height_, jumps_);
}

}  // namespace eng
