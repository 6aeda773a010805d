/*
 * Picks the direction and size of the turn at the start, as they depend on the node's rotation
 * then.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->end_ = degrees;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // One correction is enough, as fmod stays within a full turn: from 350 to 10 gives -340, then
    // 20.
    diff_ = std::fmod(end_ - start_, 360.0f);
    if (diff_ > 180.0f) diff_ -= 360.0f;
    if (diff_ < -180.0f) diff_ += 360.0f;
}

void RotateTo::update(float t) {
    if (target_ == nullptr) return;
    // start_ + diff_ may differ from end_ by whole turns.
    target_->setRotation(t == 1.0f ? end_ : start_ + diff_ * t);
}

RotateTo* RotateTo::clone() const {
    return create(duration_, end_);
}
RotateTo* RotateTo::reverse() const {
    return clone();
}

}  // namespace eng
