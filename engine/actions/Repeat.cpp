/*
 * Maps its own progress onto rounds of one inner action. An update first finishes every round the
 * time has passed, then gives the remainder to the round in progress; stopping and cancelling are
 * passed on to the inner action.
 */
#include "engine/actions/Repeat.h"

#include <cmath>

namespace eng {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = new Repeat();
    repeat->inner_ = action;
    repeat->times_ = times;
    repeat->initWithDuration(action != nullptr ? action->getDuration() * times : 0.0f);
    repeat->autorelease();
    return repeat;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
    if (inner_ && times_ > 0) {
        inner_->startWithTarget(target);
        innerRunning_ = true;
    }
}

void Repeat::update(float t) {
    if (!inner_) return;
    // With 3 rounds, t = 0.7 gives 2.1: two rounds are finished and the third gets 0.1.
    const float rounds = t * static_cast<float>(times_);
    while (completed_ < times_ && !cancelled_) {
        const bool lastRound = completed_ + 1 == times_;
        const bool ended = lastRound
                               ? t >= 1.0f
                               : rounds + kActionTimeEpsilon >= static_cast<float>(completed_ + 1);
        if (!ended) break;
        if (!innerRunning_) inner_->startWithTarget(target_);
        inner_->update(1.0f);
        // The inner update can lead to a cancel of this action, after which no further round may
        // start.
        if (cancelled_) return;
        inner_->stop();
        innerRunning_ = false;
        ++completed_;
        if (completed_ < times_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
    }
    if (completed_ < times_ && !cancelled_) {
        float local = rounds - static_cast<float>(completed_);
        // The epsilon can end a round slightly early and leave a tiny negative rest. The first
        // round keeps negative values, so an easing can undershoot.
        if (completed_ > 0) local = std::fmax(0.0f, local);
        inner_->update(local);
    }
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::cancel() {
    ActionInterval::cancel();
    if (inner_) inner_->cancel();
}

Repeat* Repeat::clone() const {
    return create(inner_ ? inner_->clone() : nullptr, times_);
}
Repeat* Repeat::reverse() const {
    return create(inner_ ? inner_->reverse() : nullptr, times_);
}

}  // namespace eng
