// The pause screen over a real run, played through touches and keys on the
// headless director: opening from the HUD's button and the back key, the
// frozen game behind it, continue, the music, sound and control switches,
// how-to-play and credits, and going home. A recording Java side stands in
// for the phone; the store and settings live in a temporary directory.

#include <gtest/gtest.h>

#include <string>

#include "app/GameDirector.h"
#include "app/GameScene.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SimpleAudioPlayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "hud/GameUI.h"
#include "hud/GameView.h"
#include "hud/Joystick.h"
#include "hud/SkillButton.h"
#include "progress/DataManager.h"
#include "screens/CreditView.h"
#include "screens/PauseView.h"
#include "screens/TitleView.h"
#include "screens/TutorialView.h"
#include "screens/kit/MenuItemImageSound.h"
#include "screens/kit/SoundManager.h"
#include "tests/screens/pictures.h"
#include "tests/support/game/GameWorld.h"

namespace {

// Every Java call answers 1 (done); the store and the settings are a fresh
// install's, with both tutorials seen and the sound off.
class PauseWorld : public GameWorld {
protected:
    PauseWorld() : GameWorld(JavaValue{1}) {}

    void prepareInstall() override {
        store()->deleteDatas();
        store()->initManager();
        // The reset comes before the values are set, since it would otherwise wipe them.
        auto* settings = eng::Settings::getInstance();
        settings->reset();
        // With 0 the joystick sits on the right and the left-hand switch shows off. Tapping that
        // switch stores 1.
        settings->setInt("setting key", 0);
        settings->setInt("first start", 1);
        settings->setInt("update count", 2);  // the update hint was seen
        // Both sound keys hold true when their switch is off, as the switch tests below show.
        // Storing false therefore starts every test with music and effects switched on.
        settings->setBool("background_sound", false);
        settings->setBool("effect_sound", false);
        GameDirector::getInstance()->setIntroDone(true);
    }

    // The open pause screen in the HUD, or null.
    PauseView* pauseView() const {
        PauseView* found = nullptr;
        for (eng::Node* child : ui()->getChildren()) {
            if (auto* view = dynamic_cast<PauseView*>(child)) {
                // The loop goes on after the first match so that a second pause screen is reported
                // rather than hidden.
                EXPECT_EQ(found, nullptr) << "two pause screens";
                found = view;
            }
        }
        return found;
    }

    // Returns null when the tap opened nothing. The pointer is good only while that screen is
    // open, so a test that continues the run has to fetch a new one.
    PauseView* openWithButton() {
        tapNode(ui()->getPauseButton());
        return pauseView();
    }

    static bool musicPlaying() {
        return eng::SimpleAudioPlayer::getInstance()->isBackgroundMusicPlaying();
    }
};

// --- opening and the frozen game ----------------------------------------------------------------

TEST_F(PauseWorld, PauseButtonOpensTheScreenOverTheHudAndFreezesTheGame) {
    startRun();
    ui()->setScore(42);
    PauseView* pause = openWithButton();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getLocalZOrder(), GameUI::kPauseDepth);
    EXPECT_EQ(pause->getDistanceLabel()->getString(), "42m");
    EXPECT_TRUE(engine()->isPaused());
    EXPECT_FALSE(ui()->getPauseButton()->isEnabled());

    // A timer and an action of the game stay where they were.
    eng::Node* probe = eng::Node::create();
    scene()->addChild(probe);
    int fired = 0;
    // The timer is due after 0.1 s and the move takes 1 s, so both would have finished within the
    // 2 seconds stepped below if the game were still running.
    probe->scheduleOnce([&fired](float) { ++fired; }, 0.1f, "probe");
    probe->runAction(eng::MoveBy::create(1.0f, {100, 0}));
    const eng::Vec2 viewAt = scene()->getView()->getPosition();
    stepSeconds(2.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(probe->getPositionX(), 0.0f);
    EXPECT_EQ(scene()->getView()->getPosition(), viewAt);
}

TEST_F(PauseWorld, TouchesReachOnlyThePauseScreen) {
    startRun();
    ASSERT_NE(openWithButton(), nullptr);
    // The finger goes down right on the joystick and drags diagonally, a gesture that would steer
    // in a running game. A tracked touch of -1 means that no finger is held.
    const eng::Vec2 stick = ui()->getJoystick()->getPosition();
    td().touchDown(3, stick.x, stick.y);
    td().touchMove(3, stick.x + 150, stick.y - 150);
    step();
    EXPECT_EQ(ui()->getTrackedTouch(), -1) << "the joystick never saw the finger";
    EXPECT_EQ(ui()->getDirectionCode(), Joystick::kNone);
    EXPECT_NE(pauseView(), nullptr);
    // The release is tested too, because letting go could still trigger something behind or on the
    // pause screen.
    td().touchUp(3, stick.x + 150, stick.y - 150);
    step();
    EXPECT_NE(pauseView(), nullptr);
}

TEST_F(PauseWorld, BackKeyOpensAndBackWhilePausedContinues) {
    startRun();
    td().pressKey(eng::KeyCode::BACK);
    step();
    ASSERT_NE(pauseView(), nullptr);
    EXPECT_TRUE(engine()->isPaused());

    // This press is meant for the pause screen. If the HUD heard it as well, a new pause screen
    // would open as the old one closed.
    td().pressKey(eng::KeyCode::BACK);
    step();
    EXPECT_EQ(pauseView(), nullptr) << "back continues; it opens no second screen";
    EXPECT_FALSE(engine()->isPaused());
    EXPECT_TRUE(ui()->getPauseButton()->isEnabled());
    EXPECT_TRUE(ui()->hasKeyListener());

    // A third press shows that the HUD's own listener works after the run continues, not just that
    // it exists.
    td().pressKey(eng::KeyCode::BACK);
    step();
    EXPECT_NE(pauseView(), nullptr) << "the HUD's back key works again";
}

TEST_F(PauseWorld, ContinueButtonResumesTheGameAndTheMusic) {
    startRun();
    sound()->playBackground();
    step();
    // Confirms that music is playing before the pause, so the silence checked afterwards comes
    // from the pause itself.
    ASSERT_TRUE(musicPlaying());
    PauseView* pause = openWithButton();
    EXPECT_FALSE(musicPlaying()) << "paused with the game";
    tapNode(pause->getContinueItem());
    EXPECT_EQ(pauseView(), nullptr);
    EXPECT_FALSE(engine()->isPaused());
    EXPECT_TRUE(musicPlaying());
}

// --- switches
// -------------------------------------------------------------------------------------

TEST_F(PauseWorld, MusicOffThenOnWhilePausedPlaysAndKeepsPlaying) {
    startRun();
    sound()->playBackground();
    PauseView* pause = openWithButton();
    // Index 0 is on and index 1 is off for the music and sound switches.
    ASSERT_EQ(pause->getMusicSwitch()->getSelectedIndex(), 0u);
    tapNode(pause->getMusicSwitch());
    EXPECT_EQ(pause->getMusicSwitch()->getSelectedIndex(), 1u);
    EXPECT_FALSE(sound()->isPlayBackground());
    // The stored flag means "off", so it turns true when the music is switched off.
    EXPECT_TRUE(eng::Settings::getInstance()->getBool("background_sound", false));
    tapNode(pause->getMusicSwitch());
    EXPECT_EQ(pause->getMusicSwitch()->getSelectedIndex(), 0u);
    EXPECT_TRUE(musicPlaying()) << "music on starts at once, behind the paused game";
    EXPECT_TRUE(engine()->isPaused());
    // Continuing resumes what the pause had held, and must not stop the music that was started in
    // between.
    tapNode(pause->getContinueItem());
    EXPECT_TRUE(musicPlaying());
}

TEST_F(PauseWorld, EffectsOffSilencesLaterEffectsAndResumesNone) {
    startRun();
    const int looping = sound()->playEffect("wind.mp3", true);
    // playEffect returns -1 when nothing plays, so a real id is needed here for the state check
    // below to mean anything.
    ASSERT_NE(looping, -1);
    PauseView* pause = openWithButton();
    tapNode(pause->getSoundSwitch());
    EXPECT_EQ(pause->getSoundSwitch()->getSelectedIndex(), 1u);
    EXPECT_TRUE(eng::Settings::getInstance()->getBool("effect_sound", false));
    tapNode(pause->getContinueItem());
    // Accepts any state but playing, so the effect may be paused, stopped or already forgotten.
    EXPECT_NE(eng::AudioPlayer::getInstance()->getState(looping),
              eng::AudioPlayer::AudioState::PLAYING)
        << "the paused effect is not resumed";
    // With effects off the two calls report silence differently: playEffect gives -1 and
    // playEffectSimple gives 0.
    EXPECT_EQ(sound()->playEffect("die.mp3", false), -1);
    EXPECT_EQ(sound()->playEffectSimple("pop2.mp3", false), 0u);

    // The screen is opened afresh, so the switch has to take its position from the kept state, not
    // from the earlier tap.
    PauseView* again = openWithButton();
    EXPECT_EQ(again->getSoundSwitch()->getSelectedIndex(), 1u) << "reopens showing off";
}

TEST_F(PauseWorld, ControlSwitchMovesTheJoystickAtOnceAndReopensInItsState) {
    startRun();
    // Both positions are noted before the switch is touched: the joystick must end up left of the
    // first and the skill button right of the second.
    const float right = ui()->getJoystick()->getPositionX();
    const float skillLeft = ui()->getStraightButton()->getIcon()->getPositionX();
    PauseView* pause = openWithButton();
    EXPECT_EQ(pause->getControlSwitch()->getSelectedIndex(), 1u) << "joystick right: left hand off";
    tapNode(pause->getControlSwitch());
    EXPECT_EQ(eng::Settings::getInstance()->getInt("setting key", 0), 1);
    EXPECT_LT(ui()->getJoystick()->getPositionX(), right) << "moved behind the pause screen";
    EXPECT_GT(ui()->getStraightButton()->getIcon()->getPositionX(), skillLeft)
        << "the skills went right";
    EXPECT_EQ(pause->getControlSwitch()->getSelectedIndex(), 0u);

    tapNode(pause->getContinueItem());
    PauseView* again = openWithButton();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getControlSwitch()->getSelectedIndex(), 0u) << "left hand on";
    tapNode(again->getControlSwitch());
    // Switching back must restore the very same x, so the comparison is exact. A layout that
    // shifted the joystick by an offset on each switch could drift and fail here.
    EXPECT_EQ(ui()->getJoystick()->getPositionX(), right);
}

TEST_F(PauseWorld, ButtonsClickAndSwitchesStaySilent) {
    startRun();
    PauseView* pause = openWithButton();
    auto* simple = eng::SimpleAudioPlayer::getInstance();
    // Opening the pause screen may have left a click playing. Clearing it makes the counts below
    // start from 0.
    simple->stopAllEffects();
    tapNode(pause->getMusicSwitch());
    tapNode(pause->getControlSwitch());
    EXPECT_EQ(simple->getPlayingEffectCount(), 0u) << "a switch makes no click";
    tapNode(pause->getCreditItem());
    // Exactly one effect, so a button that clicked twice would fail as well.
    EXPECT_EQ(simple->getPlayingEffectCount(), 1u) << "a button clicks";
}

// --- sub-panels
// --------------------------------------------------------------------------------------

TEST_F(PauseWorld, HowToPlayShowsTheTutorialOverThePauseScreen) {
    startRun();
    PauseView* pause = openWithButton();
    tapNode(pause->getHowToPlayItem());
    TutorialView* tutorial = childOfType<TutorialView>(pause);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->getLocalZOrder(), PauseView::kTutorialDepth);
    // It takes two taps at the same spot to close the tutorial. Both land above the pause screen,
    // which must still be open afterwards.
    td().tap(621, 237);
    step();
    td().tap(621, 237);
    step();
    EXPECT_EQ(pause->getChildByName("tutorial"), nullptr);
    EXPECT_EQ(childOfType<TutorialView>(pause), nullptr);
    EXPECT_EQ(pauseView(), pause) << "the tutorial's taps did not reach the pause buttons";
    EXPECT_TRUE(engine()->isPaused());
}

// Every state of every item, pressed looks included, with the credits and
// the tutorial open over the screen.
TEST_F(PauseWorld, EveryPictureOfTheScreenAndItsPanelsLoads) {
    startRun();
    PauseView* pause = openWithButton();
    tapNode(pause->getCreditItem());
    // Called directly, because the open credits swallow touches and a tap on the how-to-play
    // button would not reach it.
    pause->onHowToPlay();
    // Comparing with an empty list makes a failure print the names of the pictures that did not
    // load.
    EXPECT_EQ(missingPictures(pause), std::vector<std::string>{});
    // The left-hand switch starts at index 1, so the selected item is the "off" one. Its pressed
    // look must be the same picture as the file named here, without a separate pressed variant.
    auto* control = dynamic_cast<eng::MenuItemImage*>(pause->getControlSwitch()->getSelectedItem());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->getSelectedImage()->getImageName(), "pausepage/btn_lefthandoff.png")
        << "the left-hand pictures are their own pressed looks";
}

TEST_F(PauseWorld, CreditsSwallowTouchesUntilClosed) {
    startRun();
    PauseView* pause = openWithButton();
    tapNode(pause->getCreditItem());
    CreditView* credits = childOfType<CreditView>(pause);
    ASSERT_NE(credits, nullptr);
    tapNode(pause->getContinueItem());  // under the credits' dimmer
    EXPECT_EQ(pauseView(), pause) << "continue under the credits does nothing";
    tapNode(credits->getCloseItem());
    EXPECT_EQ(childOfType<CreditView>(pause), nullptr);
    // The same tap that did nothing under the credits now continues the run, so it was the credits
    // that held it back.
    tapNode(pause->getContinueItem());
    EXPECT_EQ(pauseView(), nullptr);
}

// The credits and the tutorial are sub-panels of the pause screen: they hold
// back every key but the back key, which still continues the run.
TEST_F(PauseWorld, TheBackKeyContinuesTheRunFromTheCreditsAndTheTutorial) {
    startRun();
    PauseView* pause = openWithButton();
    tapNode(pause->getCreditItem());
    ASSERT_NE(childOfType<CreditView>(pause), nullptr);
    td().pressKey(eng::KeyCode::BACK);
    step();
    EXPECT_EQ(pauseView(), nullptr) << "back over the credits continues the run";
    EXPECT_FALSE(engine()->isPaused());

    // The earlier screen went away with the back key, so the pointer is replaced before it is used
    // again.
    pause = openWithButton();
    ASSERT_NE(pause, nullptr);
    tapNode(pause->getHowToPlayItem());
    ASSERT_NE(childOfType<TutorialView>(pause), nullptr);
    td().pressKey(eng::KeyCode::BACK);
    step();
    EXPECT_EQ(pauseView(), nullptr) << "back over the tutorial continues the run";
    EXPECT_FALSE(engine()->isPaused());
}

// --- home
// -------------------------------------------------------------------------------------------

TEST_F(PauseWorld, HomeAbandonsTheRunAndOpensANewSceneAtTheTitle) {
    // A best distance of 5 is stored before the run starts, so that the score of 80 set below
    // would replace it if going home saved the run.
    GameDirector::getInstance()->getDataManager()->updateDataTable(DataManager::kBestDistanceKey,
                                                                   5);
    startRun();
    // Kept only to compare addresses. The scene behind it may be gone once home is chosen, so it
    // must not be used for anything else.
    GameScene* old = scene();
    ui()->setScore(80);  // further than the best: still nothing is stored
    PauseView* pause = openWithButton();
    takeJavaCalls();
    tapNode(pause->getHomeItem());
    EXPECT_FALSE(engine()->isPaused());
    // The new scene does not have to be there at once, and 0.6 s gives the change time to finish.
    stepSeconds(0.6f);
    ASSERT_NE(scene(), old);
    EXPECT_FALSE(scene()->isHomeOpen());
    EXPECT_NE(scene()->getTitleMenu(), nullptr);
    EXPECT_NE(childOfType<TitleView>(scene()->getView()), nullptr)
        << "the new scene opens at the title";
    // Three more seconds give a late save or score submission the chance to happen before both are
    // checked.
    stepSeconds(3.0f);
    EXPECT_EQ(GameDirector::getInstance()->getDataManager()->selectDataTable(
                  DataManager::kBestDistanceKey),
              5);
    EXPECT_EQ(javaCalls("submitScore"), 0u);
}

}  // namespace
