/*
 * Decides whether a listener may hear input; without a node, registered and enabled suffice.
 */
#include "engine/input/EventListener.h"

#include "engine/scene/Node.h"

namespace eng {

bool EventListener::isLive() const {
    if (!registered_ || !enabled_) return false;
    return node_ == nullptr || node_->isActive();
}

}  // namespace eng
