#pragma once
// DrawingOrder: the nodes of a tree in the order the renderer draws them,
// each with the clip it is drawn within, for whatever must know what lies
// over what (the focus's cover, a check of the labels against the pictures
// under them). A node's children of negative z come before it, the rest
// after it; a hidden node is passed over with everything under it; the clip
// narrows at each enabled ClippingRectangleNode and clipping ScrollView, as
// the renderer's clip stack does.
//
//   eng::walkInDrawingOrder(scene, [&](eng::Node& node, const eng::Rect& clip) { ... });

#include <functional>

#include "engine/base/Types.h"

namespace eng {

class Node;

// Calls `drawn(node, clip)` at each node's turn to be drawn (its clip in
// world space) and, when given, `after(node)` once the node and everything
// under it have had their turns.
void walkInDrawingOrder(Node* root, const std::function<void(Node&, const Rect&)>& drawn,
                        const std::function<void(Node&)>& after = {});

// What two rectangles share; empty (zero size) when nothing.
Rect overlapOf(const Rect& a, const Rect& b);

}  // namespace eng
