#pragma once
// ScaleTo: scales its node to a factor (or x and y factors) over a duration;
// it ends at exactly that scale.

#include "engine/actions/PropertyAction.h"

namespace eng {

class ScaleTo : public PropertyAction<ScaleProperty> {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    // A scale to a size has no reverse: this gives a copy.
    ScaleTo* reverse() const override;

private:
    void aim() override { aimTo({scaleX_, scaleY_}); }

    float scaleX_ = 1.0f, scaleY_ = 1.0f;
};

}  // namespace eng
