/*
 * Detaches the target from its parent when updated; the reverse is another removal, as no parent
 * is remembered to return it to.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace eng {

RemoveSelf* RemoveSelf::create() {
    auto* action = new RemoveSelf();
    action->autorelease();
    return action;
}

void RemoveSelf::update(float t) {
    if (target_ != nullptr) target_->removeFromParentAndCleanup(true);
}

RemoveSelf* RemoveSelf::clone() const {
    return create();
}
RemoveSelf* RemoveSelf::reverse() const {
    return create();
}

}  // namespace eng
