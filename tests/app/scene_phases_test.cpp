// The game scene's phases played through touches and keys: title, home,
// run, game over and the new scene; the back key on the title and home
// screens with its quit toast; what a run's start reads from the store.

#include <gtest/gtest.h>

#include "app/GameDirector.h"
#include "engine/director/Director.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "hud/GameUI.h"
#include "hud/GameView.h"
#include "hud/Joystick.h"
#include "progress/DataManager.h"
#include "run/EnemyManager.h"
#include "screens/PauseView.h"
#include "screens/UpdateTutorialView.h"
#include "screens/kit/ToastManager.h"
#include "tests/support/game/GameWorld.h"

namespace {

// Plays the game scene through simulated taps, key presses and stepped frames, and tells the
// phases apart by what the player would notice: the picture on the title menu's button, the view's
// height, the joystick and the input listeners. Longer paths are walked in order, title tap first
// and play tap second, while shorter tests begin with a started run. Back-key timing and the
// carriage level run as parameterised cases, each in a fresh fixture. titleButtonImage gives an
// empty string for a missing or empty menu, so a wrong phase fails a comparison instead of
// crashing the test.
std::string titleButtonImage(GameScene* scene) {
    eng::Menu* menu = scene->getTitleMenu();
    if (menu == nullptr || menu->getChildrenCount() == 0) return {};
    return menu->getChildren().front()->getImageName();
}

class ScenePhases : public GameWorld {};

TEST_F(ScenePhases, TitleTapOpensHomeThenPlayStartsTheRunWhoseInputComesAfterAHalfSecond) {
    openScene();
    EXPECT_EQ(view()->getPosition(), eng::Vec2(0, -1246)) << "the title world shows";
    EXPECT_EQ(titleButtonImage(scene()), "titlepage/btn_tap.png");
    EXPECT_FALSE(ui()->getJoystick()->isVisible()) << "the HUD hides until the run";

    tapTitle();
    EXPECT_TRUE(scene()->isHomeOpen());
    EXPECT_EQ(titleButtonImage(scene()), "titlepage/btn_play.png");
    EXPECT_EQ(view()->getTitleMenus(), nullptr) << "the title view ended";

    tapPlay();
    EXPECT_FALSE(scene()->isHomeOpen());
    EXPECT_EQ(scene()->getTitleMenu(), nullptr);
    EXPECT_TRUE(ui()->getJoystick()->isVisible());
    // The slide from y -1246 to 0 ends before input starts, so the listeners are checked once here
    // and again a tenth of a second later.
    stepSeconds(0.5f);
    EXPECT_EQ(view()->getPosition(), eng::Vec2(0, 0)) << "the view slid down in 0.5 s";
    EXPECT_FALSE(ui()->hasTouchListener()) << "input waits for the boost timer";
    stepSeconds(0.1f);
    EXPECT_TRUE(ui()->hasTouchListener());
    EXPECT_TRUE(ui()->hasKeyListener());
}

TEST_F(ScenePhases, GameOverLeadsToTheEndingAndANewSceneAtTheTitle) {
    startRun();
    // Kept for an address comparison only. It must not be followed after the scene change, which
    // may have freed this scene.
    eng::Scene* runScene = td().scene();
    scene()->gameOver();
    EXPECT_TRUE(scene()->isGameOver());
    EXPECT_FALSE(ui()->hasTouchListener());
    td().pressKey(eng::KeyCode::BACK);
    EXPECT_EQ(childOfType<PauseView>(ui()), nullptr) << "no pause screen over the ending";
    // View at y 0: the titles come 1.5 s after the end of the run.
    stepSeconds(1.45f);
    bool titles = false;
    // Up to ten single frames, about 0.17 s at 60 frames a second, cover the time from 1.45 s to
    // roughly 1.62 s, so the titles may land a frame early or late.
    for (int i = 0; i < 10 && !titles; ++i) {
        step();
        for (eng::Node* child : ui()->getChildren()) titles |= child->getText() == "GAME OVER";
    }
    EXPECT_TRUE(titles);
    stepSeconds(3.0f + 0.6f);  // "change scene", then the half-second cross-fade
    ASSERT_NE(td().scene(), runScene);
    EXPECT_FALSE(scene()->isGameOver());
    EXPECT_EQ(titleButtonImage(scene()), "titlepage/btn_tap.png")
        << "a new scene opens at the title";
}

TEST_F(ScenePhases, ASecondGameOverChangesNothing) {
    startRun();
    ui()->setScore(150);
    // Empties the record, so the size taken after the first game over counts only what ending the
    // run sent.
    takeJavaCalls();
    scene()->gameOver();
    const size_t afterFirst = takeJavaCalls().size();
    // Taken after the first game over: anything the second one added to the HUD would change this
    // count.
    const size_t timers = ui()->getChildrenCount();
    scene()->gameOver();
    EXPECT_EQ(afterFirst, 2u) << "one score and one achievement";
    EXPECT_TRUE(takeJavaCalls().empty());
    EXPECT_EQ(ui()->getChildrenCount(), timers);
}

// A negative delay leaves the second press out, so a delay of 0 would still mean a second press,
// made at once.
struct BackCase {
    const char* name;
    float secondPressAfter;  // seconds; < 0 = no second press
    bool ends;
};

class BackKeyOnHome : public GameWorld, public testing::WithParamInterface<BackCase> {};

// The cases lie on both sides of the limit: a second press after 1.5 s ends the game, one after
// 2.1 s only shows the toast again.
TEST_P(BackKeyOnHome, ToastAndQuitOnlyForTwoPressesWithinTwoSeconds) {
    openScene();
    tapTitle();
    td().pressKey(eng::KeyCode::BACK);
    ASSERT_NE(ToastManager::getInstance()->getToast(), nullptr);
    EXPECT_FALSE(engine()->isEnding());
    if (GetParam().secondPressAfter >= 0.0f) {
        stepSeconds(GetParam().secondPressAfter);
        td().pressKey(eng::KeyCode::BACK);
        EXPECT_NE(ToastManager::getInstance()->getToast(), nullptr) << "the toast shows again";
    }
    EXPECT_EQ(engine()->isEnding(), GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(Presses, BackKeyOnHome,
                         testing::Values(BackCase{"Once", -1.0f, false},
                                         BackCase{"TwiceWithinTwoSeconds", 1.5f, true},
                                         BackCase{"TwiceAfterTwoSeconds", 2.1f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenePhases, OtherKeysOnTheHomeScreenAreNotBackPresses) {
    openScene();
    tapTitle();
    td().pressKey(eng::KeyCode::DOWN_ARROW);
    td().pressKey(eng::KeyCode::S);
    // The counter is checked as well as the ending, because a single key wrongly counted as a back
    // press would not end the game and would go unnoticed.
    EXPECT_EQ(scene()->getBackPresses(), 0);
    EXPECT_FALSE(engine()->isEnding());
}

TEST_F(ScenePhases, TheUpdateCountCountsHomeOpeningsUpToTwo) {
    for (int opening = 1; opening <= 3; ++opening) {
        openScene();
        tapTitle();
        // Openings 1, 2 and 3 must store 1, 2 and 2. The world stays the same through the loop, so
        // the count carries over from one scene to the next.
        EXPECT_EQ(eng::Settings::getInstance()->getInt("update count", 0), std::min(opening, 2))
            << "opening " << opening;
        EXPECT_EQ(childOfType<UpdateTutorialView>(scene()) != nullptr, opening == 2)
            << "the update hint shows on the second opening only";
    }
}

// The field reads the carriage level from the store the director handed it:
// a run lays carriages only once the carriage is bought.
class CarriageLevel : public GameWorld, public ::testing::WithParamInterface<int> {};

TEST_P(CarriageLevel, ARunLaysCarriagesOnlyWithTheCarriageBought) {
    // The level has to be in the store before startRun, since the run's start is what reads it.
    store()->updateDataTable(DataManager::kCarriageLevelKey, GetParam());
    startRun();
    EXPECT_EQ(GameDirector::getInstance()->getEnemyManager()->isCarriageEnabled(), GetParam() > 0);
}

INSTANTIATE_TEST_SUITE_P(ScenePhases, CarriageLevel, ::testing::Values(0, 1));

}  // namespace
