/*
 * Drives an inner interval action round after round: step() hands it the frame's time, and once it
 * is done stops it, starts it again on the same target and passes on the time left over.
 */
#include "engine/actions/RepeatForever.h"

#include <algorithm>

namespace eng {

namespace {
// A round of an action shorter than this restarts at most once per frame.
constexpr float kMinimumRound = 1e-4f;
}  // namespace

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever();
    repeat->inner_ = action;
    repeat->initWithDuration(0.0f);
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!inner_) return;
    inner_->step(dt);
    const float length = inner_->getDuration();
    // Several short rounds may end within one frame.
    while (!cancelled_ && inner_->isDone()) {
        // Taken before stop() and the restart, since it needs the elapsed time of the round that
        // just ended. With rounds of 0.5 s and 0.6 s elapsed, 0.1 s goes into the next.
        float overshoot = std::max(0.0f, inner_->getElapsed() - length);
        inner_->stop();
        inner_->startWithTarget(target_);
        // A round of no length would use up none of the overshoot and be done again at once, so
        // the loop might not end; leaving here drops the overshoot.
        if (length < kMinimumRound) break;
        inner_->step(overshoot);
    }
}

bool RepeatForever::findQuietSpan(QuietSpan& span) {
    return inner_ && !cancelled_ && inner_->findQuietSpan(span);
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::cancel() {
    ActionInterval::cancel();
    if (inner_) inner_->cancel();
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_ ? inner_->clone() : nullptr);
}
RepeatForever* RepeatForever::reverse() const {
    return create(inner_ ? inner_->reverse() : nullptr);
}

}  // namespace eng
