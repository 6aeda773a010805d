// The desktop's options panel in the assembled game, through the input a
// player gives: opened from the title by its button and by O, from the
// pause screen by its button; its volume steps and the sound switches
// agreeing; a key rebound on the panel by pressing it (the window's key
// events through DesktopInput) that then steers a run while its old key
// falls silent; the back key closing the panel alone.

#include <SDL_events.h>
#include <gtest/gtest.h>

#include "app/GameDirector.h"
#include "app/GameScene.h"
#include "engine/app/Application.h"
#include "engine/app/DesktopInput.h"
#include "engine/app/KeyBindings.h"
#include "engine/director/Director.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "hud/GameUI.h"
#include "progress/DataManager.h"
#include "screens/OptionsView.h"
#include "screens/PauseView.h"
#include "screens/kit/MenuItemImageSound.h"
#include "screens/kit/SoundManager.h"
#include "tests/support/game/GameWorld.h"

namespace {

using Action = eng::KeyBindings::Action;

SDL_Event key(Uint32 type, SDL_Scancode place) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = place;
    e.key.keysym.sym = SDL_GetKeyFromScancode(place);
    return e;
}

class OptionsWorld : public GameWorld {
protected:
    void SetUp() override {
        eng::Application::setHasKeyboard(true);  // the desktop, where the panel is
        GameWorld::SetUp();
    }
    void TearDown() override {
        GameWorld::TearDown();
        eng::Application::setHasKeyboard(false);
    }
    // A fresh install with both tutorials seen.
    void prepareInstall() override {
        store()->deleteDatas();
        store()->initManager();
        auto* settings = eng::Settings::getInstance();
        settings->reset();
        settings->setInt("first start", 1);
        settings->setInt("update count", 2);
        GameDirector::getInstance()->setIntroDone(true);
    }

    OptionsView* panel() const {
        return dynamic_cast<OptionsView*>(engine()->getRunningScene()->getChildByName("options"));
    }
    // The title's gear, once the title's buttons have dropped into place.
    void openFromTheTitle() {
        openScene();
        stepSeconds(1.0f);
        td().tap(1170.0f, 1970.0f);
        step();
    }
    // A key pressed and let go at a place of the keyboard, as the window gives it.
    void pressPlace(SDL_Scancode place, int heldFrames = 1) {
        input_.handle(key(SDL_KEYDOWN, place));
        step(heldFrames);
        input_.handle(key(SDL_KEYUP, place));
        step();
    }

    eng::DesktopInput input_{eng::Size(1242, 2208), {}};
};

TEST_F(OptionsWorld, OpensFromTheTitleByItsButtonAndByTheOKey) {
    openFromTheTitle();
    ASSERT_NE(panel(), nullptr) << "the gear right of the title's buttons opens it";
    td().tap(621.0f, 1104.0f);  // the middle of the panel: no button there
    step();
    EXPECT_FALSE(scene()->isHomeOpen()) << "the title under the panel heard nothing";
    td().pressKey(eng::KeyCode::BACK);
    step();
    EXPECT_EQ(panel(), nullptr) << "the back key closes it";
    EXPECT_FALSE(engine()->isEnding()) << "and only it";
    td().pressKey(eng::KeyCode::O);
    step();
    EXPECT_NE(panel(), nullptr);
}

TEST_F(OptionsWorld, VolumeStepsAndTheSwitchesAgree) {
    openScene();
    sound()->setPlayBackground(false);  // as the pause screen's switch leaves it
    td().pressKey(eng::KeyCode::O);
    step();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getMusicValue()->getString(), "OFF") << "the music switch is off";
    tapNode(panel()->getMusicUp());
    EXPECT_TRUE(sound()->isPlayBackground()) << "a volume above 0 is the switch on";
    EXPECT_EQ(sound()->getMusicVolume(), 10);
    EXPECT_EQ(panel()->getMusicValue()->getString(), "10");
    for (int i = 0; i < 12; ++i) panel()->stepEffects(-1);
    EXPECT_FALSE(sound()->isPlayEffect());
    EXPECT_EQ(panel()->getEffectsValue()->getString(), "OFF");
    EXPECT_TRUE(eng::Settings::getInstance()->getBool("effect_sound", false))
        << "the pause screen's switch, in the settings, says off too";
}

TEST_F(OptionsWorld, AKeyReboundOnThePanelSteersARunAndTheOldKeyFallsSilent) {
    openFromTheTitle();
    ASSERT_NE(panel(), nullptr);
    tapNode(panel()->getKeyButton(Action::Up));
    EXPECT_EQ(panel()->getKeyLabel(Action::Up)->getString(), "PRESS A KEY");
    pressPlace(SDL_SCANCODE_I);
    EXPECT_EQ(panel()->getKeyLabel(Action::Up)->getString(), "I");
    EXPECT_EQ(eng::Settings::getInstance()->getInt("key up"), SDL_SCANCODE_I) << "kept at once";
    td().pressKey(eng::KeyCode::BACK);
    step();
    ASSERT_EQ(panel(), nullptr);

    startRun();
    const int before = ui()->getMoveCount();
    pressPlace(SDL_SCANCODE_W, 30);
    EXPECT_EQ(ui()->getMoveCount(), before) << "W's place no longer steers";
    pressPlace(SDL_SCANCODE_I, 30);
    EXPECT_GT(ui()->getMoveCount(), before) << "I steers up";
}

TEST_F(OptionsWorld, OpensFromThePauseScreenAndTheBackKeyClosesItAlone) {
    startRun();
    td().pressKey(eng::KeyCode::BACK);
    step();
    PauseView* pause = childOfType<PauseView>(ui());
    ASSERT_NE(pause, nullptr);
    td().tap(127.0f, 2091.0f);  // the gear, top left, across from the credits
    step();
    ASSERT_NE(panel(), nullptr);
    td().pressKey(eng::KeyCode::BACK);
    step();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_NE(childOfType<PauseView>(ui()), nullptr) << "the run stays paused under it";
    EXPECT_TRUE(engine()->isPaused());
}

}  // namespace
