#pragma once
// ScaleBy: multiplies its node's scale by a factor (or x and y factors) over
// a duration.

#include "engine/actions/PropertyAction.h"

namespace eng {

class ScaleBy : public PropertyAction<ScaleProperty> {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

private:
    void aim() override { aimTo({start_.x * factorX_, start_.y * factorY_}); }

    float factorX_ = 1.0f, factorY_ = 1.0f;
};

}  // namespace eng
