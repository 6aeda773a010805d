/*
 * Records shapes as filled rectangles with byte colours and replays them in insertion order on
 * each draw. Outlines are stored as four thin rectangles, so drawing and bounds handle a single
 * kind of shape.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace eng {

namespace {

uint8_t toByte(float channel) {
    // Clamping first keeps the result within a byte: 1.7 gives 255, and 0.5 gives 127.5, rounded
    // to 128.
    return uint8_t(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

Rect rectBetween(Vec2 a, Vec2 b) {
    // The corners may come in either order: (10, 20) and (4, 5) give origin (4, 5) and size 6 by
    // 15.
    const float x = std::min(a.x, b.x);
    const float y = std::min(a.y, b.y);
    return Rect(x, y, std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

}  // namespace

DrawNode* DrawNode::create() {
    return eng::initAndAutorelease(new DrawNode(), &DrawNode::init);
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, Color4F colour) {
    rects_.push_back(
        {rectBetween(origin, destination),
         Color4B(toByte(colour.r), toByte(colour.g), toByte(colour.b), toByte(colour.a))});
}

void DrawNode::drawRect(Vec2 origin, Vec2 destination, Color4F colour) {
    const Rect r = rectBetween(origin, destination);
    // The strips lie inside the rectangle: for (0, 0) to (10, 6) they cover y 0 to 1, y 5 to 6, x
    // 0 to 1 and x 9 to 10. Each counts as a shape of its own.
    drawSolidRect({r.minX(), r.minY()}, {r.maxX(), r.minY() + 1.0f}, colour);
    drawSolidRect({r.minX(), r.maxY() - 1.0f}, {r.maxX(), r.maxY()}, colour);
    drawSolidRect({r.minX(), r.minY()}, {r.minX() + 1.0f, r.maxY()}, colour);
    drawSolidRect({r.maxX() - 1.0f, r.minY()}, {r.maxX(), r.maxY()}, colour);
}

Rect DrawNode::getShapesBounds() const {
    if (rects_.empty()) return {};
    // Starting from the first rectangle, not from zero, keeps the origin out of the bounds unless
    // a shape reaches it.
    float x0 = rects_[0].rect.minX(), y0 = rects_[0].rect.minY();
    float x1 = rects_[0].rect.maxX(), y1 = rects_[0].rect.maxY();
    for (const SolidRect& s : rects_) {
        x0 = std::min(x0, s.rect.minX());
        y0 = std::min(y0, s.rect.minY());
        x1 = std::max(x1, s.rect.maxX());
        y1 = std::max(y1, s.rect.maxY());
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void DrawNode::draw(Renderer& renderer, const Transform& worldTransform) {
    for (const SolidRect& s : rects_) {
        // Works on a copy, so the node's tint does not build up from frame to frame. A channel of
        // 200 under a tint of 128 becomes 100.
        Color4B colour = s.colour;
        colour.r = uint8_t(colour.r * displayedColor_.r / 255);
        colour.g = uint8_t(colour.g * displayedColor_.g / 255);
        colour.b = uint8_t(colour.b * displayedColor_.b / 255);
        colour.a = uint8_t(colour.a * displayedOpacity_ / 255);
        renderer.fillRect(s.rect, worldTransform, colour);
    }
}

}  // namespace eng
