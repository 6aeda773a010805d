#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace eng {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
