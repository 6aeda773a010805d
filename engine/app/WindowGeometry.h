#pragma once
// WindowGeometry: the desktop window's real size, and SDL's record of it
// kept true. SDL records a window's size itself. A fullscreen toggle sets
// the record to the screen's size at once (and back when fullscreen is
// left), counting on a window manager to make the window that size. Without
// one the window keeps its size and nothing corrects the record, so the
// renderer would letterbox for a size the window does not have: the picture
// mis-scaled and clipped. Under X11 the display server is asked for the
// window's size and whether a window manager runs; elsewhere SDL's record
// is the size.
//
// The AppRunner asks after opening the window, after each fullscreen toggle
// and when the window's size changes. Main thread only.

#include "engine/base/Types.h"

struct SDL_Window;

namespace eng {

class WindowGeometry {
public:
    // The window's size in pixels, as the display server has it.
    static Size serverSize(SDL_Window* window);
    // Whether a window manager that carries out fullscreen requests runs.
    static bool hasWindowManager(SDL_Window* window);
    // Makes SDL's record agree with the server when no window manager will:
    // a fullscreen that did not happen is left (SDL's flag goes) and the
    // record takes the window's real size. Returns that size.
    static Size agreeWithServer(SDL_Window* window);
};

}  // namespace eng
