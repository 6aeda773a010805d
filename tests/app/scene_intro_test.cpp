// The first game scene of a process opens with the loading scene and builds
// its own content at the hand-over; every later scene opens at the title.

#include <gtest/gtest.h>

#include "app/GameDirector.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/SimpleAudioPlayer.h"
#include "screens/IntroScene.h"
#include "services/ServiceAddress.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/game/GameWorld.h"
#include "userprivacy/UserPrivacy.h"

namespace {

class SceneIntro : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        GameDirector::getInstance()->setIntroDone(false);  // as at a process start
        UserPrivacy::destroyInstance();
        const std::string closed = testsupport::LocalHttpServer::closedBaseUrl();
        ASSERT_FALSE(closed.empty());
        ASSERT_TRUE(ServiceAddress::setOverride(closed));
    }
    void TearDown() override {
        eng::HttpClient::getInstance()->cancelAll();
        UserPrivacy::destroyInstance();
        ServiceAddress::setOverride("");
        GameDirector::getInstance()->setIntroDone(true);
        GameWorld::TearDown();
    }
    // Lets the refused policy request fail before the next frame.
    static void settle() {
        for (int i = 0; i < 1000 && eng::HttpClient::getInstance()->getPendingCount() > 0; ++i) {
            eng::HttpClient::getInstance()->poll();
        }
    }
};

TEST_F(SceneIntro, TheFirstSceneLoadsFirstAndBuildsItsContentAtTheHandOver) {
    openScene();  // the stand-in phone names no country: consent is not required
    settle();
    ASSERT_NE(childOfType<IntroScene>(scene()), nullptr) << "no loading scene in the first scene";
    EXPECT_EQ(scene()->getView(), nullptr) << "the game was built under the loading scene";
    EXPECT_TRUE(GameDirector::getInstance()->isIntroDone());
    EXPECT_EQ(scene()->getColor(), (eng::Color3B{16, 25, 25}));

    stepSeconds(4.0f - 2.0f / 60);  // openScene stepped one frame already
    EXPECT_EQ(scene()->getView(), nullptr) << "handed over before 4.0 s";
    EXPECT_EQ(javaCalls("loadCommunicator"), 1u);
    step();
    ASSERT_NE(scene()->getView(), nullptr) << "no game at 4.0 s";
    EXPECT_NE(scene()->getTitleMenu(), nullptr);
    EXPECT_EQ(childOfType<IntroScene>(scene()), nullptr);
    EXPECT_TRUE(eng::SimpleAudioPlayer::getInstance()->isBackgroundMusicPlaying())
        << "the music starts with the game";

    td().runScene(GameScene::createScene());
    step();
    EXPECT_EQ(childOfType<IntroScene>(scene()), nullptr) << "a later scene loaded again";
    EXPECT_NE(scene()->getView(), nullptr) << "a later scene opens at the title at once";
}

}  // namespace
