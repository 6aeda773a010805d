#include "engine/app/WindowGeometry.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#define CRYPTAL_ASK_X11 1
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace eng {

namespace {

Size sdlRecord(SDL_Window* window) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return Size(float(width), float(height));
}

#if CRYPTAL_ASK_X11
// The X11 display and window, or false when the window is not an X11 one.
bool x11Window(SDL_Window* window, Display** display, Window* xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    *display = info.info.x11.display;
    *xwindow = info.info.x11.window;
    return true;
}

// An EWMH window manager (the kind that carries out _NET_WM_STATE fullscreen
// requests, as SDL makes them) names its check window on the root window.
bool rootNamesAWindowManager(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &value);
    const bool named = status == Success && type == XA_WINDOW && count == 1;
    if (value != nullptr) XFree(value);
    return named;
}
#endif

}  // namespace

Size WindowGeometry::serverSize(SDL_Window* window) {
#if CRYPTAL_ASK_X11
    Display* display = nullptr;
    Window xwindow = 0;
    XWindowAttributes attributes;
    if (x11Window(window, &display, &xwindow) &&
        XGetWindowAttributes(display, xwindow, &attributes) != 0) {
        return Size(float(attributes.width), float(attributes.height));
    }
#endif
    return sdlRecord(window);
}

bool WindowGeometry::hasWindowManager(SDL_Window* window) {
#if CRYPTAL_ASK_X11
    Display* display = nullptr;
    Window xwindow = 0;
    if (x11Window(window, &display, &xwindow)) return rootNamesAWindowManager(display);
#endif
    return true;  // elsewhere the system's window manager is taken as there
}

Size WindowGeometry::agreeWithServer(SDL_Window* window) {
    const Size real = serverSize(window);
    const Size recorded = sdlRecord(window);
    const bool agrees = real == recorded;
    // With a window manager, a difference is one it has yet to report (its
    // configure events correct the record); without one, nothing will.
    if (agrees || hasWindowManager(window)) return real;
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) {
        SDL_SetWindowFullscreen(window, 0);
    }
    SDL_SetWindowSize(window, int(real.width), int(real.height));
    return real;
}

}  // namespace eng
