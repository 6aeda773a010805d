#pragma once
// EventListenerKeyboard: hears key presses and releases (the back key is
// KeyCode::BACK). Every live keyboard listener hears every key, front-most
// node first, unless one stops the event's propagation.

#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

namespace eng {

class Event;

class EventListenerKeyboard : public EventListener {
public:
    using KeyCallback = std::function<void(KeyCode, Event*)>;

    static EventListenerKeyboard* create();
    EventListenerKeyboard* clone() const;

    KeyCallback onKeyPressed;
    KeyCallback onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace eng
