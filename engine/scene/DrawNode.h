#pragma once
// DrawNode: a node that draws the rectangles it was given, in its own space.
//
// Used for solid boxes and for the stencils of clipped areas. Shapes stay
// until clear(). The node's opacity multiplies the shapes' own alpha.
//
//   auto* box = eng::DrawNode::create();
//   box->drawSolidRect({0, 0}, {1242, 1464}, eng::Color4F(1, 1, 1, 1));

#include <vector>

#include "engine/scene/Node.h"

namespace eng {

class DrawNode : public Node {
public:
    static DrawNode* create();

    // A filled rectangle with corners `origin` and `destination`.
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4F colour);
    // The outline of a rectangle, one point wide.
    void drawRect(Vec2 origin, Vec2 destination, Color4F colour);
    void clear() { rects_.clear(); }
    size_t getShapeCount() const { return rects_.size(); }
    // The union of all rectangles drawn (empty when none).
    Rect getShapesBounds() const;

    void draw(Renderer& renderer, const Transform& worldTransform) override;
    const char* getTypeName() const override { return "DrawNode"; }

protected:
    DrawNode() = default;

private:
    struct SolidRect {
        Rect rect;
        Color4B colour;
    };
    std::vector<SolidRect> rects_;
};

}  // namespace eng
