/*
 * Interpolates each axis on its own from the scale read at the start to a fixed end scale. A clone
 * carries over the end values and duration but not the start, which it reads afresh when it is
 * run.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace eng {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration);
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    action->autorelease();
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_ == nullptr) return;
    // The end values are written directly, because the interpolation could miss them by a rounding
    // error.
    if (t == 1.0f) {
        target_->setScaleX(endX_);
        target_->setScaleY(endY_);
        return;
    }
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}
ScaleTo* ScaleTo::reverse() const {
    return clone();
}

}  // namespace eng
