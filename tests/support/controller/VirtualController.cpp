/*
 * Plugs a virtual pad into SDL, changes its state on request and drains SDL's event queue into a
 * sink; a null joystick_ marks an absent pad and makes press, release, tilt and unplug do nothing.
 */
#include "tests/support/controller/VirtualController.h"

namespace testsupport {

VirtualController::VirtualController() {
    // SDL counts the starts of a subsystem, so the destructor quits it only if this start
    // succeeded.
    subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystemStarted_) return;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex_ < 0) return;
    joystick_ = SDL_JoystickOpen(deviceIndex_);
}

VirtualController::~VirtualController() {
    // The pad has to be closed and detached while the subsystem is still running.
    unplug();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void VirtualController::press(SDL_GameControllerButton button) {
    if (joystick_ != nullptr) SDL_JoystickSetVirtualButton(joystick_, button, SDL_PRESSED);
}

void VirtualController::release(SDL_GameControllerButton button) {
    if (joystick_ != nullptr) SDL_JoystickSetVirtualButton(joystick_, button, SDL_RELEASED);
}

void VirtualController::tilt(SDL_GameControllerAxis axis, int value) {
    if (joystick_ != nullptr) SDL_JoystickSetVirtualAxis(joystick_, axis, Sint16(value));
}

void VirtualController::unplug() {
    if (joystick_ == nullptr) return;
    // Read before the close, which invalidates the handle. The index from attaching can shift as
    // devices come and go; the instance id stays.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
}

void VirtualController::pump(const std::function<void(const SDL_Event&)>& sink) {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Without a sink the events are still drained.
        if (sink) sink(event);
    }
}

}  // namespace testsupport
