#pragma once
// LayerColor: a layer filled with one colour (backdrops, dimmers, flashes).
//
// By default it covers the whole design area; its colour and opacity are the
// node's own (setColor / setOpacity), so fades and tints act on the fill.
//
//   auto* dim = eng::LayerColor::create(eng::Color4B(0, 0, 0, 153));

#include "engine/scene/Layer.h"

namespace eng {

class LayerColor : public Layer {
public:
    static LayerColor* create();
    // The whole design area.
    static LayerColor* create(Color4B colour);
    static LayerColor* create(Color4B colour, float width, float height);

    void draw(Renderer& renderer, const Transform& worldTransform) override;
    const char* getTypeName() const override { return "LayerColor"; }

protected:
    LayerColor() = default;
    bool initWithColor(Color4B colour, float width, float height);
};

}  // namespace eng
