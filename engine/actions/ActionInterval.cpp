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
    const float t = progressAt(elapsed_);
    done_ = t >= 1.0f;
    update(t);
}

// The quiet stretch ends a little before its boundary (the step's epsilon);
// a time just short of it is proved quiet by the step's own arithmetic, and
// with it every time before (isQuietAt's contract).
bool ActionInterval::findQuietSpan(QuietSpan& span) {
    if (done_ || cancelled_) return false;
    double boundary = elapsed_;
    const float now = progressAt(elapsed_);
    if (!quietBoundary(now, boundary)) {
        span.notQuietFor = boundary - elapsed_;
        return false;
    }
    double margin = 2.0 * kActionTimeEpsilon;
    for (int tries = 0; tries < 4; ++tries, margin *= 16.0) {
        const double until = boundary - margin;
        if (until <= elapsed_) return false;
        if (isQuietAt(now, until)) {
            span = {&elapsed_, until};
            return true;
        }
    }
    return false;
}

}  // namespace eng
