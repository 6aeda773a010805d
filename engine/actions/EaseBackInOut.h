#pragma once
// EaseBackInOut: back easing at both ends (overshoot 1.70158 x 1.525).

#include "engine/actions/ActionEase.h"

namespace eng {

class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action);

    float ease(float t) const override;
    EaseBackInOut* clone() const override;
    ActionEase* reverse() const override;  // EaseBackInOut of the reversed action
};

}  // namespace eng
