#pragma once
// Layer: a full-screen container node (a ScreenNode: the design size, placed
// by its bottom-left corner). Screens and HUDs derive from it.

#include "engine/scene/ScreenNode.h"

namespace eng {

class Layer : public ScreenNode {
public:
    static Layer* create();

    const char* getTypeName() const override { return "Layer"; }

protected:
    Layer() = default;
};

}  // namespace eng
