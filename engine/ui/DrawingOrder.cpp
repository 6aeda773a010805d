/*
 * Recurses through the tree with a world-space clip that starts practically unbounded at the root
 * and is intersected at each clipping node. Each level hands its narrowed copy down only, so no
 * clip has to be restored on the way back. The two callbacks run inside the recursion, while the
 * child lists are being indexed, so they must not add or remove nodes.
 */
#include "engine/ui/DrawingOrder.h"

#include <algorithm>
#include <vector>

#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"

namespace eng {

namespace {

constexpr float kEverywhere = 1.0e9f;

// The clip a node sets for its children, within the one it is drawn in.
Rect clipFor(const Node& node, const Rect& clip) {
    // The clip rectangle is mapped to world space through the parent's transform; a root uses the
    // identity.
    const Transform parent =
        node.getParent() != nullptr ? node.getParent()->getNodeToWorldTransform() : Transform{};
    if (const auto* rect = dynamic_cast<const ClippingRectangleNode*>(&node)) {
        if (!rect->isClippingEnabled()) return clip;
        return overlapOf(
            clip, ClippingRectangleNode::worldClipRect(*rect, rect->getClippingRegion(), parent));
    }
    if (const auto* scroller = dynamic_cast<const ScrollView*>(&node)) {
        if (!scroller->isClippingEnabled()) return clip;
        const Size view = scroller->getViewSize();
        return overlapOf(clip, ClippingRectangleNode::worldClipRect(
                                   *scroller, Rect(0, 0, view.width, view.height), parent));
    }
    return clip;
}

void walk(Node& node, const Rect& clip, const std::function<void(Node&, const Rect&)>& drawn,
          const std::function<void(Node&)>& after) {
    if (!node.isVisible()) return;
    const Rect inner = clipFor(node, clip);
    const std::vector<Node*>& children = node.getChildren();
    size_t i = 0;
    // Stops at the first child whose z is not negative, so the split is right only for a list
    // sorted by z.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        walk(*children[i], inner, drawn, after);
    }
    // The node gets the outer clip: its own clipping limits its children, not itself.
    drawn(node, clip);
    for (; i < children.size(); ++i) walk(*children[i], inner, drawn, after);
    if (after) after(node);
}

}  // namespace

void walkInDrawingOrder(Node* root, const std::function<void(Node&, const Rect&)>& drawn,
                        const std::function<void(Node&)>& after) {
    if (root == nullptr) return;
    walk(*root, Rect(-kEverywhere, -kEverywhere, 2 * kEverywhere, 2 * kEverywhere), drawn, after);
}

Rect overlapOf(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    // Spans 0..10 and 20..30 give x0 = 20 and x1 = 10; the width of -10 becomes 0.
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace eng
