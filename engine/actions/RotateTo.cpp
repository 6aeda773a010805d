#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->degrees_ = degrees;
    action->autorelease();
    return action;
}

// The short way round: at most half a turn either way.
void RotateTo::aim() {
    float diff = std::fmod(degrees_ - start_, 360.0f);
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    end_ = degrees_;
    change_ = diff;
}

RotateTo* RotateTo::clone() const {
    return create(duration_, degrees_);
}
RotateTo* RotateTo::reverse() const {
    return clone();
}

}  // namespace eng
