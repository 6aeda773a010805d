/*
 * Creates wheel listeners that the autorelease pool frees unless registered or retained.
 */
#include "engine/input/EventListenerMouse.h"

namespace eng {

EventListenerMouse* EventListenerMouse::create() {
    auto* listener = new EventListenerMouse();
    listener->autorelease();
    return listener;
}

}  // namespace eng
