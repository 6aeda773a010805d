// The HUD's input during a run: the move step of one grid move per 0.2 s
// cycle, touch routing when the first finger lands on a skill button, the
// joystick pictures reset by any finger, and the desktop steering keys.

#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Sprite.h"
#include "hud/Joystick.h"
#include "hud/SkillButton.h"
#include "screens/PauseView.h"
#include "tests/support/game/GameWorld.h"

// Plays runs and feeds them fingers, keys and controller events, then reads the result from the
// UI. The steering tests share a path: start a run, send input, step frames, and compare the
// direction code, move count and move timer. All steering sources meet in that one direction code,
// so they are held to the same pace and to the same idle state on release. Other tests check that
// input stays away from the run before it is live or while a modal screen is up, and that
// controller buttons fire skills or pause.
class HudInput : public GameWorld {};

TEST_F(HudInput, AHeldDirectionMovesOncePerCycleOfTwelveOrThirteenFrames) {
    startRun();
    holdJoystick(100, 0);
    std::vector<int> at;
    int last = ui()->getMoveCount();
    // 120 frames are 2 s, room for nine full cycles even at 13 frames each; asking for 8 moves
    // leaves some slack for the start.
    for (int frame = 1; frame <= 120; ++frame) {
        step();
        if (ui()->getMoveCount() != last) at.push_back(frame);
        last = ui()->getMoveCount();
    }
    EXPECT_EQ(ui()->getDirectionCode(), Joystick::kRight);
    ASSERT_GE(at.size(), 8u);
    EXPECT_LE(at.front(), 13) << "the first move closes the running cycle";
    for (size_t i = 1; i < at.size(); ++i) {
        const int gap = at[i] - at[i - 1];
        // 0.2 s is 12 frames of 1/60 s, but a sum of float frame times can fall just short at the
        // twelfth and close on the thirteenth.
        EXPECT_TRUE(gap == 12 || gap == 13) << "gap " << gap << " after move " << i;
    }
}

TEST_F(HudInput, ReleasingClosesTheCycleAtOnce) {
    startRun();
    holdJoystick(0, -100);
    step(3);
    // No frame is stepped after the lift, so the direction, timer and stick must be reset while
    // the touch itself is handled.
    td().touchUp(0, kJoystickX, kJoystickY - 100);
    EXPECT_EQ(ui()->getDirectionCode(), Joystick::kNone);
    EXPECT_FLOAT_EQ(ui()->getMoveTimer(), GameUI::kMoveIdle);
    EXPECT_FALSE(ui()->getJoystick()->isActive());
    EXPECT_EQ(ui()->getJoystick()->getStick()->getPosition(), eng::Vec2(0, 0)) << "recentred";
}

TEST_F(HudInput, AFirstFingerOnASkillButtonIsTrackedAndBlocksTheJoystick) {
    startRun();
    // The touch point is taken from the button's picture, 5 units in from its corner, so it
    // follows the layout.
    const eng::Rect fill = ui()->getPowerAttackButton()->getFill()->getBoundingBox();
    td().touchDown(0, fill.origin.x + 5, fill.origin.y + 5);
    // Holds the id of the finger being followed, or -1 when there is none.
    EXPECT_EQ(ui()->getTrackedTouch(), 0);
    EXPECT_FALSE(ui()->getJoystick()->isActive()) << "it began off the joystick";
    holdJoystick(100, 0, /*id=*/1);
    EXPECT_FALSE(ui()->getJoystick()->isActive()) << "a second finger does not steer";
    // 30 frames cover at least two cycles, enough for a wrongly accepted finger to show.
    step(30);
    EXPECT_EQ(ui()->getDirectionCode(), Joystick::kNone);

    td().touchUp(1, kJoystickX + 100, kJoystickY);
    EXPECT_EQ(ui()->getJoystick()->getStick()->getImageName(), "joystick/img_joystick.png")
        << "any finger lifting resets the pictures";
    // The second finger was never the tracked one, so its lift resets the pictures but does not
    // free the joystick.
    EXPECT_EQ(ui()->getTrackedTouch(), 0);
    td().touchUp(0, fill.origin.x + 5, fill.origin.y + 5);
    EXPECT_EQ(ui()->getTrackedTouch(), -1);
    holdJoystick(100, 0, /*id=*/2);
    EXPECT_TRUE(ui()->getJoystick()->isActive()) << "the joystick is free again";
    EXPECT_EQ(ui()->getJoystick()->getStick()->getImageName(), "joystick/img_joystick_prs.png");
}

// The keys of one case are held down together; code is the direction they should add up to.
struct KeyCase {
    const char* name;
    std::vector<eng::KeyCode> keys;
    int code;
};

class SteeringKeys : public GameWorld, public testing::WithParamInterface<KeyCase> {};

TEST_P(SteeringKeys, HeldKeysSteerLikeTheJoystick) {
    startRun();
    // All keys go down before the next frame, so a diagonal is complete when the direction is
    // first read.
    for (eng::KeyCode key : GetParam().keys)
        engine()->getEventDispatcher()->dispatchKeyPressed(key);
    step();
    EXPECT_EQ(ui()->getDirectionCode(), GetParam().code);
    const int before = ui()->getMoveCount();
    // Two cycles of 13 frames, so two moves have time to close whichever length each cycle takes.
    step(26);
    EXPECT_EQ(ui()->getMoveCount() - before, 2) << "one move per cycle";
    for (eng::KeyCode key : GetParam().keys)
        engine()->getEventDispatcher()->dispatchKeyReleased(key);
    // Read without a frame in between: letting go of the last key must clear the direction at
    // once.
    EXPECT_EQ(ui()->getDirectionCode(), Joystick::kNone);
    EXPECT_FLOAT_EQ(ui()->getMoveTimer(), GameUI::kMoveIdle);
}

// Letters and arrows are both covered. Two keys combine into a diagonal: D with S gives 3,
// right-down, and left with up gives 5, left-up.
INSTANTIATE_TEST_SUITE_P(
    Keys, SteeringKeys,
    testing::Values(KeyCase{"DownArrow", {eng::KeyCode::DOWN_ARROW}, Joystick::kDown},
                    KeyCase{"S", {eng::KeyCode::S}, Joystick::kDown},
                    KeyCase{"ARightDownDiagonal", {eng::KeyCode::D, eng::KeyCode::S}, 3},
                    KeyCase{"LeftUp", {eng::KeyCode::LEFT_ARROW, eng::KeyCode::UP_ARROW}, 5},
                    KeyCase{"W", {eng::KeyCode::W}, Joystick::kUp}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudInput, KeysDoNothingBeforeTheRunsInputIsLive) {
    openScene();
    tapTitle();
    tapPlay();
    engine()->getEventDispatcher()->dispatchKeyPressed(eng::KeyCode::DOWN_ARROW);
    // About 0.33 s: longer than a move cycle, so a live key would have moved, yet short of the
    // 0.55 s before input opens.
    step(20);
    EXPECT_EQ(ui()->getMoveCount(), 0);
    engine()->getEventDispatcher()->dispatchKeyReleased(eng::KeyCode::DOWN_ARROW);
}

// Keys are held back exactly where touches are: the steering keys and the
// skill keys never reach the run under the pause screen, the first-run
// tutorial or a modal popup of the platform.
enum class Screen { Pause, FirstRunTutorial, PlatformPopup };

class KeysUnderAScreen : public GameWorld, public testing::WithParamInterface<Screen> {
protected:
    void prepareInstall() override {
        GameWorld::prepareInstall();
        // The run must own STRAIGHT, or key 1 would have nothing to fire and the readiness check
        // would prove nothing.
        store()->updateDataTable(DataManager::kStraightLevelKey, 1);
        // The tutorial is chosen by this setting before the run starts, which is why openTheScreen
        // has no branch for it.
        if (GetParam() == Screen::FirstRunTutorial)
            eng::Settings::getInstance()->setInt("first start", 0);
    }
    void openTheScreen() {
        if (GetParam() == Screen::Pause) ui()->onPause();
        if (GetParam() == Screen::PlatformPopup) {
            eng::Node* popup = eng::Node::create();
            auto* listener = eng::EventListenerTouchOneByOne::create();
            listener->setSwallowTouches(true);
            // The modal mark is what isBehindModal looks for; the swallowing above concerns
            // touches only.
            listener->setModal(true);
            listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
            engine()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, popup);
            // The popup goes on the director's overlay, not into the game scene, as a platform
            // popup is no part of the run.
            engine()->getOverlay()->addChild(popup);
        }
    }
};

TEST_P(KeysUnderAScreen, NeverReachTheRun) {
    startRun();
    openTheScreen();
    // Stops the test if no screen came up, since the checks below would then describe an ordinary
    // run.
    ASSERT_TRUE(engine()->getEventDispatcher()->isBehindModal(ui())) << "the screen is up";
    const int moves = ui()->getMoveCount();
    eng::EventDispatcher* keys = engine()->getEventDispatcher();
    keys->dispatchKeyPressed(eng::KeyCode::KEY_1);
    keys->dispatchKeyReleased(eng::KeyCode::KEY_1);
    keys->dispatchKeyPressed(eng::KeyCode::DOWN_ARROW);
    // The arrow stays down for 30 frames, over two move cycles, so steering that leaked through
    // would change the count.
    step(30);
    // This message and the next tell what went wrong when the check fails, not what is expected.
    EXPECT_TRUE(ui()->getStraightButton()->isReady()) << "1 fired STRAIGHT behind the screen";
    EXPECT_EQ(ui()->getMoveCount(), moves) << "the arrow steered behind the screen";
    keys->dispatchKeyReleased(eng::KeyCode::DOWN_ARROW);
}

// The back key is not held back by the first-run tutorial: as in any run, it
// opens the pause screen, which stays under the tutorial until it is closed.
class FirstRun : public GameWorld {
protected:
    void prepareInstall() override {
        GameWorld::prepareInstall();
        eng::Settings::getInstance()->setInt("first start", 0);
    }
};

TEST_F(FirstRun, TheBackKeyUnderTheTutorialOpensThePauseScreen) {
    startRun();
    // Makes sure the back key is really pressed under a modal screen.
    ASSERT_TRUE(engine()->getEventDispatcher()->isBehindModal(ui())) << "the tutorial is up";
    td().pressKey(eng::KeyCode::BACK);
    step();
    EXPECT_NE(childOfType<PauseView>(ui()), nullptr);
    EXPECT_TRUE(engine()->isPaused());
}

INSTANTIATE_TEST_SUITE_P(Screens, KeysUnderAScreen,
                         testing::Values(Screen::Pause, Screen::FirstRunTutorial,
                                         Screen::PlatformPopup),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Screen::Pause:
                                     return std::string("PauseScreen");
                                 case Screen::FirstRunTutorial:
                                     return std::string("FirstRunTutorial");
                                 // The default branch serves the popup case and gives the lambda a
                                 // return value on every path.
                                 default:
                                     return std::string("PlatformPopup");
                             }
                         });

// A game controller in a run: the left stick through the joystick's own
// eight sectors (not eight equal ones), the d-pad like the arrows.
struct StickCase {
    const char* name;
    eng::Vec2 stick;
    int code;
};

class ControllerSteering : public GameWorld, public testing::WithParamInterface<StickCase> {
protected:
    eng::EventDispatcher* pad() { return engine()->getEventDispatcher(); }
};

TEST_P(ControllerSteering, TheStickSteersInTheJoysticksSectorsOncePerCycle) {
    startRun();
    // Sent once: the stick keeps its last position until another event, so the frames below need
    // no repeat.
    pad()->dispatchControllerStick(GetParam().stick);
    step();
    EXPECT_EQ(ui()->getDirectionCode(), GetParam().code);
    const int before = ui()->getMoveCount();
    step(26);
    EXPECT_EQ(ui()->getMoveCount() - before, 2) << "one move per 0.2 s cycle";
    // An empty vector is the stick at rest. Joystick::directionCodeFor would read it as right, so
    // rest has to be caught before the sectors are consulted.
    pad()->dispatchControllerStick({});
    EXPECT_EQ(ui()->getDirectionCode(), Joystick::kNone) << "back at rest, like a lifted finger";
    EXPECT_FLOAT_EQ(ui()->getMoveTimer(), GameUI::kMoveIdle);
}

// The vectors are cosine and sine of the angle: (-0.94, -0.342) is -160 degrees, past the -155
// edge and so left; (0.7071, -0.7071) is -45, between -25 and -65 and so right-down.
INSTANTIATE_TEST_SUITE_P(
    Sticks, ControllerSteering,
    testing::Values(
        // 30 degrees: right-up for the joystick (25 < a <= 65), right for a 45-degree split.
        StickCase{"ThirtyDegreesIsRightUp", {0.866f, 0.5f}, 6},
        StickCase{"Down", {0.0f, -1.0f}, Joystick::kDown},
        StickCase{"TwentyDegreesBelowLeftIsLeft", {-0.94f, -0.342f}, Joystick::kLeft},
        StickCase{"FortyFiveDegreesDownRightIsRightDown", {0.7071f, -0.7071f}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudInput, TheDpadSteersLikeTheArrows) {
    startRun();
    auto* pad = engine()->getEventDispatcher();
    pad->dispatchControllerButton(eng::ControllerButton::DPAD_DOWN, true);
    pad->dispatchControllerButton(eng::ControllerButton::DPAD_RIGHT, true);
    step();
    EXPECT_EQ(ui()->getDirectionCode(), 3) << "down and right together: right-down";
    // Letting go of one direction leaves the other in force: the code falls from right-down to
    // down, not to none.
    pad->dispatchControllerButton(eng::ControllerButton::DPAD_RIGHT, false);
    step();
    EXPECT_EQ(ui()->getDirectionCode(), Joystick::kDown);
    pad->dispatchControllerButton(eng::ControllerButton::DPAD_DOWN, false);
    EXPECT_EQ(ui()->getDirectionCode(), Joystick::kNone);
}

struct SkillButtonCase {
    const char* name;
    eng::ControllerButton button;
    // A pointer to a getter, since the cases are listed before any GameUI exists; the test applies
    // it to the running one.
    SkillButton* (GameUI::*skill)() const;
};

class ControllerSkills : public GameWorld, public testing::WithParamInterface<SkillButtonCase> {
protected:
    void prepareInstall() override {
        GameWorld::prepareInstall();
        // The three skills must be in the store before the run starts, so that each case has one
        // to fire.
        for (const char* skill : {"DFSDFDF", "DSFSVD", "CVDSVFB"})
            store()->updateDataTable(skill, 1);
    }
};

TEST_P(ControllerSkills, AFaceButtonFiresItsSkill) {
    startRun();
    SkillButton* skill = (ui()->*GetParam().skill)();
    // A skill that was not ready from the start would pass the final check without having fired.
    ASSERT_TRUE(skill->isReady());
    engine()->getEventDispatcher()->dispatchControllerButton(GetParam().button, true);
    // Press and release come with no frame between them, so even the shortest tap has to count.
    engine()->getEventDispatcher()->dispatchControllerButton(GetParam().button, false);
    step();
    EXPECT_FALSE(skill->isReady()) << "the skill fired and cools down";
}

INSTANTIATE_TEST_SUITE_P(Buttons, ControllerSkills,
                         testing::Values(SkillButtonCase{"XIsStraight", eng::ControllerButton::X,
                                                         &GameUI::getStraightButton},
                                         SkillButtonCase{"YIsShield", eng::ControllerButton::Y,
                                                         &GameUI::getShieldButton},
                                         SkillButtonCase{"BIsSmash", eng::ControllerButton::B,
                                                         &GameUI::getPowerAttackButton}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudInput, StartPausesTheRun) {
    startRun();
    // No release is sent, so the press alone has to open the pause screen.
    engine()->getEventDispatcher()->dispatchControllerButton(eng::ControllerButton::START, true);
    step();
    EXPECT_NE(childOfType<PauseView>(ui()), nullptr);
    EXPECT_TRUE(engine()->isPaused());
}
