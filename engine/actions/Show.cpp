/*
 * Ignores the progress and makes the target visible; reverse() returns the base type, so this
 * header need not include Hide's.
 */
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/scene/Node.h"

namespace eng {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float t) {
    if (target_ != nullptr) target_->setVisible(true);
}

Show* Show::clone() const {
    return create();
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}

}  // namespace eng
