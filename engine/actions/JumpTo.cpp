/*
 * Reuses JumpBy with an offset that is known only at the start, so one action can set out from
 * different places.
 */
#include "engine/actions/JumpTo.h"

#include "engine/scene/Node.h"

namespace eng {

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    auto* action = new JumpTo();
    action->initWithJump(duration, Vec2{}, height, jumps);
    action->end_ = position;
    action->autorelease();
    return action;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // The base call must come first, since it reads start_.
    delta_ = end_ - start_;
}

void JumpTo::update(float t) {
    if (target_ == nullptr) return;
    // Skips the sum start_ + delta_, which may round to a neighbouring value.
    if (t == 1.0f) {
        target_->setPosition(end_);
        return;
    }
    JumpBy::update(t);
}

JumpTo* JumpTo::clone() const {
    return create(duration_, end_, height_, jumps_);
}
JumpTo* JumpTo::reverse() const {
    return clone();
}

}  // namespace eng
