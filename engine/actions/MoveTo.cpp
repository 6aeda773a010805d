/*
 * Sets up moves to a stored position. The change is worked out from where the node stands at the
 * start, so a copy needs only the duration and the position.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace eng {

MoveTo* MoveTo::create(float duration, Vec2 position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->position_ = position;
    action->autorelease();
    return action;
}

MoveTo* MoveTo::clone() const {
    return create(duration_, position_);
}
MoveTo* MoveTo::reverse() const {
    return clone();
}

}  // namespace eng
