/*
 * Gives a node the director's window size and a centre anchor, once Node's own init succeeds.
 */
#include "engine/scene/ScreenNode.h"

#include "engine/director/Director.h"

namespace eng {

bool ScreenNode::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
