/*
 * Cubic ease-out that rises above 1 and comes back, the mirror image of EaseBackIn's curve.
 */
#include "engine/actions/EaseBackOut.h"

#include <cmath>

#include "engine/actions/EaseBackIn.h"

namespace eng {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return eng::initAndAutorelease(new EaseBackOut(), &EaseBackOut::initWithAction, action);
}

float EaseBackOut::ease(float t) const {
    constexpr float kOvershoot = 1.70158f;
    float u = t - 1.0f;
    // At t = 0.5, u is -0.5 and the result 0.25 * 0.35079 + 1, about 1.088.
    return u * u * ((kOvershoot + 1.0f) * u + kOvershoot) + 1.0f;
}

EaseBackOut* EaseBackOut::clone() const {
    return create(inner_ ? inner_->clone() : nullptr);
}

ActionEase* EaseBackOut::reverse() const {
    return EaseBackIn::create(inner_ ? inner_->reverse() : nullptr);
}

}  // namespace eng
