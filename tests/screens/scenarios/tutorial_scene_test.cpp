// When the game scene shows the tutorials, played from the title on the
// headless director: the how-to-play pages 0.55 s into the first run of an
// installation only, and the update hint on the second opening of the home
// screen only. The store and the settings live in a temporary directory.

#include <gtest/gtest.h>

#include <string>

#include "app/GameDirector.h"
#include "engine/platform/Settings.h"
#include "screens/TutorialView.h"
#include "screens/UpdateTutorialView.h"
#include "tests/support/game/GameWorld.h"

namespace {

class TutorialSceneWorld : public GameWorld {
protected:
    // A fresh install's flags, over whatever the store holds.
    void prepareInstall() override {
        GameDirector::getInstance()->setIntroDone(true);
        eng::Settings* settings = eng::Settings::getInstance();
        settings->reset();
        settings->removeKey("first start");
        settings->removeKey("update count");
    }

    GameScene* openTitle() {
        openScene();
        return scene();
    }
    template <typename View>
    View* overlay() const {
        return childOfType<View>(scene());
    }
};

TEST_F(TutorialSceneWorld, FirstRunShowsTheTutorialAfter0_55SecondsAndNeverAgain) {
    openTitle();
    tapTitle();
    tapPlay();
    stepSeconds(0.5f);
    EXPECT_EQ(overlay<TutorialView>(), nullptr) << "not before the run's input is live";
    stepSeconds(0.1f);
    TutorialView* tutorial = overlay<TutorialView>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->getLocalZOrder(), 100);
    EXPECT_EQ(eng::Settings::getInstance()->getInt("first start", 0), 1);

    openTitle();
    tapTitle();
    tapPlay();
    stepSeconds(1.0f);
    EXPECT_EQ(overlay<TutorialView>(), nullptr) << "the second run starts without it";
}

TEST_F(TutorialSceneWorld, UpdateHintOnTheSecondOpeningOfTheHomeScreenOnly) {
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        openTitle();
        tapTitle();
        UpdateTutorialView* hint = overlay<UpdateTutorialView>();
        EXPECT_EQ(hint != nullptr, opening == 2);
        if (hint != nullptr) {
            EXPECT_EQ(hint->getLocalZOrder(), 500);
        }
        EXPECT_EQ(eng::Settings::getInstance()->getInt("update count", 0), opening < 2 ? 1 : 2);
    }
}

}  // namespace
