#pragma once
// Scene: the root of a tree of nodes that the director runs and draws. Its
// content size is the design size, and it is positioned by its bottom-left
// corner (moving or shaking a scene moves everything in it). The director
// retains the running scene.

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();

    const char* getTypeName() const override { return "Scene"; }

protected:
    Scene() = default;
    bool init() override;
};

}  // namespace eng
