/*
 * Adds a share of a fixed angle to the rotation read at the start. The angle is not wrapped, so
 * 720 makes two full turns, and reversing negates it.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace eng {

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->delta_ = deltaDegrees;
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_ != nullptr) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::clone() const {
    return create(duration_, delta_);
}
RotateBy* RotateBy::reverse() const {
    return create(duration_, -delta_);
}

}  // namespace eng
