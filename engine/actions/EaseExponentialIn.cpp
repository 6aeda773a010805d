/*
 * Exponential ease-in that doubles its value with every tenth of progress.
 */
#include "engine/actions/EaseExponentialIn.h"

#include <cmath>

#include "engine/actions/EaseExponentialOut.h"

namespace eng {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    return eng::initAndAutorelease(new EaseExponentialIn(), &EaseExponentialIn::initWithAction,
                                   action);
}

float EaseExponentialIn::ease(float t) const {
    // Halfway gives 2^-5 = 0.03125. At t = 0 it would give 2^-10, not 0, which
    // ActionEase::update() avoids by bypassing it.
    return std::pow(2.0f, 10.0f * (t - 1.0f));
}

EaseExponentialIn* EaseExponentialIn::clone() const {
    return create(inner_ ? inner_->clone() : nullptr);
}

ActionEase* EaseExponentialIn::reverse() const {
    return EaseExponentialOut::create(inner_ ? inner_->reverse() : nullptr);
}

}  // namespace eng
