#pragma once
// EaseExponentialIn: starts slowly and speeds up exponentially (2^(10 (t - 1))).

#include "engine/actions/ActionEase.h"

namespace eng {

class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);

    float ease(float t) const override;
    EaseExponentialIn* clone() const override;
    ActionEase* reverse() const override;  // EaseExponentialOut of the reversed action
};

}  // namespace eng
