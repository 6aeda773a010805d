/*
 * Turns accumulated frame time into the progress that drives update().
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace eng {

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    float t = 1.0f;
    // With a duration of 1, an elapsed 0.999995 lies within the margin, so t keeps its preset 1
    // and the action ends.
    if (duration_ > 0.0f && elapsed_ + kActionTimeEpsilon < duration_) {
        t = std::clamp(static_cast<float>(elapsed_ / duration_), 0.0f, 1.0f);
    }
    done_ = t >= 1.0f;
    update(t);
}

}  // namespace eng
