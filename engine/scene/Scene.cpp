/*
 * Creates autoreleased scenes, set up by the init inherited from ScreenNode.
 */
#include "engine/scene/Scene.h"

namespace eng {

Scene* Scene::create() {
    return eng::initAndAutorelease(new Scene(), &Scene::init);
}

}  // namespace eng
