/*
 * Merges keyboard, d-pad and analogue stick into one steering direction and passes skill, pause
 * and let-go events to the callbacks in actions_. Listeners feed onKey(), onButton() and
 * onStick(), which update held_ and stick_; the owner reads the result through isSteering() and
 * direction(). letGo fires only when the last steering input ends, not at each release. The
 * callbacks are called without a check, so all of them must be set.
 */
#include "hud/RunControls.h"

#include <utility>

#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerController.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Node.h"

namespace {

using eng::ControllerButton;
using eng::KeyCode;

// The steering inputs: four directions, each reached by an arrow, a letter
// and a d-pad button.
enum Steering { kUp, kDown, kLeft, kRight, kNotSteering };
// Buttons are told from keys in the record of held inputs by this offset.
constexpr int kButtonInputs = 1000;

Steering steeringOf(KeyCode key) {
    switch (key) {
        case KeyCode::UP_ARROW:
        case KeyCode::W:
            return kUp;
        case KeyCode::DOWN_ARROW:
        case KeyCode::S:
            return kDown;
        case KeyCode::LEFT_ARROW:
        case KeyCode::A:
            return kLeft;
        case KeyCode::RIGHT_ARROW:
        case KeyCode::D:
            return kRight;
        default:
            return kNotSteering;
    }
}

Steering steeringOf(ControllerButton button) {
    switch (button) {
        case ControllerButton::DPAD_UP:
            return kUp;
        case ControllerButton::DPAD_DOWN:
            return kDown;
        case ControllerButton::DPAD_LEFT:
            return kLeft;
        case ControllerButton::DPAD_RIGHT:
            return kRight;
        default:
            return kNotSteering;
    }
}

}  // namespace

RunControls::RunControls(eng::Node* owner, Actions actions)
    : owner_(owner), actions_(std::move(actions)) {}

// The listeners capture this object, so they must be gone before it is. remove() reaches the
// dispatcher through owner_, which therefore has to be alive still if the controls are installed.
RunControls::~RunControls() {
    remove();
}

// Calling it again while installed does nothing, so no input is handled twice.
void RunControls::install() {
    if (isInstalled()) return;
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode key, eng::Event* event) {
        // Returns before stopPropagation(), so the back key travels on to other listeners. Other
        // keys stop here, even those with no use in a run.
        if (key == KeyCode::BACK) return;  // the HUD's back key
        event->stopPropagation();
        onKey(key, true);
    };
    keys->onKeyReleased = [this](KeyCode key, eng::Event* event) {
        if (key == KeyCode::BACK) return;
        event->stopPropagation();
        onKey(key, false);
    };
    auto* pad = eng::EventListenerController::create();
    pad->onButtonPressed = [this](ControllerButton button, eng::Event* event) {
        event->stopPropagation();
        onButton(button, true);
    };
    pad->onButtonReleased = [this](ControllerButton button, eng::Event* event) {
        event->stopPropagation();
        onButton(button, false);
    };
    pad->onStickMoved = [this](eng::Vec2 direction, eng::Event* event) {
        event->stopPropagation();
        onStick(direction);
    };
    eng::EventDispatcher* dispatcher = owner_->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(keys, owner_);
    dispatcher->addEventListenerWithSceneGraphPriority(pad, owner_);
    keys_ = keys;
    pad_ = pad;
}

// Forgets held inputs without calling letGo. A key still down at this point counts as released
// after a new install(), and its late release then finds nothing to erase and reports nothing.
void RunControls::remove() {
    if (!isInstalled()) return;
    eng::EventDispatcher* dispatcher = owner_->getEventDispatcher();
    dispatcher->removeEventListener(keys_);
    dispatcher->removeEventListener(pad_);
    keys_ = pad_ = nullptr;
    held_.clear();
    stick_ = eng::Vec2();
}

bool RunControls::isSteering() const {
    return !held_.empty() || stick_ != eng::Vec2();
}

// A deflected stick overrides the keys and buttons. Otherwise each direction counts once however
// many inputs hold it: W with the up arrow gives (0, 1), up with right gives (1, 1), unnormalised.
// Left with right cancels to zero although isSteering() stays true.
eng::Vec2 RunControls::direction() const {
    if (stick_ != eng::Vec2()) return stick_;
    auto held = [this](Steering s) {
        for (const auto& [input, steering] : held_) {
            if (steering == s) return 1.0f;
        }
        return 0.0f;
    };
    return eng::Vec2(held(kRight) - held(kLeft), held(kUp) - held(kDown));
}

// Skills fire on the press alone, while steering needs the release as well to clear its entry in
// held_.
void RunControls::onKey(KeyCode key, bool pressed) {
    if (pressed && key == KeyCode::KEY_1) actions_.fireSkill(Skill::Straight);
    if (pressed && key == KeyCode::KEY_2) actions_.fireSkill(Skill::Shield);
    if (pressed && key == KeyCode::KEY_3) actions_.fireSkill(Skill::Smash);
    if (const Steering s = steeringOf(key); s != kNotSteering) hold(int(key), s, pressed);
}

void RunControls::onButton(ControllerButton button, bool pressed) {
    if (pressed && button == ControllerButton::X) actions_.fireSkill(Skill::Straight);
    if (pressed && button == ControllerButton::Y) actions_.fireSkill(Skill::Shield);
    if (pressed && button == ControllerButton::B) actions_.fireSkill(Skill::Smash);
    if (pressed && button == ControllerButton::START) actions_.pause();
    if (const Steering s = steeringOf(button); s != kNotSteering) {
        // The offset keeps a button from sharing an entry with a key of the same number, provided
        // key codes stay below 1000. Releasing d-pad left therefore leaves a held left arrow in
        // force.
        hold(kButtonInputs + int(button), s, pressed);
    }
}

// A stick back at zero ends the steering only if no key or button is held.
void RunControls::onStick(eng::Vec2 direction) {
    const bool wasSteering = isSteering();
    stick_ = direction;
    if (wasSteering && !isSteering()) actions_.letGo();
}

// A repeated press rewrites the same entry, so one release is enough to clear it. The state is
// compared before and after the change: letting go of W while D is down reports nothing, and
// letting go of D next calls letGo once.
void RunControls::hold(int input, int steering, bool pressed) {
    const bool wasSteering = isSteering();
    if (pressed) {
        held_[input] = steering;
    } else {
        held_.erase(input);
    }
    if (wasSteering && !isSteering()) actions_.letGo();
}
