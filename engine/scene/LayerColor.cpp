#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"

namespace eng {

namespace {
constexpr Size kDesignArea{1242.0f, 2208.0f};
}

LayerColor* LayerColor::create() {
    return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(Color4B colour) {
    return create(colour, kDesignArea.width, kDesignArea.height);
}

LayerColor* LayerColor::create(Color4B colour, float width, float height) {
    auto* layer = new LayerColor();
    layer->initWithColor(colour, width, height);
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(Color4B colour, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(colour.r, colour.g, colour.b));
    setOpacity(colour.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const Transform& worldTransform) {
    const Size& size = getContentSize();
    renderer.fillRect(Rect(0.0f, 0.0f, size.width, size.height), worldTransform,
                      Color4B(displayedColor_, displayedOpacity_));
}

}  // namespace eng
