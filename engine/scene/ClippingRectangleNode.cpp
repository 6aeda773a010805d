/*
 * Clips a node's subtree by pushing a world-space rectangle to the renderer, running the ordinary
 * Node::visit and popping the rectangle again.
 */
#include "engine/scene/ClippingRectangleNode.h"

#include "engine/render/Renderer.h"

namespace eng {

ClippingRectangleNode* ClippingRectangleNode::create() {
    // Clipping starts enabled, so this default rectangle applies until setClippingRegion replaces
    // it.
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
    return (parentTransform * node.getNodeToParentTransform()).applyToRect(localRect);
}

void ClippingRectangleNode::visit(Renderer& renderer, const VisitState& state) {
    if (!isVisible()) return;
    if (!enabled_) {
        Node::visit(renderer, state);
        return;
    }
    // worldClipRect adds this node's own transform, so it gets the parent's. The pop must follow,
    // or the clip would also cut nodes visited later.
    renderer.pushClipRect(worldClipRect(*this, region_, state.parentTransform));
    Node::visit(renderer, state);
    renderer.popClipRect();
}

}  // namespace eng
