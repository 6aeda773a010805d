#pragma once
// DisplayOptions: the window's choices the game's options panel offers,
// fullscreen and vertical sync, without the game knowing the window. The
// AppRunner installs what carries them out while its window is up; with no
// window (headless) fullscreen stays off and vertical sync is only kept.
// Vertical sync is kept in the settings store ("vsync", off by default:
// the loop paces its frames itself); fullscreen is kept with the window's
// size (WindowState).

#include <functional>

namespace eng {

class DisplayOptions {
public:
    static constexpr const char* kVsyncKey = "vsync";

    struct Window {
        std::function<bool()> isFullscreen;
        std::function<void()> toggleFullscreen;
        std::function<void(bool)> applyVsync;
    };

    // The running window's operations, or {} when it goes.
    static void setWindow(Window window);
    static bool hasWindow();

    static bool isFullscreen();
    static void setFullscreen(bool on);
    static bool isVsync();
    static void setVsync(bool on);
};

}  // namespace eng
