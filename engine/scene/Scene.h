#pragma once
// Scene: the root of a tree of nodes that the director runs and draws. It is
// a ScreenNode: the design size, placed by its bottom-left corner (moving or
// shaking a scene moves everything in it). The director retains the running
// scene.

#include "engine/scene/ScreenNode.h"

namespace eng {

class Scene : public ScreenNode {
public:
    static Scene* create();

    const char* getTypeName() const override { return "Scene"; }

protected:
    Scene() = default;
};

}  // namespace eng
