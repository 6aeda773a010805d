#pragma once
// DesktopInput: turns the window's SDL events into the engine's input and
// lifecycle calls. The mouse is the finger: the left button and its motion
// are touch 0, in design coordinates; a press on a letterbox bar is ignored,
// and so are SDL's finger events (a real touch screen also produces mouse
// events, so taking both would count every tap twice). Escape and Backspace
// are the back key. Minimising or losing focus sends the application to the
// background, restoring it brings it back. The AppRunner owns one for the
// window loop.

#include <SDL_events.h>

#include <functional>

#include "engine/base/Types.h"
#include "engine/input/KeyCode.h"

namespace eng {

class DesktopInput {
public:
    struct Handlers {
        std::function<void()> quit;
        std::function<void()> enterBackground;
        std::function<void()> enterForeground;
        std::function<void(int, int)> resized;  // new window size in pixels
    };

    // designSize: the design area. Mouse positions arrive in its units
    // already (the renderer's logical size letterboxes the window), y down.
    DesktopInput(Size designSize, Handlers handlers);

    void handle(const SDL_Event& event);
    bool isInBackground() const { return inBackground_; }

    // The engine key for an SDL key; false for keys the game has no code for.
    static bool keyCodeFor(SDL_Keycode sdlKey, KeyCode& key);

private:
    void handleWindow(const SDL_WindowEvent& event);
    void handleButton(const SDL_MouseButtonEvent& event, bool down);
    void handleMotion(const SDL_MouseMotionEvent& event);
    void handleKey(const SDL_KeyboardEvent& event, bool down);
    void goToBackground();
    void comeToForeground();
    // Logical position (y down) to design point (y up); false on a letterbox
    // bar or outside the window (the point is still set, for a finger that
    // slides off the picture).
    bool toDesign(int x, int y, Vec2* designPoint) const;

    Size designSize_;
    Handlers handlers_;
    bool fingerDown_ = false;
    bool inBackground_ = false;
    bool minimised_ = false;
};

}  // namespace eng
