/*
 * Runs an exponential ease-in and its mirror image, each squeezed into half the time and half the
 * range.
 */
#include "engine/actions/EaseExponentialInOut.h"

#include <cmath>

namespace eng {

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    return eng::initAndAutorelease(new EaseExponentialInOut(),
                                   &EaseExponentialInOut::initWithAction, action);
}

float EaseExponentialInOut::ease(float t) const {
    if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
    // t = 0.75 gives 0.5 * (2 - 2^-5) = 0.984375, against 0.015625 at t = 0.25; both formulas give
    // 0.5 in the middle.
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
}

EaseExponentialInOut* EaseExponentialInOut::clone() const {
    return create(inner_ ? inner_->clone() : nullptr);
}

ActionEase* EaseExponentialInOut::reverse() const {
    return EaseExponentialInOut::create(inner_ ? inner_->reverse() : nullptr);
}

}  // namespace eng
