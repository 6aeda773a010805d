/*
 * Forwards start, progress, stop and cancel to a wrapped interval action, passing progress through
 * ease() on the way.
 */
#include "engine/actions/ActionEase.h"

namespace eng {

bool ActionEase::initWithAction(ActionInterval* action) {
    inner_ = action;
    return initWithDuration(action != nullptr ? action->getDuration() : 0.0f);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    if (!inner_) return;
    // The end points bypass ease(), because a curve may miss them: 2^(10 (t - 1)) gives about
    // 0.001 at t = 0.
    if (t <= 0.0f) {
        inner_->update(0.0f);
    } else if (t >= 1.0f) {
        inner_->update(1.0f);
    } else {
        inner_->update(ease(t));
    }
}

void ActionEase::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::cancel() {
    ActionInterval::cancel();
    if (inner_) inner_->cancel();
}

}  // namespace eng
