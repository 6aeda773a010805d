/*
 * Makes tints to a stored colour, and converts between byte colours and the float channels in
 * which the steps are computed.
 */
#include "engine/actions/TintTo.h"

#include "engine/scene/Node.h"

namespace eng {

ColorProperty::Value ColorProperty::of(Color3B colour) {
    return {static_cast<float>(colour.r), static_cast<float>(colour.g),
            static_cast<float>(colour.b)};
}

void ColorProperty::write(Node& node, const Value& value) {
    // Rounding happens only here, so start and change keep their fractions from step to step. A
    // channel at 127.6 is written as 128, and one carried past the range, say to 260, as 255.
    node.setColor({nearestByte(value.r), nearestByte(value.g), nearestByte(value.b)});
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->colour_ = Color3B{r, g, b};
    action->autorelease();
    return action;
}

TintTo* TintTo::clone() const {
    return create(duration_, colour_.r, colour_.g, colour_.b);
}
TintTo* TintTo::reverse() const {
    return clone();
}

}  // namespace eng
