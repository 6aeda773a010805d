/*
 * Builds a scene whose size is read from the director once, at creation; nothing here follows a
 * later change.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace eng {

Scene* Scene::create() {
    return eng::initAndAutorelease(new Scene(), &Scene::init);
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
