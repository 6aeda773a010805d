// When the game scene shows the tutorials, played from the title on the
// headless director: the how-to-play pages 0.55 s into the first run of an
// installation only, and the update hint on the second opening of the home
// screen only. The settings live in a temporary directory.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameDirector.h"
#include "app/GameScene.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "progress/DataManager.h"
#include "screens/TutorialView.h"
#include "screens/UpdateTutorialView.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestDirector.h"

namespace {

// Taps its way from the title into a run and looks for tutorial overlays among the game scene's
// children. SetUp clears the stored flags once per test, while openTitle() builds a new scene and
// leaves them alone, so each further opening acts as a later start of the same installation. The
// calls build on each other: openTitle(), then tapTitle() to reach the home screen, then tapPlay()
// to start the run.
class TutorialSceneWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // Being static, the directory is made once and outlives every test of this fixture.
        static testsupport::TempDir dataDir;  // the store keeps its first directory
        auto* files = eng::FileUtils::getInstance();
        files->setWritablePath(dataDir.path());
        if (const char* assets = std::getenv("CRYPTAL_ASSET_DIR")) files->setSearchPaths({assets});
        auto* director = GameDirector::getInstance();
        director->createManager();
        director->getDataManager()->initManager();
        director->setIntroDone(true);
        // A fresh install's flags.
        eng::Settings* settings = eng::Settings::getInstance();
        settings->reset();
        settings->removeKey("first start");
        settings->removeKey("update count");
        // A fixed seed gives each test the same random sequence.
        eng::Random::getInstance()->seed(7);
        td_ = std::make_unique<testsupport::TestDirector>(false);
    }
    // The director is destroyed first, then the pool is emptied, so autoreleased objects do not
    // linger into the next test.
    void TearDown() override {
        td_.reset();
        eng::AutoreleasePool::getInstance().clear();
    }

    GameScene* openTitle() {
        td_->runScene(GameScene::createScene());
        td_->step();
        return scene();
    }
    // The cast is unchecked and relies on the child of that name being the GameScene layer.
    GameScene* scene() const {
        return static_cast<GameScene*>(td_->scene()->getChildByName(GameScene::kLayerName));
    }
    // Looks at direct children only and returns the first match, or null when that overlay is not
    // shown.
    template <typename View>
    View* overlay() const {
        for (eng::Node* child : scene()->getChildren()) {
            if (auto* view = dynamic_cast<View*>(child)) return view;
        }
        return nullptr;
    }
    void tapTitle() {
        td_->tap(621, 693);
        td_->step();
    }
    void tapPlay() {
        td_->tap(621, 820);
        td_->step();
    }

    std::unique_ptr<testsupport::TestDirector> td_;
};

TEST_F(TutorialSceneWorld, FirstRunShowsTheTutorialAfter0_55SecondsAndNeverAgain) {
    openTitle();
    tapTitle();
    tapPlay();
    td_->stepSeconds(0.5f);
    EXPECT_EQ(overlay<TutorialView>(), nullptr) << "not before the run's input is live";
    // Brings the wait to 0.6 s, just past the 0.55 s mark.
    td_->stepSeconds(0.1f);
    TutorialView* tutorial = overlay<TutorialView>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->getLocalZOrder(), 100);
    EXPECT_EQ(eng::Settings::getInstance()->getInt("first start", 0), 1);

    openTitle();
    tapTitle();
    tapPlay();
    // Well beyond 0.55 s, so a tutorial that was merely late would be caught.
    td_->stepSeconds(1.0f);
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
        // The stored count goes 1, 2, 2: it stops at 2, and so the third opening shows no hint.
        EXPECT_EQ(eng::Settings::getInstance()->getInt("update count", 0), opening < 2 ? 1 : 2);
    }
}

}  // namespace
