#pragma once
// KeyBindings: which key of the keyboard steers and fires the skills, by the
// key's place rather than its letter, so W A S D work on AZERTY and Dvorak
// as on QWERTY. Each action has one key, a place given as an SDL scancode
// (W's place, where Z is on AZERTY), kept in the settings store ("key up",
// "key down", ...). DesktopInput asks it what a pressed place means: a bound
// place gives the game the action's own key (W, S, A, D, 1, 2, 3, what the
// game's screens listen for), and an action's default place whose action
// was bound elsewhere gives nothing. The arrows always steer as well.
//
// The options panel rebinds through captureNext(): the next place pressed
// is bound (Escape cancels), and that press reaches nothing else.
// Everything here runs on the main thread.

#include <functional>
#include <optional>
#include <string>

#include "engine/input/KeyCode.h"

namespace eng {

class KeyBindings {
public:
    enum class Action { Up, Down, Left, Right, Straight, Shield, Smash };
    static constexpr int kActionCount = 7;

    // The place bound to an action: the stored one, else its default.
    static int scancodeOf(Action action);
    // The letter the keyboard's layout shows on that place ("Z" on AZERTY
    // for the default of Up).
    static std::string keyNameOf(Action action);
    // The action's name in the settings store and on the panel ("up").
    static const char* nameOf(Action action);

    // Binds a place; an action already on it takes this action's old place,
    // so no two share one. False for a place that cannot be bound (only
    // letters and digits can: the rest are the screens' keys).
    static bool bind(Action action, int scancode);
    static void resetToDefaults();

    // The next place pressed binds `action`; Escape cancels. `ended` runs
    // when it is bound or cancelled (not when cancelCapture() is called).
    static void captureNext(Action action, std::function<void()> ended = {});
    static void cancelCapture();
    static std::optional<Action> capturing();
    // For DesktopInput, a press while capturing: true when it was taken.
    static bool takeCapturedPress(int scancode);

    // What a place means to the game: true with the action's key, or with
    // KeyCode::NONE for a place that says nothing; false when the place is
    // no action's (the usual keys apply).
    static bool actionKeyFor(int scancode, KeyCode& key);
    // The game key an action sends.
    static KeyCode keyOf(Action action);
};

}  // namespace eng
