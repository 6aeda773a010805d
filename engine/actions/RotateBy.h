#pragma once
// RotateBy: turns its node by an angle in degrees (clockwise) over a duration.

#include "engine/actions/PropertyAction.h"

namespace eng {

class RotateBy : public PropertyAction<RotationProperty> {
public:
    static RotateBy* create(float duration, float deltaDegrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    void aim() override { aimBy(delta_); }

    float delta_ = 0.0f;
};

}  // namespace eng
