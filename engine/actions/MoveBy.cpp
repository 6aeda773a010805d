/*
 * Moves relative to the position read at the start. Each frame is computed from that base and not
 * from the previous frame, so rounding errors do not build up, and outside position changes are
 * overwritten.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace eng {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return eng::initAndAutorelease(new MoveBy(), &MoveBy::initWithDelta, duration, delta);
}

bool MoveBy::initWithDelta(float duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_ != nullptr) target_->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}
MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

}  // namespace eng
