/*
 * Sets up scalings to fixed x and y values, with one value serving both axes in the short form.
 * Only the goal is stored, so a copy starts from whatever scale its node has then.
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
    action->scaleX_ = scaleX;
    action->scaleY_ = scaleY;
    action->autorelease();
    return action;
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, scaleX_, scaleY_);
}
ScaleTo* ScaleTo::reverse() const {
    return clone();
}

}  // namespace eng
