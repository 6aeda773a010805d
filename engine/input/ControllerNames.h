#pragma once
// ControllerNames: what the buttons of the plugged-in game controller are
// called, so the screens name the button the player sees. The engine's
// buttons are places (A is the bottom one of the four, B the right, X the
// left, Y the top, whatever the pad prints there): an Xbox pad prints A B X
// Y, a PlayStation pad Cross Circle Square Triangle, a Nintendo pad B A Y X.
// DesktopInput says which kind was plugged in last (Generic with none).

#include <string>

#include "engine/input/ControllerButton.h"

namespace eng {

class ControllerNames {
public:
    enum class PadKind { Generic, Xbox, PlayStation, Nintendo };

    static PadKind padKind();
    static void setPadKind(PadKind kind);
    // "Xbox", "PlayStation", "Nintendo", or "" for a generic pad or none.
    static std::string kindName(PadKind kind);
    static std::string buttonName(ControllerButton button, PadKind kind);
    static std::string buttonName(ControllerButton button) { return buttonName(button, padKind()); }
};

}  // namespace eng
