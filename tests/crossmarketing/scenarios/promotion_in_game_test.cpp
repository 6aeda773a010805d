// The promotion in the game: the title shows the view once the local
// service offers a campaign (modal while shown), the play button removes a
// view still waiting for its pictures, and the interstitial at the end of a
// run sends its advertising log when it was watched.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bridge/IronSourceCommunicator.h"
#include "crossmarketing/CMPictureCache.h"
#include "crossmarketing/CMView.h"
#include "crossmarketing/CrossMarketing.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Sprite.h"
#include "hud/GameUI.h"
#include "services/ServiceAddress.h"
#include "tests/crossmarketing/cm_service_world.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/game/GameWorld.h"

namespace {

constexpr const char* kUuid = "u-7";

class PromotionInGame : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(ServiceAddress::setOverride(server.baseUrl()));
        client()->reset();
        client()->initialize("18", "Crossmarketing/img_close.png", "Crossmarketing/img_check.png",
                             "Crossmarketing/img_navigater.png");
        eng::FileUtils::getInstance()->writeStringToFile(kUuid, uuidFile());
    }
    void TearDown() override {
        eng::HttpClient::getInstance()->cancelAll();
        client()->reset();
        eng::FileUtils::getInstance()->removeFile(uuidFile());
        std::filesystem::remove_all(CMPictureCache::folder());  // the next test downloads again
        server.stop();
        ServiceAddress::setOverride("");
        GameWorld::TearDown();
    }
    static CrossMarketing* client() { return CrossMarketing::getInstance(); }
    static std::string uuidFile() {
        return eng::FileUtils::getInstance()->getWritablePath() + CrossMarketing::kUuidFile;
    }
    static std::string userPath() { return std::string("/v3/l/18/") + kUuid + "/"; }

    // The service's access answer, with a campaign of one picture when asked;
    // then the start-up requests, answered.
    void startService(bool campaign, bool pictureHangs = false) {
        testsupport::HttpTestResponse access;
        access.body = campaign ? R"({"badgePool": [], "cp": {"gameId": 31, "type": "video",
            "storeUrl": "market://g31", "resourceUrls": [")" +
                                     server.url("/cp/p.png") + R"("]}})"
                               : R"({"badgePool": [], "interstitialInterval": 0})";
        server.on(userPath() + "a", access);
        testsupport::HttpTestResponse picture;
        picture.body = CMServiceWorld::pngBytes(300, 400);
        picture.hang = pictureHangs;
        server.on("/cp/p.png", picture);
        client()->loginCrossmarketing();
        ASSERT_TRUE(
            td().stepUntil([] { return eng::HttpClient::getInstance()->getPendingCount() == 0; }));
    }
    bool hasTarget(const std::string& target) const {
        for (const auto& request : server.requests()) {
            if (request.target == target) return true;
        }
        return false;
    }

    testsupport::LocalHttpServer server;
};

TEST_F(PromotionInGame, TheTitleShowsTheViewAndItTakesTheTouchesUntilClosed) {
    startService(/*campaign=*/true);
    openScene();
    CMView* view = client()->getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getParent(), scene()) << "on the game scene's layer";
    ASSERT_TRUE(td().stepUntil([&] { return view->isTouchOn(); }));
    stepSeconds(CMView::kShowSeconds);

    tapTitle();
    EXPECT_FALSE(scene()->isHomeOpen()) << "the title's button lies under the modal view";

    tapNode(view->getCloseButtons().front());
    stepSeconds(CMView::kShowSeconds + 0.1f);
    EXPECT_EQ(client()->getView(), nullptr);
    tapTitle();
    EXPECT_TRUE(scene()->isHomeOpen());
}

TEST_F(PromotionInGame, StartingARunRemovesAViewStillWaitingForItsPictures) {
    startService(/*campaign=*/true, /*pictureHangs=*/true);
    openScene();
    ASSERT_NE(client()->getView(), nullptr);
    tapTitle();
    tapPlay();
    EXPECT_EQ(client()->getView(), nullptr);
    EXPECT_EQ(childOfType<CMView>(scene()), nullptr);
}

TEST_F(PromotionInGame, AWatchedInterstitialAtTheEndOfARunSendsItsLog) {
    startService(/*campaign=*/false);
    startRun();
    scene()->gameOver();
    stepSeconds(1.6f);  // the view is at the top: the titles come 1.5 s after the end
    takeJavaCalls();
    stepSeconds(3.0f);  // "change scene": a new scene, then the interstitial
    EXPECT_EQ(javaCalls("playInterstitial"), 1u);
    EXPECT_FALSE(hasTarget(userPath() + "ad/i")) << "not before it was watched";
    IronSourceCommunicator::getInstance()->callInterstitialSuccessed();
    ASSERT_TRUE(td().stepUntil([&] { return hasTarget(userPath() + "ad/i"); }));
}

}  // namespace
