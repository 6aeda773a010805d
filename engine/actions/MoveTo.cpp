/*
 * Interpolates from the position read at the start to a fixed end point, so a restart or clone
 * heads there from wherever the node then is.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace eng {

MoveTo* MoveTo::create(float duration, Vec2 position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->end_ = position;
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_ == nullptr) return;
    // The interpolated sum could miss end_ by a rounding error.
    target_->setPosition(t == 1.0f ? end_ : start_ + (end_ - start_) * t);
}

MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}
MoveTo* MoveTo::reverse() const {
    return clone();
}

}  // namespace eng
