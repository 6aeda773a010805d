/*
 * Runs its parts side by side on one node. The factory keeps the parts and takes the longest
 * duration as its own; update() then turns the common progress into each part's own. The flags in
 * finished_ match actions_ index by index and mark the parts that are over, which update() and
 * stop() pass by until the next start clears them.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace eng {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createFrom(actions.begin(), actions.size());
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createFrom(actions.data(), actions.size());
}

Spawn* Spawn::createFrom(FiniteTimeAction* const* actions, size_t count) {
    auto* spawn = new Spawn();
    spawn->actions_.reserve(count);
    float longest = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        FiniteTimeAction* action = actions[i];
        if (action == nullptr) continue;
        spawn->actions_.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    // Sized by the parts kept, not by count, since null entries were skipped.
    spawn->finished_.assign(spawn->actions_.size(), false);
    spawn->initWithDuration(longest);
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    for (auto& action : actions_) {
        action->startWithTarget(target);
        // Starting a part may cancel this action; the parts after it are then not started.
        if (cancelled_) return;
    }
}

void Spawn::update(float t) {
    const float now = t * duration_;
    for (size_t i = 0; i < actions_.size() && !cancelled_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* part = actions_[i].get();
        const float length = part->getDuration();
        // The longest parts follow t itself (easing overshoot included).
        const bool longest = length + kActionTimeEpsilon >= duration_;
        // In a 2 s spawn at t = 0.25, now is 0.5 s, so a 1 s part gets 0.5. A part of length 0
        // beside it gets 1 and ends at the first update.
        const float local = longest ? t : (length > 0.0f ? now / length : 1.0f);
        const bool ended = longest ? t >= 1.0f : local + kActionTimeEpsilon >= 1.0f;
        if (!ended) {
            part->update(local);
            continue;
        }
        // Marked before the last update, so that a stop() reached from inside that update skips
        // this part.
        finished_[i] = true;
        part->update(1.0f);
        if (!cancelled_) part->stop();
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
        finished_[i] = true;
    }
    ActionInterval::stop();
}

void Spawn::cancel() {
    ActionInterval::cancel();
    for (auto& action : actions_) action->cancel();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_) copies.push_back(action->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : actions_) reversed.push_back(action->reverse());
    return create(reversed);
}

}  // namespace eng
