/*
 * A step marks the action done before its update runs; starting it again clears that.
 */
#include "engine/actions/ActionInstant.h"

namespace eng {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    done_ = true;
    update(1.0f);
}

}  // namespace eng
