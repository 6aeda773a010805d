/*
 * Keeps one set of window callbacks and routes fullscreen and vertical sync through it; the
 * isFullscreen callback alone decides whether a window counts as present.
 */
#include "engine/app/DisplayOptions.h"

#include <utility>

#include "engine/platform/Settings.h"

namespace eng {

namespace {

DisplayOptions::Window& window() {
    static DisplayOptions::Window current;
    return current;
}

}  // namespace

void DisplayOptions::setWindow(Window w) {
    window() = std::move(w);
}

bool DisplayOptions::hasWindow() {
    return static_cast<bool>(window().isFullscreen);
}

bool DisplayOptions::isFullscreen() {
    return hasWindow() && window().isFullscreen();
}

void DisplayOptions::setFullscreen(bool on) {
    // The window offers only a toggle, so the wanted state is compared first; asking for the
    // current one does nothing.
    if (hasWindow() && on != isFullscreen() && window().toggleFullscreen) {
        window().toggleFullscreen();
    }
}

bool DisplayOptions::isVsync() {
    return Settings::getInstance()->getBool(kVsyncKey, false);
}

void DisplayOptions::setVsync(bool on) {
    Settings::getInstance()->setBool(kVsyncKey, on);
    if (window().applyVsync) window().applyVsync(on);
}

}  // namespace eng
