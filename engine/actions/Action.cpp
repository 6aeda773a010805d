/*
 * Sets target_ at start and clears it at stop, keeping originalTarget_.
 */
#include "engine/actions/Action.h"

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    cancelled_ = false;
}

void Action::stop() {
    target_ = nullptr;
}

}  // namespace eng
