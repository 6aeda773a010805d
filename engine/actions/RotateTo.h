#pragma once
// RotateTo: turns its node to an angle in degrees the short way round (at
// most half a turn) over a duration; it ends at exactly that angle.

#include "engine/actions/PropertyAction.h"

namespace eng {

class RotateTo : public PropertyAction<RotationProperty> {
public:
    static RotateTo* create(float duration, float degrees);

    RotateTo* clone() const override;
    // A turn to an angle has no reverse: this gives a copy.
    RotateTo* reverse() const override;

private:
    void aim() override;

    float degrees_ = 0.0f;
};

}  // namespace eng
