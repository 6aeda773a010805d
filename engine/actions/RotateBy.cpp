/*
 * Makes turns by a stored angle. The angle is not wrapped, so 720 gives two full turns, and the
 * reverse carries -720.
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

RotateBy* RotateBy::clone() const {
    return create(duration_, delta_);
}
RotateBy* RotateBy::reverse() const {
    return create(duration_, -delta_);
}

}  // namespace eng
