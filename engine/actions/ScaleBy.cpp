/*
 * Moves each axis linearly from the scale read at the start to that scale times its factor, so
 * runs compound: a factor of 2 run twice from 1 gives 4.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/scene/Node.h"

namespace eng {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->initWithDuration(duration);
    action->factorX_ = factorX;
    action->factorY_ = factorY;
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (target_ == nullptr) return;
    float endX = startX_ * factorX_;
    float endY = startY_ * factorY_;
    target_->setScaleX(t == 1.0f ? endX : startX_ + (endX - startX_) * t);
    target_->setScaleY(t == 1.0f ? endY : startY_ + (endY - startY_) * t);
}

ScaleBy* ScaleBy::clone() const {
    return create(duration_, factorX_, factorY_);
}

// Uses reciprocals, so a factor of 4 is undone by 0.25. A zero factor has none, and its reverse
// scales to zero as well.
ScaleBy* ScaleBy::reverse() const {
    float rx = factorX_ != 0.0f ? 1.0f / factorX_ : 0.0f;
    float ry = factorY_ != 0.0f ? 1.0f / factorY_ : 0.0f;
    return create(duration_, rx, ry);
}

}  // namespace eng
