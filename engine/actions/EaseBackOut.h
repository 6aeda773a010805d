#pragma once
// EaseBackOut: goes a little past the end before it settles (overshoot 1.70158).

#include "engine/actions/ActionEase.h"

namespace eng {

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);

    float ease(float t) const override;
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;  // EaseBackIn of the reversed action
};

}  // namespace eng
