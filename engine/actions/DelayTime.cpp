#include "engine/actions/DelayTime.h"

namespace eng {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}
DelayTime* DelayTime::reverse() const {
    return create(duration_);
}

}  // namespace eng
