/*
 * The constructor walks the roots with one running counter, numbering visible nodes in drawing
 * order and storing the pictures and the number at which each focusable node's subtree ends. A
 * query then tests only pictures numbered from that end onwards. The stored node pointers are raw
 * and transforms are read again at query time, so the object must be used while the tree is alive
 * and unchanged.
 */
#include "engine/ui/FocusCover.h"

#include <algorithm>

#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/DrawingOrder.h"

namespace eng {

namespace {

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
    for (Node* root : roots) {
        walkInDrawingOrder(
            root,
            [this](Node& node, const Rect& clip) {
                if (isPicture(node)) {
                    const Rect bounds = node.getNodeToWorldTransform().applyToRect(
                        Rect(Vec2(), node.getContentSize()));
                    // Pushed with a growing counter, so the list is already sorted for the binary
                    // search in hides().
                    pictures_.push_back({&node, drawn_, overlapOf(bounds, clip)});
                }
                ++drawn_;
            },
            [this](Node& node) {
                // A button numbered 4 with children 5 and 6 ends at 7, so its own pictures never
                // count as covering it.
                if (node.isFocusable()) buttonEnds_[&node] = drawn_;
            });
    }
}

bool FocusCover::isOpaqueAt(const Picture& picture, Vec2 point) const {
    if (!picture.bounds.containsPoint(point)) return false;
    const Node& node = *picture.node;
    const Vec2 local = node.getNodeToWorldTransform().inverse().apply(point);
    const Size size = node.getContentSize();
    // The bounds of a rotated picture also take in corners outside it; this test in its own space
    // rejects them.
    if (local.x < 0.0f || local.y < 0.0f || local.x >= size.width || local.y >= size.height) {
        return false;
    }
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    return sprite == nullptr ||
           sprite->alphaAt(local) == 255;  // a colour layer fills its rectangle
}

bool FocusCover::hides(const Node& button, const Rect& area) const {
    const auto end = buttonEnds_.find(&button);
    // A button under an invisible node was never walked, so it has no entry and is reported as not
    // hidden.
    if (end == buttonEnds_.end() || area.size.width <= 0.0f || area.size.height <= 0.0f) {
        return false;
    }
    const auto above = std::lower_bound(
        pictures_.begin(), pictures_.end(), end->second,
        [](const Picture& picture, size_t order) { return picture.order < order; });
    for (int row = 0; row < kSamplesPerSide; ++row) {
        for (int column = 0; column < kSamplesPerSide; ++column) {
            // Samples sit at cell centres: for a width of 100 they fall at 10, 30, 50, 70 and 90.
            const Vec2 point(area.minX() + area.size.width * (column + 0.5f) / kSamplesPerSide,
                             area.minY() + area.size.height * (row + 0.5f) / kSamplesPerSide);
            // Different points may be covered by different pictures.
            const bool covered = std::any_of(above, pictures_.end(), [&](const Picture& picture) {
                return isOpaqueAt(picture, point);
            });
            if (!covered) return false;
        }
    }
    return true;
}

}  // namespace eng
