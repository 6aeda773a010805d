/*
 * Waits by letting its duration run out; played backwards it is an equal wait.
 */
#include "engine/actions/DelayTime.h"

namespace eng {

DelayTime* DelayTime::create(float duration) {
    return eng::initAndAutorelease(new DelayTime(), &DelayTime::initWithDuration, duration);
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}
DelayTime* DelayTime::reverse() const {
    return create(duration_);
}

}  // namespace eng
