#pragma once
// RunControls: a run's keyboard and game-controller input on a desktop,
// beside the touch joystick:
//
//   arrows or W A S D, the d-pad or the left stick   steer
//   1, 2, 3  or  X, Y, B                             STRAIGHT, SHIELD, SMASH
//   Start (and the back key: Escape, Backspace)      pause
//
// Steering goes through the joystick's own eight sectors and the HUD's
// 0.2 s move step: direction() is read by the HUD each frame like the
// joystick. The listeners sit on the HUD's node, so a screen over the HUD
// (the pause screen, a tutorial, a popup) holds them back exactly as it
// holds back touches. During a run they stop every key and button they
// hear except the back key (which the HUD's own listener takes), so
// nothing else, the keyboard focus included, acts on them. GameUI owns one
// and installs it with the run's touch input.

#include <functional>
#include <map>

#include "engine/base/Types.h"
#include "engine/input/ControllerButton.h"
#include "engine/input/KeyCode.h"

namespace eng {
class EventListener;
class Node;
}  // namespace eng

class RunControls {
public:
    enum class Skill { Straight, Shield, Smash };
    struct Actions {
        std::function<void(Skill)> fireSkill;
        std::function<void()> pause;
        std::function<void()> letGo;  // the last steering input was let go
    };

    RunControls(eng::Node* owner, Actions actions);
    ~RunControls();
    RunControls(const RunControls&) = delete;
    RunControls& operator=(const RunControls&) = delete;

    void install();
    void remove();
    bool isInstalled() const { return keys_ != nullptr; }

    // True while a steering key, the d-pad or the stick is held.
    bool isSteering() const;
    // The held direction (x right, y up): the stick's when it is out, else
    // the sum of the held keys and d-pad directions; (0, 0) for none.
    eng::Vec2 direction() const;

private:
    void onKey(eng::KeyCode key, bool pressed);
    void onButton(eng::ControllerButton button, bool pressed);
    void onStick(eng::Vec2 direction);
    // input: a key code, or kButtonInputs + a button; steering: its direction.
    void hold(int input, int steering, bool pressed);

    eng::Node* owner_;
    Actions actions_;
    eng::EventListener* keys_ = nullptr;
    eng::EventListener* pad_ = nullptr;
    std::map<int, int> held_;  // steering inputs down now, with their directions
    eng::Vec2 stick_;
};
