#pragma once
// WindowState: the desktop window's size and fullscreen choice, kept in the
// settings store from one start to the next. The AppRunner loads it before
// opening the window, records the size while the window is not fullscreen,
// and stores it when fullscreen is toggled and when the window closes.
// Fullscreen is the desktop's: the whole screen at its own resolution, the
// game letterboxed in it.

#include "engine/base/Types.h"

namespace eng {

struct WindowState {
    static constexpr const char* kWidthKey = "desktop_window_width";
    static constexpr const char* kHeightKey = "desktop_window_height";
    static constexpr const char* kFullscreenKey = "desktop_fullscreen";
    static constexpr int kMinimumSide = 200;  // a smaller stored size is not restored

    int width = 0;
    int height = 0;
    bool fullscreen = false;

    // The stored state, or `fallbackSize` (windowed) for what is not stored;
    // a stored size is shrunk to fit `screenSize`, keeping its aspect.
    static WindowState load(Size fallbackSize, Size screenSize);
    void save() const;
};

}  // namespace eng
