#pragma once
// FiniteTimeAction: an action with a known duration in seconds (0 for the
// instant ones). The building block of sequences, spawns and repeats.

#include "engine/actions/Action.h"

namespace eng {

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    // For the quiet steps of a sequence running this part: whether update()
    // ever shows nothing, whether update(p) shows nothing for every progress
    // p from `from` to `to` in the present state, and the progress about
    // which that ends, from `from` on (a guess the second proves).
    virtual bool hasQuietProgress() const { return false; }
    virtual bool showsNothingBetween(float from, float to) const { return false; }
    virtual double nextChangeProgress(float from) const { return from; }
    // Whether update() shows nothing at any progress (a pause): then the
    // three above hold whatever the progress.
    virtual bool isPause() const { return false; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    FiniteTimeAction() = default;

    float duration_ = 0.0f;
};

}  // namespace eng
