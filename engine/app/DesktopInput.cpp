/*
 * Sorts SDL events by type and turns them into dispatcher calls for touch, scroll, keys and
 * controllers, or into the owner's handlers for window and lifecycle changes. Everything enters
 * through handle(). The flags, the held-button sets and the last stick direction remember what was
 * already sent, so a repeated or unmatched event is dropped. Controller events count only once the
 * device-added event has opened that controller. The static lookups turn SDL codes into engine
 * codes without touching this state.
 */
#include "engine/app/DesktopInput.h"

#include <SDL_gamecontroller.h>

#include <cmath>
#include <utility>

#include "engine/app/KeyBindings.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

namespace eng {

namespace {

// Touch id of the mouse finger.
constexpr int kMouseTouchId = 0;

// Looked up at each call, so no pointer is kept here. Both results are dereferenced unchecked: the
// director and its dispatcher must exist before an event that dispatches is handled.
EventDispatcher& dispatcher() {
    return *Director::getInstance()->getEventDispatcher();
}

}  // namespace

DesktopInput::DesktopInput(Size designSize, Handlers handlers)
    : designSize_(designSize), handlers_(std::move(handlers)) {}

DesktopInput::~DesktopInput() {
    // The handles are owned here, so this must run before SDL's controller subsystem is shut down.
    // Unlike removeController(), no button releases are sent.
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller.handle);
}

void DesktopInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            if (handlers_.quit) handlers_.quit();
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            goToBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            comeToForeground();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            handleMotion(event.motion);
            break;
        case SDL_MOUSEWHEEL:
            handleWheel(event.wheel);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key, event.type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event the field is a device index; in the other controller events it is an
            // instance id, the key of controllers_.
            addController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            removeController(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            handleControllerButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            handleControllerAxis(event.caxis);
            break;
        default:
            break;  // finger events included: the mouse stream already carries them
    }
}

void DesktopInput::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            // Set first, because a focus gained while minimised must not bring the game forward.
            minimised_ = true;
            goToBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            loseFocus();
            break;
        // A minimised window may come back maximised, so either event ends the minimised state.
        // Maximising a visible window passes through here too, and comeToForeground() then does
        // nothing.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            comeToForeground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Foreground comes before focus, so the game is running again when it hears that it
            // has the focus. gainFocus() checks minimised_ itself.
            if (!minimised_) comeToForeground();
            gainFocus();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:  // follows every RESIZED, and SDL's own changes
            if (handlers_.resized) handlers_.resized();
            break;
        default:
            break;
    }
}

void DesktopInput::cancelFinger() {
    // A finger that was down when the window went away will not come up.
    if (fingerDown_) {
        // Cleared before the dispatch, so a button release that still arrives is ignored by
        // handleButton(). The cancel carries the origin, not the last position.
        fingerDown_ = false;
        dispatcher().dispatchTouchCancelled(kMouseTouchId, Vec2());
    }
}

void DesktopInput::goToBackground() {
    // Minimising and SDL's own background event both lead here; the flag lets only the first one
    // through until the game has come back.
    if (inBackground_) return;
    inBackground_ = true;
    // The touch is cancelled before the handler runs, so the game goes to the background with no
    // touch open.
    cancelFinger();
    if (handlers_.enterBackground) handlers_.enterBackground();
}

void DesktopInput::loseFocus() {
    // One report per loss. Unlike goToBackground(), this leaves inBackground_ alone, since the
    // window may still be visible.
    if (!focused_) return;
    focused_ = false;
    cancelFinger();
    if (handlers_.focusLost) handlers_.focusLost();
}

void DesktopInput::gainFocus() {
    // focused_ starts out true, so a focus event right after the window opens reports nothing
    // unless a loss came first.
    if (focused_ || minimised_) return;
    focused_ = true;
    if (handlers_.focusGained) handlers_.focusGained();
}

void DesktopInput::comeToForeground() {
    // Reports only a return from an earlier goToBackground(), so several restoring events in a row
    // give one call.
    if (!inBackground_) return;
    inBackground_ = false;
    if (handlers_.enterForeground) handlers_.enterForeground();
}

void DesktopInput::handleButton(const SDL_MouseButtonEvent& event, bool down) {
    if (event.button != SDL_BUTTON_LEFT) return;
    Vec2 point;
    // The point is filled in even when this is false; the release below relies on that.
    const bool inside = toDesign(event.x, event.y, &point);
    if (down) {
        if (fingerDown_ || !inside) return;  // a letterbox bar
        fingerDown_ = true;
        dispatcher().dispatchTouchBegan(kMouseTouchId, point);
    } else if (fingerDown_) {
        // No inside check here: a drag that ends on a letterbox bar must still end its touch, with
        // a point that may lie outside the design area. A release whose press was ignored finds
        // fingerDown_ false and sends nothing.
        fingerDown_ = false;
        dispatcher().dispatchTouchEnded(kMouseTouchId, point);
    }
}

void DesktopInput::handleMotion(const SDL_MouseMotionEvent& event) {
    Vec2 point;
    // The result is ignored on purpose, so a drag goes on past the picture's edge and pointer_ may
    // hold a point outside it.
    toDesign(event.x, event.y, &point);
    pointer_ = point;
    // Plain hovering only updates pointer_, which handleWheel() reads.
    if (fingerDown_) dispatcher().dispatchTouchMoved(kMouseTouchId, point);
}

// The wheel's event carries no place the renderer maps to design points:
// the pointer is where the last motion left it.
void DesktopInput::handleWheel(const SDL_MouseWheelEvent& event) {
    // The precise value keeps the fractions of a notch that smooth wheels and touchpads send.
    float notches = event.preciseY;
    // SDL gives the opposite sign when scrolling is flipped, so -1.5 flipped becomes 1.5.
    if (event.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    // A purely horizontal scroll has a zero here and sends nothing.
    if (notches != 0.0f) dispatcher().dispatchMouseScroll(pointer_, notches);
}

void DesktopInput::handleKey(const SDL_KeyboardEvent& event, bool down) {
    if (event.repeat) return;  // a held key is one press
    const SDL_Keycode sym = event.keysym.sym;
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    // Tested before rebinding and key lookup, so these shortcuts can be neither captured nor
    // bound. F11's release returns here as well, and the game sees neither half.
    if (sym == SDLK_F11 || (enter && (event.keysym.mod & KMOD_ALT) != 0)) {
        if (down && handlers_.toggleFullscreen) handlers_.toggleFullscreen();
        return;
    }
    // The scancode names the physical key, whatever the layout prints on it.
    const int place = event.keysym.scancode;
    // A press taken by the options panel's rebinding, and its release.
    if (down && KeyBindings::takeCapturedPress(place)) {
        // Remembered so that the release is swallowed too; otherwise the game would get a release
        // for a press it never saw.
        capturedPlaces_.insert(place);
        return;
    }
    // erase() returns 1 only for a captured place, so this forgets the place and drops its release
    // in one step.
    if (!down && capturedPlaces_.erase(place) > 0) return;
    KeyCode key{};
    // The order decides: bound places first, then letters and digits by place, then the layout's
    // own symbol. On AZERTY the key printed A sits at the US Q place, so without a binding it
    // gives Q, although its symbol is a.
    if (KeyBindings::actionKeyFor(place, key)) {
        // The bindings answered for this place but gave no key, so it stays silent instead of
        // falling through to the lookups below.
        if (key == KeyCode::NONE) return;
    } else if (!keyCodeForPlace(place, key) && !keyCodeFor(event.keysym.sym, key)) {
        return;
    }
    // Done after the lookup, so it applies however TAB was found.
    if (key == KeyCode::TAB && (event.keysym.mod & KMOD_SHIFT) != 0) key = KeyCode::BACK_TAB;
    if (down) {
        dispatcher().dispatchKeyPressed(key);
    } else {
        dispatcher().dispatchKeyReleased(key);
    }
}

// --- controllers ----------------------------------------------------------------------

void DesktopInput::addController(int deviceIndex) {
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    // Null when SDL can't open the device as a game controller; it then gets no entry and its
    // events are ignored.
    if (handle == nullptr) return;
    // Device indices shift as devices come and go, while the instance id stays the same for as
    // long as the device is connected.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    if (controllers_.count(id) > 0) {
        SDL_GameControllerClose(handle);  // already open: SDL counts the second open
        return;
    }
    // Creates the entry with no held buttons and both axes at rest.
    controllers_[id].handle = handle;
    ControllerNames::setPadKind(padKindOf(handle));
}

ControllerNames::PadKind DesktopInput::padKindOf(_SDL_GameController* handle) {
    using Kind = ControllerNames::PadKind;
    switch (SDL_GameControllerGetType(handle)) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE:
            return Kind::Xbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return Kind::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
            return Kind::Nintendo;
        default:
            return Kind::Generic;
    }
}

void DesktopInput::removeController(int instanceId) {
    auto found = controllers_.find(instanceId);
    if (found == controllers_.end()) return;
    // A copy, because the entry is erased before the releases are sent: the held set and the
    // handle are still needed, and listeners already see the lower controller count.
    Controller gone = found->second;
    controllers_.erase(found);
    for (ControllerButton button : gone.held) dispatcher().dispatchControllerButton(button, false);
    if (stick_ != Vec2()) {
        stick_ = Vec2();
        dispatcher().dispatchControllerStick(stick_);
    }
    SDL_GameControllerClose(gone.handle);
    // SDL hands out rising instance ids, so the last entry in the map is the most recently
    // connected controller that remains.
    ControllerNames::setPadKind(controllers_.empty()
                                    ? ControllerNames::PadKind::Generic
                                    : padKindOf(controllers_.rbegin()->second.handle));
}

void DesktopInput::handleControllerButton(const SDL_ControllerButtonEvent& event, bool down) {
    auto found = controllers_.find(event.which);
    ControllerButton button{};
    if (found == controllers_.end() || !buttonFor(event.button, button)) return;
    std::set<ControllerButton>& held = found->second.held;
    // Equal means the state is already known: a press of a held button, or a release of one not
    // held. The set belongs to one controller, so two controllers holding the same button send a
    // press each.
    if (down == (held.count(button) > 0)) return;  // no change
    if (down) {
        held.insert(button);
    } else {
        held.erase(button);
    }
    dispatcher().dispatchControllerButton(button, down);
}

void DesktopInput::handleControllerAxis(const SDL_ControllerAxisEvent& event) {
    auto found = controllers_.find(event.which);
    if (found == controllers_.end()) return;
    Controller& controller = found->second;
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        // An event carries one axis, so each value is kept to be combined with the other axis's
        // latest.
        controller.axisX = event.value;
    } else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        controller.axisY = event.value;
    } else {
        // The right stick and the triggers stop here.
        return;
    }
    const Vec2 direction = stickDirection(controller.axisX, controller.axisY);
    // Jitter inside the dead zone gives (0, 0) each time, so a resting stick sends nothing.
    if (direction == stick_) return;
    stick_ = direction;
    dispatcher().dispatchControllerStick(direction);
}

Vec2 DesktopInput::stickDirection(int axisX, int axisY) {
    constexpr float kFullTravel = 32767.0f;
    // SDL's range is -32768 to 32767, so full left divides to slightly below -1 and needs the
    // clamp.
    const float x = std::fmax(-1.0f, std::fmin(1.0f, float(axisX) / kFullTravel));
    const float y = std::fmax(-1.0f, std::fmin(1.0f, -float(axisY) / kFullTravel));
    // The dead zone is round, measured on both axes together: 6000 on one axis is about 0.18 and
    // counts as rest, but 6000 on both is about 0.26 and passes.
    if (std::hypot(x, y) < kStickDeadZone) return Vec2();
    // Not rescaled, so lengths begin near 0.25 rather than 0, and a full diagonal can exceed 1.
    return Vec2(x, y);
}

bool DesktopInput::buttonFor(int sdlButton, ControllerButton& button) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            button = ControllerButton::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            button = ControllerButton::B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            button = ControllerButton::X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            button = ControllerButton::Y;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            button = ControllerButton::BACK;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            button = ControllerButton::START;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            button = ControllerButton::LEFT_SHOULDER;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            button = ControllerButton::RIGHT_SHOULDER;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            button = ControllerButton::DPAD_UP;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            button = ControllerButton::DPAD_DOWN;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            button = ControllerButton::DPAD_LEFT;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            button = ControllerButton::DPAD_RIGHT;
            return true;
        default:
            // Other buttons, such as the stick clicks, leave the output untouched and are dropped
            // by the caller.
            return false;
    }
}

// --- coordinates -----------------------------------------------------------------------

bool DesktopInput::toDesign(int x, int y, Vec2* designPoint) const {
    // +0.5: the centre of the logical pixel the mouse is on.
    *designPoint = Vec2(float(x) + 0.5f, designSize_.height - (float(y) + 0.5f));
    // Tested on the y-down position, upper edges excluded. With a height of 960, y 0 becomes 959.5
    // and y 959 becomes 0.5, while y 960 is outside.
    return x >= 0 && y >= 0 && float(x) < designSize_.width && float(y) < designSize_.height;
}

// Letters and digits by their place on the keyboard (a US layout's
// letter), whatever the layout prints there.
bool DesktopInput::keyCodeForPlace(int scancode, KeyCode& key) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        // Relies on KeyCode listing A to Z in one unbroken run, as SDL's scancodes do: D is three
        // past A in both.
        key = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
        return true;
    }
    // Scancodes follow the key row, with 0 after 9, so 0 needs its own test below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        key = static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_1) + (scancode - SDL_SCANCODE_1));
        return true;
    }
    if (scancode == SDL_SCANCODE_0) {
        key = KeyCode::KEY_0;
        return true;
    }
    return false;
}

bool DesktopInput::keyCodeFor(SDL_Keycode sdlKey, KeyCode& key) {
    // Key symbols follow character order, with 0 before 1, so one range covers all ten digits.
    // handleKey() gets this far only when the place was no letter or digit.
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
        key = static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (sdlKey - SDLK_0));
        return true;
    }
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
        key = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
        return true;
    }
    switch (sdlKey) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            key = KeyCode::BACK;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = KeyCode::ENTER;
            return true;
        case SDLK_SPACE:
            key = KeyCode::SPACE;
            return true;
        case SDLK_TAB:
            key = KeyCode::TAB;
            return true;
        case SDLK_LEFT:
            key = KeyCode::LEFT_ARROW;
            return true;
        case SDLK_RIGHT:
            key = KeyCode::RIGHT_ARROW;
            return true;
        case SDLK_UP:
            key = KeyCode::UP_ARROW;
            return true;
        case SDLK_DOWN:
            key = KeyCode::DOWN_ARROW;
            return true;
        case SDLK_PAGEUP:
            key = KeyCode::PAGE_UP;
            return true;
        case SDLK_PAGEDOWN:
            key = KeyCode::PAGE_DOWN;
            return true;
        case SDLK_HOME:
            key = KeyCode::HOME;
            return true;
        case SDLK_END:
            key = KeyCode::END;
            return true;
        case SDLK_MENU:
            key = KeyCode::MENU;
            return true;
        case SDLK_PAUSE:
            key = KeyCode::PAUSE;
            return true;
        default:
            // The key is left as it was, and handleKey() drops the event.
            return false;
    }
}

}  // namespace eng
