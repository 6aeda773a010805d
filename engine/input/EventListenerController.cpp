/*
 * Creates autoreleased controller listeners, which stay unregistered until added to the
 * dispatcher.
 */
#include "engine/input/EventListenerController.h"

namespace eng {

EventListenerController* EventListenerController::create() {
    auto* listener = new EventListenerController();
    listener->autorelease();
    return listener;
}

}  // namespace eng
