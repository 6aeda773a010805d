#pragma once
// EventListenerController: hears the buttons and the left stick of the game
// controllers. Like keys, every live listener hears every event, front-most
// node first, unless one stops its propagation; a modal screen in front
// holds them back from the nodes behind it (see EventDispatcher).
//
// The stick arrives as a direction in design space (x right, y up), each
// axis from -1 to 1, and (0, 0) while it rests in its dead zone.

#include <functional>

#include "engine/base/Types.h"
#include "engine/input/ControllerButton.h"
#include "engine/input/EventListener.h"

namespace eng {

class Event;

class EventListenerController : public EventListener {
public:
    using ButtonCallback = std::function<void(ControllerButton, Event*)>;
    using StickCallback = std::function<void(Vec2, Event*)>;

    static EventListenerController* create();

    ButtonCallback onButtonPressed;
    ButtonCallback onButtonReleased;
    StickCallback onStickMoved;

private:
    EventListenerController() : EventListener(Type::CONTROLLER) {}
};

}  // namespace eng
