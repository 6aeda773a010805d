/*
 * Cubic ease-in that dips below 0 first, so the wrapped action starts by moving backwards.
 */
#include "engine/actions/EaseBackIn.h"

#include <cmath>

#include "engine/actions/EaseBackOut.h"

namespace eng {

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return eng::initAndAutorelease(new EaseBackIn(), &EaseBackIn::initWithAction, action);
}

float EaseBackIn::ease(float t) const {
    constexpr float kOvershoot = 1.70158f;
    // At t = 0.5 this is 0.25 * (1.35079 - 1.70158), about -0.088.
    return t * t * ((kOvershoot + 1.0f) * t - kOvershoot);
}

EaseBackIn* EaseBackIn::clone() const {
    return create(inner_ ? inner_->clone() : nullptr);
}

ActionEase* EaseBackIn::reverse() const {
    return EaseBackOut::create(inner_ ? inner_->reverse() : nullptr);
}

}  // namespace eng
