#pragma once
// ActionInterval: an action spread over its duration. step() accumulates the
// frame time and calls update(t) with t = elapsed / duration, clamped to 1;
// the frame that reaches the duration calls update(1.0) exactly and ends the
// action. A duration of 0 ends on its first step with update(1.0).
//
// Custom interval actions derive from this class, call initWithDuration()
// from their create(), and override startWithTarget(), update(), stop(),
// clone() and reverse() as they need.

#include <algorithm>

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// Time within this margin of a boundary counts as reaching it (frame times
// are sums of floats).
constexpr float kActionTimeEpsilon = 1e-5f;

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    bool findQuietSpan(QuietSpan& span) override;

    float getElapsed() const { return static_cast<float>(elapsed_); }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    ActionInterval() = default;

    // The progress step() hands to update() at this elapsed time.
    float progressAt(double elapsed) const {
        if (duration_ > 0.0f && elapsed + kActionTimeEpsilon < duration_) {
            return std::clamp(static_cast<float>(elapsed / duration_), 0.0f, 1.0f);
        }
        return 1.0f;
    }

    // For findQuietSpan() overrides that proved `until` earlier, in a state
    // whose proof does not depend on the present time: the span to it, if
    // the action runs and has not passed it.
    bool quietSpanTo(double until, QuietSpan& span) {
        if (done_ || cancelled_ || !(until > elapsed_)) return false;
        span = {&elapsed_, until};
        return true;
    }
    // The progress of the present elapsed time.
    float progressNow() const { return progressAt(elapsed_); }

    // For findQuietSpan(), given the progress `now` of the present elapsed
    // time: the elapsed time about which the present quiet stretch ends (a
    // part's or a frame's end), or false if the next step may show
    // something, with `boundary` the elapsed time before which no step is
    // quiet (by default the end: an action that is never quiet); and whether
    // a step that brought the elapsed time to `elapsed` would only count
    // time, in the present state. If that holds at some time, it must hold
    // at every time between the present one and that one.
    virtual bool quietBoundary(float now, double& boundary) const {
        boundary = duration_;
        return false;
    }
    virtual bool isQuietAt(float now, double elapsed) const { return false; }

private:
    double elapsed_ = 0.0;
    bool done_ = false;
};

}  // namespace eng
