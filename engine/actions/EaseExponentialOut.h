#pragma once
// EaseExponentialOut: starts fast and slows down exponentially (1 - 2^(-10 t)).

#include "engine/actions/ActionEase.h"

namespace eng {

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);

    float ease(float t) const override;
    EaseExponentialOut* clone() const override;
    ActionEase* reverse() const override;  // EaseExponentialIn of the reversed action
};

}  // namespace eng
