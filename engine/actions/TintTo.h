#pragma once
// TintTo: changes its node's colour to (r, g, b) over a duration; it ends at
// exactly that colour.

#include <cstdint>

#include "engine/actions/PropertyAction.h"
#include "engine/base/Types.h"

namespace eng {

// The node's colour, carried channel by channel as floats and rounded to
// 0..255 when written.
struct ColorProperty {
    struct Value {
        float r = 0.0f, g = 0.0f, b = 0.0f;
        Value operator+(const Value& o) const { return {r + o.r, g + o.g, b + o.b}; }
        Value operator-(const Value& o) const { return {r - o.r, g - o.g, b - o.b}; }
        Value operator*(float s) const { return {r * s, g * s, b * s}; }
    };
    static Value of(Color3B colour);
    static Value read(Node& node) { return of(node.getColor()); }
    static void write(Node& node, const Value& value);
};

class TintTo : public PropertyAction<ColorProperty> {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);

    TintTo* clone() const override;
    // A tint to a colour has no reverse: this gives a copy.
    TintTo* reverse() const override;

private:
    void aim() override { aimTo(ColorProperty::of(colour_)); }

    Color3B colour_;
};

}  // namespace eng
