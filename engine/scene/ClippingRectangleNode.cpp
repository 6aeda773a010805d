#include "engine/scene/ClippingRectangleNode.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace eng {

ClippingRectangleNode* ClippingRectangleNode::create() {
    return create(Rect());
}

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    auto* node = new ClippingRectangleNode();
    node->init();
    node->region_ = clippingRegion;
    node->autorelease();
    return node;
}

Rect ClippingRectangleNode::worldClipRect(const Node& node, const Rect& localRect,
                                          const Transform& parentTransform) {
    const Transform world = parentTransform * node.getNodeToParentTransform();
    const Vec2 corners[4] = {world.apply({localRect.minX(), localRect.minY()}),
                             world.apply({localRect.maxX(), localRect.minY()}),
                             world.apply({localRect.maxX(), localRect.maxY()}),
                             world.apply({localRect.minX(), localRect.maxY()})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ClippingRectangleNode::visit(Renderer& renderer, const VisitState& state) {
    if (!isVisible()) return;
    if (!enabled_) {
        Node::visit(renderer, state);
        return;
    }
    renderer.pushClipRect(worldClipRect(*this, region_, state.parentTransform));
    Node::visit(renderer, state);
    renderer.popClipRect();
}

}  // namespace eng
