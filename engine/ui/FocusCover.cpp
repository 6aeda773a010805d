#include "engine/ui/FocusCover.h"

#include <algorithm>

#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

namespace eng {

namespace {

constexpr float kEverywhere = 1.0e9f;

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// The clip a node sets for its children, within the one it is drawn in.
Rect clipFor(const Node& node, const Rect& clip) {
    const Transform parent =
        node.getParent() != nullptr ? node.getParent()->getNodeToWorldTransform() : Transform{};
    if (const auto* rect = dynamic_cast<const ClippingRectangleNode*>(&node)) {
        if (!rect->isClippingEnabled()) return clip;
        return intersection(
            clip, ClippingRectangleNode::worldClipRect(*rect, rect->getClippingRegion(), parent));
    }
    if (const auto* scroller = dynamic_cast<const ScrollView*>(&node)) {
        if (!scroller->isClippingEnabled()) return clip;
        const Size view = scroller->getViewSize();
        return intersection(clip, ClippingRectangleNode::worldClipRect(
                                      *scroller, Rect(0, 0, view.width, view.height), parent));
    }
    return clip;
}

bool isPicture(const Node& node) {
    if (node.getDisplayedOpacity() < 255) return false;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        return sprite->getTexture() != nullptr && sprite->getTextureRect().size.width > 0.0f &&
               sprite->getTextureRect().size.height > 0.0f;
    }
    return dynamic_cast<const LayerColor*>(&node) != nullptr;
}

}  // namespace

FocusCover::FocusCover(const std::vector<Node*>& roots) {
    const Rect everywhere(-kEverywhere, -kEverywhere, 2 * kEverywhere, 2 * kEverywhere);
    for (Node* root : roots) {
        if (root != nullptr) walk(root, everywhere);
    }
}

// In the drawing's order: the children below the node, the node, the rest.
void FocusCover::walk(Node* node, const Rect& clip) {
    if (!node->isVisible()) return;
    const Rect inner = clipFor(*node, clip);
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        walk(children[i], inner);
    }
    if (isPicture(*node)) {
        const Rect bounds =
            node->getNodeToWorldTransform().applyToRect(Rect(Vec2(), node->getContentSize()));
        pictures_.push_back({node, drawn_, intersection(bounds, clip)});
    }
    ++drawn_;
    for (; i < children.size(); ++i) walk(children[i], inner);
    if (node->isFocusable()) buttonEnds_[node] = drawn_;
}

bool FocusCover::isOpaqueAt(const Picture& picture, Vec2 point) const {
    if (!picture.bounds.containsPoint(point)) return false;
    const Node& node = *picture.node;
    const Vec2 local = node.getNodeToWorldTransform().inverse().apply(point);
    const Size size = node.getContentSize();
    if (local.x < 0.0f || local.y < 0.0f || local.x >= size.width || local.y >= size.height) {
        return false;
    }
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    return sprite == nullptr ||
           sprite->alphaAt(local) == 255;  // a colour layer fills its rectangle
}

bool FocusCover::hides(const Node& button, const Rect& area) const {
    const auto end = buttonEnds_.find(&button);
    if (end == buttonEnds_.end() || area.size.width <= 0.0f || area.size.height <= 0.0f) {
        return false;
    }
    const auto above = std::lower_bound(
        pictures_.begin(), pictures_.end(), end->second,
        [](const Picture& picture, size_t order) { return picture.order < order; });
    for (int row = 0; row < kSamplesPerSide; ++row) {
        for (int column = 0; column < kSamplesPerSide; ++column) {
            const Vec2 point(area.minX() + area.size.width * (column + 0.5f) / kSamplesPerSide,
                             area.minY() + area.size.height * (row + 0.5f) / kSamplesPerSide);
            const bool covered = std::any_of(above, pictures_.end(), [&](const Picture& picture) {
                return isOpaqueAt(picture, point);
            });
            if (!covered) return false;
        }
    }
    return true;
}

}  // namespace eng
