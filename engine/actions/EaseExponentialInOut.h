#pragma once
// EaseExponentialInOut: exponential ease-in for the first half, ease-out for the second.

#include "engine/actions/ActionEase.h"

namespace eng {

class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* action);

    float ease(float t) const override;
    EaseExponentialInOut* clone() const override;
    ActionEase* reverse() const override;  // EaseExponentialInOut of the reversed action
};

}  // namespace eng
