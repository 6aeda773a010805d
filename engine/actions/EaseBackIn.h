#pragma once
// EaseBackIn: pulls back a little before it moves ahead (overshoot 1.70158).

#include "engine/actions/ActionEase.h"

namespace eng {

class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);

    float ease(float t) const override;
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;  // EaseBackOut of the reversed action
};

}  // namespace eng
