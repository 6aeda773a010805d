// The desktop window losing the focus: a run opens its pause screen, as the
// back key would, instead of freezing silently and resuming mid-fight; on the
// title and home screens only the sound waits for the focus to return.

#include <gtest/gtest.h>

#include "app/GameApplication.h"
#include "engine/director/Director.h"
#include "engine/platform/SimpleAudioPlayer.h"
#include "screens/PauseView.h"
#include "screens/kit/SoundManager.h"
#include "tests/support/game/GameWorld.h"

namespace {

class FocusLoss : public GameWorld {
protected:
    PauseView* pauseScreen() const { return childOfType<PauseView>(ui()); }
    static bool musicPlaying() {
        return eng::SimpleAudioPlayer::getInstance()->isBackgroundMusicPlaying();
    }

    GameApplication app;
};

TEST_F(FocusLoss, InARunOpensThePauseScreen) {
    startRun();
    app.applicationDidLoseFocus();
    step();
    ASSERT_NE(pauseScreen(), nullptr);
    EXPECT_TRUE(engine()->isPaused()) << "the fight waits for the player";
    app.applicationDidGainFocus();
    step();
    EXPECT_TRUE(engine()->isPaused()) << "coming back leaves the run paused until continued";
    app.applicationDidLoseFocus();
    step();
    int screens = 0;
    for (eng::Node* child : ui()->getChildren()) screens += dynamic_cast<PauseView*>(child) ? 1 : 0;
    EXPECT_EQ(screens, 1) << "losing the focus again opens no second pause screen";
}

TEST_F(FocusLoss, OnTheTitleOnlyHoldsTheSound) {
    openScene();
    sound()->playBackground();
    step();
    ASSERT_TRUE(musicPlaying());
    app.applicationDidLoseFocus();
    step();
    EXPECT_EQ(pauseScreen(), nullptr);
    EXPECT_FALSE(engine()->isPaused());
    EXPECT_FALSE(musicPlaying());
    app.applicationDidGainFocus();
    EXPECT_TRUE(musicPlaying()) << "the music goes on where it was";
}

}  // namespace
