#pragma once
// DesktopButton: a button of the desktop's stand-in screens. A block that the
// keyboard focus rests on and that the screen's taps are measured against,
// dressed in one of the game's button pictures with its pressed twin, which
// shows while a finger is down on it (as the game's own buttons do). The
// screen that holds it decides what a tap does; the block itself is not drawn
// once dressed, so dressing changes no place a tap or the focus measures.

#include <optional>
#include <string>

#include "engine/base/Types.h"

namespace eng {
class LayerColor;
class Node;
}  // namespace eng

class DesktopButton {
public:
    static constexpr const char* kCaptionName = "text";
    static constexpr const char* kFaceName = "face";
    static constexpr const char* kPressedFaceName = "face pressed";

    // How a picture covers the block: stretched over it (a face without a
    // word), or at its own size in the middle (a picture with its word).
    enum class Fit { Stretch, OwnSize };

    // A block at `area` with `caption` in the display font, focusable.
    static eng::LayerColor* create(const std::string& caption, eng::Rect area);
    // Dresses `button` in `picture`, with `pressedPicture` while pressed.
    static void dress(eng::LayerColor* button, const std::string& picture,
                      const std::string& pressedPicture, Fit fit = Fit::Stretch);
    // Tints both faces (white keeps the picture's own colours).
    static void tint(eng::LayerColor* button, eng::Color3B colour);
    // Shows pressed each dressed button of `screen` that `point` (in world
    // space) falls on, and the others at rest; no point: all at rest.
    static void pressAt(eng::Node* screen, std::optional<eng::Vec2> point);
};
