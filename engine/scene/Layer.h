#pragma once
// Layer: a full-screen container node. Its content size is the design size
// and, unless told otherwise (setIgnoreAnchorPointForPosition(false)), it is
// positioned by its bottom-left corner while it scales and turns around its
// centre. Screens and HUDs derive from it.

#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node {
public:
    static Layer* create();

    const char* getTypeName() const override { return "Layer"; }

protected:
    Layer() = default;
    bool init() override;
};

}  // namespace eng
