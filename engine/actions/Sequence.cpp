#include "engine/actions/Sequence.h"

#include <algorithm>
#include <cmath>

namespace eng {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createFrom(actions.begin(), actions.size());
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createFrom(actions.data(), actions.size());
}

// Games make sequences all the time (an enemy's idle loop each time one
// appears): one allocation for each list.
Sequence* Sequence::createFrom(FiniteTimeAction* const* actions, size_t count) {
    auto* sequence = new Sequence();
    sequence->actions_.reserve(count);
    sequence->starts_.reserve(count);
    float total = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        FiniteTimeAction* action = actions[i];
        if (action == nullptr) continue;
        sequence->actions_.emplace_back(action);
        sequence->starts_.push_back(total);
        total += action->getDuration();
    }
    sequence->initWithDuration(total);
    sequence->autorelease();
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// Starts the part if no earlier frame did, so one that fits wholly within a frame still gets its
// start. When cancelled it returns without advancing, and the loop in update() ends on the flag.
void Sequence::runPartToEnd(size_t index) {
    FiniteTimeAction* part = actions_[index].get();
    if (!currentStarted_) part->startWithTarget(target_);
    if (cancelled_) return;
    part->update(1.0f);
    if (cancelled_) return;
    part->stop();
    currentStarted_ = false;
    ++current_;
}

// A part ends when the time passes its end; the last one only at t = 1, so
// easings that overshoot still reach it.
inline bool Sequence::partEndsAt(size_t index, float t) const {
    const float now = t * duration_;
    const float length = actions_[index]->getDuration();
    if (index + 1 == actions_.size()) return t >= 1.0f || length <= 0.0f;
    return now + kActionTimeEpsilon >= starts_[index] + length;
}

inline float Sequence::partProgressAt(float t) const {
    const float now = t * duration_;
    float local = (now - starts_[current_]) / actions_[current_]->getDuration();
    if (current_ > 0) local = std::max(0.0f, local);
    return local;
}

void Sequence::update(float t) {
    const float now = t * duration_;
    const size_t count = actions_.size();
    while (current_ < count && !cancelled_) {
        FiniteTimeAction* part = actions_[current_].get();
        const float start = starts_[current_];
        if (partEndsAt(current_, t)) {
            runPartToEnd(current_);
            continue;
        }
        if (now + kActionTimeEpsilon < start && current_ > 0) return;  // not reached yet
        if (!currentStarted_) {
            part->startWithTarget(target_);
            currentStarted_ = true;
            if (cancelled_) return;
        }
        part->update(partProgressAt(t));
        return;
    }
}

bool Sequence::quietBoundary(float now, double& boundary) const {
    if (current_ >= actions_.size() || !currentStarted_) return false;
    const FiniteTimeAction* part = actions_[current_].get();
    const float start = starts_[current_];
    const float length = part->getDuration();
    if (length <= 0.0f) return false;
    if (!part->hasQuietProgress()) {
        boundary = double(start) + length;  // a part that shows something all along
        return false;
    }
    const double change = part->nextChangeProgress(partProgressAt(now));
    const bool last = current_ + 1 == actions_.size();
    boundary = std::min(start + change * length, last ? double(duration_) : double(start + length));
    return true;
}

// Stepped to a time at which the running part goes on, update() only hands
// it its progress: quiet if that shows nothing on the way. The part's end
// and its progress grow with the time.
bool Sequence::isQuietAt(float now, double elapsed) const {
    const float t = progressAt(elapsed);
    if (t >= 1.0f || partEndsAt(current_, t)) return false;
    return actions_[current_]->showsNothingBetween(partProgressAt(now), partProgressAt(t));
}

// In a pause, quietBoundary() and isQuietAt() read the present time nowhere
// but in the test that the span is still ahead.
bool Sequence::findQuietSpan(QuietSpan& span) {
    if (current_ >= actions_.size() || !currentStarted_ || !actions_[current_]->isPause()) {
        return ActionInterval::findQuietSpan(span);
    }
    const double until = proven_.find(current_, duration_);
    if (!std::isnan(until)) return quietSpanTo(until, span);
    if (!ActionInterval::findQuietSpan(span)) return false;
    proven_.note(current_, duration_, span.until);
    return true;
}

void Sequence::stop() {
    // Finished parts were already stopped when they ended.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::cancel() {
    ActionInterval::cancel();
    for (auto& action : actions_) action->cancel();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (const auto& action : actions_) copies.push_back(action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(actions_.size());
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it)
        reversed.push_back((*it)->reverse());
    return create(reversed);
}

}  // namespace eng
