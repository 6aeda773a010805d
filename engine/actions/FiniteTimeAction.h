#pragma once
// FiniteTimeAction: an action with a known duration in seconds (0 for the
// instant ones). The building block of sequences, spawns and repeats.

#include "engine/actions/Action.h"

namespace eng {

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    // Whether update() shows nothing at any progress (a pause).
    virtual bool updatesNothing() const { return false; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    FiniteTimeAction() = default;

    float duration_ = 0.0f;
};

}  // namespace eng
