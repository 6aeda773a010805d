/*
 * Carries the window's size and fullscreen choice through Settings: load() checks and shrinks what
 * it reads, while save() writes back just sizes that load() would accept.
 */
#include "engine/app/WindowState.h"

#include <algorithm>

#include "engine/platform/Settings.h"

namespace eng {

WindowState WindowState::load(Size fallbackSize, Size screenSize) {
    Settings* settings = Settings::getInstance();
    WindowState state;
    state.fullscreen = settings->getBool(kFullscreenKey, false);
    state.width = settings->getInt(kWidthKey, 0);
    state.height = settings->getInt(kHeightKey, 0);
    if (state.width < kMinimumSide || state.height < kMinimumSide) {
        state.width = int(fallbackSize.width);
        state.height = int(fallbackSize.height);
        return state;
    }
    // The tighter ratio wins: a stored 1600 x 1200 on an 800 x 900 screen gives 0.5, so 800 x 600.
    const float fit = std::min(
        {1.0f, screenSize.width / float(state.width), screenSize.height / float(state.height)});
    if (fit > 0.0f && fit < 1.0f) {
        state.width = std::max(1, int(float(state.width) * fit));
        state.height = std::max(1, int(float(state.height) * fit));
    }
    return state;
}

void WindowState::save() const {
    Settings* settings = Settings::getInstance();
    settings->setBool(kFullscreenKey, fullscreen);
    // A size too small leaves the previously stored one in place.
    if (width >= kMinimumSide && height >= kMinimumSide) {
        settings->setInt(kWidthKey, width);
        settings->setInt(kHeightKey, height);
    }
}

}  // namespace eng
