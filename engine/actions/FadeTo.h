#pragma once
// FadeTo: changes its node's opacity (0..255) to a value over a duration;
// it ends at exactly that value. FadeIn and FadeOut are FadeTo 255 and 0.

#include <cstdint>

#include "engine/actions/PropertyAction.h"

namespace eng {

// The node's opacity, carried as a float and rounded to 0..255 when written.
struct OpacityProperty {
    using Value = float;
    static float read(Node& node) { return static_cast<float>(node.getOpacity()); }
    static void write(Node& node, float value);
};

class FadeTo : public PropertyAction<OpacityProperty> {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    // A fade to a value has no reverse: this gives a copy.
    FadeTo* reverse() const override;

protected:
    bool initWithOpacity(float duration, uint8_t opacity);
    void aim() override { aimTo(static_cast<float>(opacity_)); }

    uint8_t opacity_ = 255;
};

}  // namespace eng
