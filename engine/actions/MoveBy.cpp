/*
 * Makes moves by a stored offset. The start position is read only when the move starts, so a clone
 * or a reverse can run from wherever its node then stands.
 */
#include "engine/actions/MoveBy.h"

namespace eng {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return eng::initAndAutorelease(new MoveBy(), &MoveBy::initWithDelta, duration, delta);
}

bool MoveBy::initWithDelta(float duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}
MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

}  // namespace eng
