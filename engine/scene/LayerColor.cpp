/*
 * Makes a layer whose fill is kept as the node's own colour and opacity. The shorter create()
 * overloads forward to the longest, and draw() fills the content rectangle with the displayed
 * values that visit() has set.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"

namespace eng {

namespace {}

LayerColor* LayerColor::create() {
    return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(Color4B colour) {
    return create(colour, kDesignSize.width, kDesignSize.height);
}

LayerColor* LayerColor::create(Color4B colour, float width, float height) {
    return eng::initAndAutorelease(new LayerColor(), &LayerColor::initWithColor, colour, width,
                                   height);
}

bool LayerColor::initWithColor(Color4B colour, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(colour.r, colour.g, colour.b));
    setOpacity(colour.a);
    // Has to follow Layer::init(), which sets the size to the window's.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const Transform& worldTransform) {
    const Size& size = getContentSize();
    renderer.fillRect(Rect(0.0f, 0.0f, size.width, size.height), worldTransform,
                      Color4B(displayedColor_, displayedOpacity_));
}

}  // namespace eng
