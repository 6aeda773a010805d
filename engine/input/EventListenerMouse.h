#pragma once
// EventListenerMouse: hears the mouse wheel, with the pointer's place in
// design coordinates. Like keys, every live listener hears it, front-most
// node first, until one stops its propagation, and a modal screen in front
// holds it back from the nodes behind it (see EventDispatcher). The mouse's
// button and motion are the finger and reach the touch listeners instead.

#include <functional>

#include "engine/base/Types.h"
#include "engine/input/EventListener.h"

namespace eng {

class Event;

class EventListenerMouse : public EventListener {
public:
    // notches > 0: the wheel turned away from the player (towards the top of
    // a page); fractions come from smooth wheels and touch pads.
    using ScrollCallback = std::function<void(Vec2 location, float notches, Event*)>;

    static EventListenerMouse* create();

    ScrollCallback onMouseScroll;

private:
    EventListenerMouse() : EventListener(Type::MOUSE) {}
};

}  // namespace eng
