/*
 * Ignores the progress and makes the target invisible on every update; the reverse is a Show, so
 * the pair undo each other.
 */
#include "engine/actions/Hide.h"

#include "engine/actions/Show.h"
#include "engine/scene/Node.h"

namespace eng {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float t) {
    if (target_ != nullptr) target_->setVisible(false);
}

Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}

}  // namespace eng
