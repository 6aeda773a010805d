/*
 * Builds the layer on Node's init and sizes it from the director's window size, which create()
 * therefore needs available.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace eng {

Layer* Layer::create() {
    return eng::initAndAutorelease(new Layer(), &Layer::init);
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
