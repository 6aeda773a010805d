#pragma once
// DesktopInput: turns the window's SDL events into the engine's input and
// lifecycle calls. The AppRunner owns one for the window loop.
//
// - The mouse is the finger: the left button and its motion are touch 0, in
//   design coordinates; a press on a letterbox bar is ignored, and so are
//   SDL's finger events (a real touch screen also produces mouse events, so
//   taking both would count every tap twice). The wheel reaches the mouse
//   listeners at the pointer's place.
// - Keys become engine key codes; Escape and Backspace are the back key,
//   Shift+Tab is BACK_TAB. Letters and digits go by their place (W's place
//   is W on AZERTY too), and the places KeyBindings binds to the run's
//   actions send those actions' keys.
//   F11 and Alt+Enter toggle fullscreen instead of reaching the game.
// - Game controllers are opened when they are plugged in (those present at
//   start included) and closed when they go; their buttons and left stick
//   reach the controller listeners; the kind of pad plugged in last names
//   the buttons (ControllerNames). A controller that goes releases the
//   buttons it held and lets its stick rest.
// - Minimising sends the application to the background and restoring it
//   brings it back; losing the focus while the window stays up is reported
//   on its own, so the game can pause a run rather than freeze.

#include <SDL_events.h>

#include <functional>
#include <map>
#include <set>

#include "engine/base/Types.h"
#include "engine/input/ControllerButton.h"
#include "engine/input/ControllerNames.h"
#include "engine/input/KeyCode.h"

struct _SDL_GameController;

namespace eng {

class DesktopInput {
public:
    struct Handlers {
        std::function<void()> quit;
        std::function<void()> enterBackground;
        std::function<void()> enterForeground;
        // The window's size changed; ask the window for it (the event's
        // figures may be SDL's guess, see WindowGeometry).
        std::function<void()> resized;
        std::function<void()> focusLost;  // the window is up but not in front
        std::function<void()> focusGained;
        std::function<void()> toggleFullscreen;  // F11 or Alt+Enter
    };

    // The stick's dead zone, as a share of its full travel.
    static constexpr float kStickDeadZone = 0.25f;

    // designSize: the design area. Mouse positions arrive in its units
    // already (the renderer's logical size letterboxes the window), y down.
    DesktopInput(Size designSize, Handlers handlers);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    void handle(const SDL_Event& event);
    bool isInBackground() const { return inBackground_; }
    bool hasFocus() const { return focused_; }
    size_t getControllerCount() const { return controllers_.size(); }

    // The engine key for an SDL key; false for keys the game has no code for.
    static bool keyCodeFor(SDL_Keycode sdlKey, KeyCode& key);
    // The engine key for a letter's or digit's place; false for other places.
    static bool keyCodeForPlace(int scancode, KeyCode& key);
    // The engine button for an SDL controller button; false for others.
    static bool buttonFor(int sdlButton, ControllerButton& button);
    // The stick's direction (x right, y up) from SDL's axis values (y down);
    // (0, 0) inside the dead zone.
    static Vec2 stickDirection(int axisX, int axisY);

private:
    struct Controller {
        _SDL_GameController* handle = nullptr;
        std::set<ControllerButton> held;
        int axisX = 0;
        int axisY = 0;
    };

    void handleWindow(const SDL_WindowEvent& event);
    void handleButton(const SDL_MouseButtonEvent& event, bool down);
    void handleMotion(const SDL_MouseMotionEvent& event);
    void handleWheel(const SDL_MouseWheelEvent& event);
    void handleKey(const SDL_KeyboardEvent& event, bool down);
    void addController(int deviceIndex);
    void removeController(int instanceId);
    static ControllerNames::PadKind padKindOf(_SDL_GameController* handle);
    void handleControllerButton(const SDL_ControllerButtonEvent& event, bool down);
    void handleControllerAxis(const SDL_ControllerAxisEvent& event);
    void goToBackground();
    void comeToForeground();
    void loseFocus();
    void gainFocus();
    void cancelFinger();
    // Logical position (y down) to design point (y up); false on a letterbox
    // bar or outside the window (the point is still set, for a finger that
    // slides off the picture).
    bool toDesign(int x, int y, Vec2* designPoint) const;

    Size designSize_;
    Handlers handlers_;
    bool fingerDown_ = false;
    bool inBackground_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    std::map<int, Controller> controllers_;  // by SDL instance id
    Vec2 stick_;                             // the last direction sent
    Vec2 pointer_;                           // where the mouse is, in design points
    std::set<int> capturedPlaces_;           // keys held since a rebinding took them
};

}  // namespace eng
