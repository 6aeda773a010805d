#pragma once
// VirtualController: a game controller made with SDL's virtual joystick API
// (SDL_JoystickAttachVirtualEx), for tests that play through DesktopInput
// the way a player with a pad does. Making one starts SDL's controller
// support and plugs the pad in; pump() hands SDL's pending events (the
// plug-in, buttons, stick) to a sink such as DesktopInput::handle.
//
//   testsupport::VirtualController pad;
//   pad.press(SDL_CONTROLLER_BUTTON_A);
//   pad.pump([&](const SDL_Event& e) { input.handle(e); });

#include <SDL.h>

#include <functional>

namespace testsupport {

class VirtualController {
public:
    VirtualController();
    ~VirtualController();
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    bool isPluggedIn() const { return joystick_ != nullptr; }
    // Buttons and axes by SDL's game controller numbers.
    void press(SDL_GameControllerButton button);
    void release(SDL_GameControllerButton button);
    void tilt(SDL_GameControllerAxis axis, int value);
    void unplug();

    static void pump(const std::function<void(const SDL_Event&)>& sink);

private:
    int deviceIndex_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    bool subsystemStarted_ = false;
};

}  // namespace testsupport
