#pragma once
// ControllerButton: the buttons of a game controller, named by their place
// on the common layout (A at the bottom of the four face buttons, B on the
// right, X on the left, Y at the top), whatever the pad prints on them.

namespace eng {

enum class ControllerButton : int {
    A,
    B,
    X,
    Y,
    BACK,
    START,
    LEFT_SHOULDER,
    RIGHT_SHOULDER,
    DPAD_UP,
    DPAD_DOWN,
    DPAD_LEFT,
    DPAD_RIGHT,
};

}  // namespace eng
