/*
 * Ties each action to a place on the keyboard, from a table of defaults overridden by numbers in
 * the settings store. Lookups go through scancodeOf(), so a missing or unusable setting falls back
 * to the default everywhere. For rebinding, captureNext() parks an action and a callback, and
 * takeCapturedPress() feeds presses to bind() until one is accepted or Escape ends the wait.
 */
#include "engine/app/KeyBindings.h"

#include <SDL_keyboard.h>

#include <array>
#include <utility>

#include "engine/platform/Settings.h"

namespace eng {

namespace {

struct ActionInfo {
    const char* name;
    const char* settingsKey;
    SDL_Scancode place;  // the default place
    KeyCode key;         // what the game hears
};

// The rows must stay in the order of KeyBindings::Action, because info() uses the enum's value as
// the index.
constexpr std::array<ActionInfo, KeyBindings::kActionCount> kActions{{
    {"up", "key up", SDL_SCANCODE_W, KeyCode::W},
    {"down", "key down", SDL_SCANCODE_S, KeyCode::S},
    {"left", "key left", SDL_SCANCODE_A, KeyCode::A},
    {"right", "key right", SDL_SCANCODE_D, KeyCode::D},
    {"straight", "key straight", SDL_SCANCODE_1, KeyCode::KEY_1},
    {"shield", "key shield", SDL_SCANCODE_2, KeyCode::KEY_2},
    {"smash", "key smash", SDL_SCANCODE_3, KeyCode::KEY_3},
}};

const ActionInfo& info(KeyBindings::Action action) {
    return kActions[static_cast<size_t>(action)];
}

// Letters and digits: SDL numbers them A..Z, then 1..9 and 0.
bool isBindable(int scancode) {
    return scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_0;
}

// One capture at a time; an empty target means none is waiting.
std::optional<KeyBindings::Action> captureTarget;
std::function<void()> captureEnded;

void endCapture() {
    captureTarget.reset();
    // The state is cleared before the callback runs, so a callback that calls captureNext() again
    // does not have its new capture wiped.
    std::function<void()> ended = std::move(captureEnded);
    captureEnded = nullptr;
    if (ended) ended();
}

}  // namespace

int KeyBindings::scancodeOf(Action action) {
    const int stored =
        Settings::getInstance()->getInt(info(action).settingsKey, info(action).place);
    return isBindable(stored) ? stored : info(action).place;
}

std::string KeyBindings::keyNameOf(Action action) {
    const SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancodeOf(action)));
    const char* name = SDL_GetKeyName(key);
    // Without a keyboard layout (headless) the place's US name stands in.
    if (name == nullptr || *name == '\0') {
        name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancodeOf(action)));
    }
    // Returned as a copy, since SDL may reuse the buffer behind the name on a later call.
    return name;
}

const char* KeyBindings::nameOf(Action action) {
    return info(action).name;
}

KeyCode KeyBindings::keyOf(Action action) {
    return info(action).key;
}

bool KeyBindings::bind(Action action, int scancode) {
    if (!isBindable(scancode)) return false;
    // Read before anything is written, for the swap: with Up on W and Left on A, binding Up to A
    // stores W for Left, then A for Up.
    const int old = scancodeOf(action);
    Settings* settings = Settings::getInstance();
    for (int i = 0; i < kActionCount; ++i) {
        const auto other = static_cast<Action>(i);
        if (other != action && scancodeOf(other) == scancode) {
            settings->setInt(info(other).settingsKey, old);
        }
    }
    settings->setInt(info(action).settingsKey, scancode);
    return true;
}

void KeyBindings::resetToDefaults() {
    for (const ActionInfo& a : kActions) Settings::getInstance()->setInt(a.settingsKey, a.place);
}

void KeyBindings::captureNext(Action action, std::function<void()> ended) {
    // A capture already waiting is replaced, and its callback is dropped without being run.
    captureTarget = action;
    captureEnded = std::move(ended);
}

void KeyBindings::cancelCapture() {
    captureTarget.reset();
    captureEnded = nullptr;
}

std::optional<KeyBindings::Action> KeyBindings::capturing() {
    return captureTarget;
}

bool KeyBindings::takeCapturedPress(int scancode) {
    if (!captureTarget) return false;
    // Tested before bind(), which would refuse Escape and leave the capture waiting.
    if (scancode == SDL_SCANCODE_ESCAPE) {
        endCapture();
        return true;
    }
    // Another key (an arrow, Enter) leaves the capture waiting.
    if (bind(*captureTarget, scancode)) endCapture();
    return true;
}

bool KeyBindings::actionKeyFor(int scancode, KeyCode& key) {
    // Bindings are searched before defaults, since a default place may now serve another action.
    // With Up moved to E, W gives NONE; once Left is bound to W, it gives Left's key, A.
    for (int i = 0; i < kActionCount; ++i) {
        if (scancodeOf(static_cast<Action>(i)) == scancode) {
            key = info(static_cast<Action>(i)).key;
            return true;
        }
    }
    for (const ActionInfo& a : kActions) {
        if (a.place == scancode) {
            key = KeyCode::NONE;  // a default place whose action moved away
            return true;
        }
    }
    return false;
}

}  // namespace eng
