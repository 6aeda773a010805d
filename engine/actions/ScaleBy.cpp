/*
 * Makes scalings by a factor for each axis, applied to the scale the node has when the action
 * starts.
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

ScaleBy* ScaleBy::clone() const {
    return create(duration_, factorX_, factorY_);
}

ScaleBy* ScaleBy::reverse() const {
    // The inverse factor undoes the scaling: 2 becomes 0.5. A factor of 0 has no inverse and stays
    // 0, which avoids the division.
    float rx = factorX_ != 0.0f ? 1.0f / factorX_ : 0.0f;
    float ry = factorY_ != 0.0f ? 1.0f / factorY_ : 0.0f;
    return create(duration_, rx, ry);
}

}  // namespace eng
