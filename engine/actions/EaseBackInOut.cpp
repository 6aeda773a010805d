/*
 * Joins two cubic halves that meet at 0.5, dipping below 0 early and rising above 1 late.
 */
#include "engine/actions/EaseBackInOut.h"

#include <cmath>

namespace eng {

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    return eng::initAndAutorelease(new EaseBackInOut(), &EaseBackInOut::initWithAction, action);
}

float EaseBackInOut::ease(float t) const {
    constexpr float kOvershoot = 1.70158f * 1.525f;
    float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * u * u * ((kOvershoot + 1.0f) * u - kOvershoot);
    // Shifts the second half to -1..0: t = 0.75 gives u = -0.5 and about 1.1, mirroring -0.1 at t
    // = 0.25.
    u -= 2.0f;
    return 0.5f * (u * u * ((kOvershoot + 1.0f) * u + kOvershoot) + 2.0f);
}

EaseBackInOut* EaseBackInOut::clone() const {
    return create(inner_ ? inner_->clone() : nullptr);
}

ActionEase* EaseBackInOut::reverse() const {
    return EaseBackInOut::create(inner_ ? inner_->reverse() : nullptr);
}

}  // namespace eng
