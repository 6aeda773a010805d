#pragma once
// ClippingRectangleNode: shows its children only inside a rectangle given
// in its own space (panel holders, scroll areas).
//
// The rectangle follows the node's transform; under rotation the clip is the
// rectangle's axis-aligned bounds on screen. Nested clips intersect.
//
//   auto* holder = eng::ClippingRectangleNode::create({0, 0, 1242, 1464});
//   holder->addChild(panel);

#include "engine/scene/Node.h"

namespace eng {

class ClippingRectangleNode : public Node {
public:
    static ClippingRectangleNode* create();
    static ClippingRectangleNode* create(const Rect& clippingRegion);

    void setClippingRegion(const Rect& region) { region_ = region; }
    const Rect& getClippingRegion() const { return region_; }
    void setClippingEnabled(bool enabled) { enabled_ = enabled; }
    bool isClippingEnabled() const { return enabled_; }

    void visit(Renderer& renderer, const VisitState& state) override;
    const char* getTypeName() const override { return "ClippingRectangleNode"; }

    // The screen-aligned world rectangle covering `localRect` of `node`'s
    // space, for a node visited under `parentTransform`.
    static Rect worldClipRect(const Node& node, const Rect& localRect,
                              const Transform& parentTransform);

protected:
    ClippingRectangleNode() = default;

private:
    Rect region_;
    bool enabled_ = true;
};

}  // namespace eng
