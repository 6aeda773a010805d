/*
 * Exponential ease-out that halves the remaining distance with every tenth of progress.
 */
#include "engine/actions/EaseExponentialOut.h"

#include <cmath>

#include "engine/actions/EaseExponentialIn.h"

namespace eng {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return eng::initAndAutorelease(new EaseExponentialOut(), &EaseExponentialOut::initWithAction,
                                   action);
}

float EaseExponentialOut::ease(float t) const {
    // Halfway gives 1 - 2^-5 = 0.96875. At t = 1 it would stop at about 0.999, so
    // ActionEase::update() passes 1 itself.
    return 1.0f - std::pow(2.0f, -10.0f * t);
}

EaseExponentialOut* EaseExponentialOut::clone() const {
    return create(inner_ ? inner_->clone() : nullptr);
}

ActionEase* EaseExponentialOut::reverse() const {
    return EaseExponentialIn::create(inner_ ? inner_->reverse() : nullptr);
}

}  // namespace eng
