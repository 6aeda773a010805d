// The run's keys by their place on the keyboard: W A S D steer on any
// layout, a rebound place sends its action's key while the old place falls
// silent, the options panel's capture takes one press (and its release),
// and the bindings live in the settings file. The names of a controller's
// buttons follow the kind of pad.

#include <SDL_events.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/DesktopInput.h"
#include "engine/app/KeyBindings.h"
#include "engine/director/Director.h"
#include "engine/input/ControllerNames.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestDirector.h"

namespace {

using eng::KeyBindings;
using eng::KeyCode;
using Action = KeyBindings::Action;
using Log = std::vector<std::string>;

// A key at a place, with what the layout prints there.
SDL_Event keyEvent(Uint32 type, SDL_Scancode place, SDL_Keycode printed) {
    SDL_Event e{};
    e.type = type;
    // The scancode is the physical place and sym is what the layout prints there; the tests set
    // them apart to see which one decides.
    e.key.keysym.scancode = place;
    e.key.keysym.sym = printed;
    return e;
}

// The listeners in SetUp and the expected logs both use this helper and the next one, so the two
// sides cannot drift apart in format.
std::string pressed(KeyCode k) {
    return "press " + std::to_string(int(k));
}
std::string released(KeyCode k) {
    return "release " + std::to_string(int(k));
}

// Sends key events through a real DesktopInput and logs the codes that reach a keyboard listener.
// Bindings, a waiting capture and the settings are reached through static calls and a singleton,
// not through the fixture, so they outlive a single test and have to be put back in TearDown.
class KeyBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Done first, so that whatever a test binds is stored in the temporary folder and no
        // earlier settings file is used.
        eng::Settings::getInstance()->setPath(dir_.file("settings.txt"));
        auto* node = eng::Node::create();
        td_.scene()->addChild(node);
        auto* keys = eng::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, eng::Event*) { log_.push_back(pressed(k)); };
        keys->onKeyReleased = [this](KeyCode k, eng::Event*) { log_.push_back(released(k)); };
        td_.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
        td_.step();
    }
    void TearDown() override {
        // A test that stops early may leave a capture waiting. Its callback refers to a local
        // variable of that test, so it must be gone before the next one presses a key.
        KeyBindings::cancelCapture();
        eng::Settings::getInstance()->reset();
    }
    // A press and a release at a place.
    void tap(SDL_Scancode place, SDL_Keycode printed) {
        input_.handle(keyEvent(SDL_KEYDOWN, place, printed));
        input_.handle(keyEvent(SDL_KEYUP, place, printed));
    }

    // Declared first and so destroyed last: the folder holding the settings file outlasts the
    // other members.
    testsupport::TempDir dir_;
    testsupport::TestDirector td_;
    Log log_;
    // No callbacks are given, as these tests send nothing but plain key presses and releases.
    eng::DesktopInput input_{eng::Size(1242, 2208), {}};
};

TEST_F(KeyBindingsTest, LettersGoByTheirPlaceSoWasdSteersOnAzerty) {
    // AZERTY prints Z, Q, S, D where QWERTY has W, A, S, D.
    tap(SDL_SCANCODE_W, SDLK_z);
    // The place of QWERTY's A prints Q on AZERTY, and the listener must still receive KeyCode::A.
    tap(SDL_SCANCODE_A, SDLK_q);
    tap(SDL_SCANCODE_M, SDLK_COMMA);  // no action: still the place's letter
    EXPECT_EQ(log_, (Log{pressed(KeyCode::W), released(KeyCode::W), pressed(KeyCode::A),
                         released(KeyCode::A), pressed(KeyCode::M), released(KeyCode::M)}));
}

// A binding changes which place triggers an action, not the code the action sends: Up keeps
// sending KeyCode::W, now from the place of I. The place of W then has no action, and it does not
// fall back to its own letter either, since that letter would still steer up.
TEST_F(KeyBindingsTest, AReboundPlaceSendsTheActionAndTheOldPlaceFallsSilent) {
    ASSERT_TRUE(KeyBindings::bind(Action::Up, SDL_SCANCODE_I));
    tap(SDL_SCANCODE_I, SDLK_i);
    tap(SDL_SCANCODE_W, SDLK_w);
    EXPECT_EQ(log_, (Log{pressed(KeyCode::W), released(KeyCode::W)}))
        << "I steers up; W's place is no longer up";
    // The setting is stored as the scancode number under the action's own name.
    EXPECT_EQ(eng::Settings::getInstance()->getInt("key up"), SDL_SCANCODE_I);
}

// Before the call Up sits on W and Down on S. Up takes S, and Down gets the place Up has left, so
// no action ends up without a key. Tapping W's place therefore sends KeyCode::S, the code of Down.
TEST_F(KeyBindingsTest, BindingAPlaceInUseSwapsTheTwo) {
    ASSERT_TRUE(KeyBindings::bind(Action::Up, SDL_SCANCODE_S));
    EXPECT_EQ(KeyBindings::scancodeOf(Action::Up), SDL_SCANCODE_S);
    EXPECT_EQ(KeyBindings::scancodeOf(Action::Down), SDL_SCANCODE_W) << "no two on one key";
    tap(SDL_SCANCODE_W, SDLK_w);
    EXPECT_EQ(log_, (Log{pressed(KeyCode::S), released(KeyCode::S)}));
}

// A refused bind returns false and leaves the old binding alone, which is why Smash is still on
// its default 3 after the loop.
TEST_F(KeyBindingsTest, OnlyLettersAndDigitsCanBeBound) {
    for (SDL_Scancode refused :
         {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN, SDL_SCANCODE_SPACE, SDL_SCANCODE_TAB,
          SDL_SCANCODE_UP, SDL_SCANCODE_F11, SDL_SCANCODE_UNKNOWN}) {
        EXPECT_FALSE(KeyBindings::bind(Action::Smash, refused)) << SDL_GetScancodeName(refused);
    }
    EXPECT_EQ(KeyBindings::scancodeOf(Action::Smash), SDL_SCANCODE_3);
    // 9999 lies beyond SDL's scancode range. It bypasses bind(), so the check has to happen on
    // reading as well, and the default is used instead.
    eng::Settings::getInstance()->setInt("key smash", 9999);  // a hand-edited file
    EXPECT_EQ(KeyBindings::scancodeOf(Action::Smash), SDL_SCANCODE_3);
}

TEST_F(KeyBindingsTest, ACaptureTakesOnePressAndItsReleaseAndEscapeCancels) {
    int ended = 0;
    // The callback reports the end of the capture, whether a key was bound or Escape was pressed,
    // and ended counts the calls.
    KeyBindings::captureNext(Action::Shield, [&] { ++ended; });
    tap(SDL_SCANCODE_RETURN, SDLK_RETURN);  // not bindable: the capture waits
    EXPECT_TRUE(KeyBindings::capturing().has_value());
    // The press alone ends the capture, so the release arrives when nothing is being captured any
    // more. It must still be swallowed, or the log would show a lone release of Shield's key.
    tap(SDL_SCANCODE_K, SDLK_k);
    EXPECT_FALSE(KeyBindings::capturing().has_value());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(KeyBindings::scancodeOf(Action::Shield), SDL_SCANCODE_K);
    EXPECT_EQ(log_, Log{}) << "the captured keys reach nothing";

    KeyBindings::captureNext(Action::Shield, [&] { ++ended; });
    tap(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(KeyBindings::scancodeOf(Action::Shield), SDL_SCANCODE_K) << "Escape binds nothing";
    EXPECT_EQ(log_, Log{}) << "nor does it reach the game as the back key";
    // The same place works normally once the capture is over: K now sends KEY_2, the code of
    // Shield, for both press and release.
    tap(SDL_SCANCODE_K, SDLK_k);
    EXPECT_EQ(log_, (Log{pressed(KeyCode::KEY_2), released(KeyCode::KEY_2)}));
}

TEST_F(KeyBindingsTest, TheBindingsAreKeptInTheSettingsFile) {
    ASSERT_TRUE(KeyBindings::bind(Action::Left, SDL_SCANCODE_J));
    // Resetting and naming the same path again makes the value come from the file, not from
    // memory. No save is asked for in between, so a binding must not depend on one.
    eng::Settings::getInstance()->reset();
    eng::Settings::getInstance()->setPath(dir_.file("settings.txt"));
    EXPECT_EQ(KeyBindings::scancodeOf(Action::Left), SDL_SCANCODE_J) << "read back from the file";
    KeyBindings::resetToDefaults();
    EXPECT_EQ(KeyBindings::scancodeOf(Action::Left), SDL_SCANCODE_A);
}

// --- controller names ------------------------------------------------------------------------

struct PadNames {
    const char* name;
    eng::ControllerNames::PadKind kind;
    const char* bottom;  // ControllerButton::A, the place that presses
    const char* right;   // B, the back key
    const char* start;
};

class ControllerNamesTest : public ::testing::TestWithParam<PadNames> {};

// The kind of pad is passed in, so no controller needs to be connected. The button constants name
// places, not labels: on the pad whose A and B are printed the other way round, the bottom button,
// ControllerButton::A, is called "B". An unknown kind uses the common names A, B and Start.
TEST_P(ControllerNamesTest, NameTheButtonsAsThePadPrintsThem) {
    using eng::ControllerButton;
    const PadNames& pad = GetParam();
    EXPECT_EQ(eng::ControllerNames::buttonName(ControllerButton::A, pad.kind), pad.bottom);
    EXPECT_EQ(eng::ControllerNames::buttonName(ControllerButton::B, pad.kind), pad.right);
    EXPECT_EQ(eng::ControllerNames::buttonName(ControllerButton::START, pad.kind), pad.start);
}

INSTANTIATE_TEST_SUITE_P(
    Pads, ControllerNamesTest,
    ::testing::Values(PadNames{"Xbox", eng::ControllerNames::PadKind::Xbox, "A", "B", "Start"},
                      PadNames{"PlayStation", eng::ControllerNames::PadKind::PlayStation, "Cross",
                               "Circle", "Options"},
                      PadNames{"Nintendo", eng::ControllerNames::PadKind::Nintendo, "B", "A", "+"},
                      PadNames{"Generic", eng::ControllerNames::PadKind::Generic, "A", "B",
                               "Start"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
