// The title view in a plain running scene: the rating reminder across eight
// title displays, the best score, the entrance of the logo and the buttons,
// the dragon's flight, and the five buttons reaching the Java layer (a
// recording Java side stands in for the phone).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/GSCommunicator.h"
#include "bridge/JavaSide.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "progress/DataManager.h"
#include "screens/TitleView.h"
#include "screens/kit/MenuItemImageSound.h"
#include "tests/screens/kit/ui_kit_world.h"
#include "tests/screens/pictures.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestRunHost.h"
#include "tests/support/bridge/RecordingJavaSide.h"

namespace {

// Puts a TitleView on the running layer of UiKitWorld and checks what it shows and which Java
// calls it causes. Settings and game data live in temporary directories, and the installed Java
// side writes every call as text into calls_, which the tests read back. State set up before
// display(), such as the rating count or the best distance, is what the new view picks up, so the
// order is prepare, display, then look. Timed checks step the clock by the sum of the delays and
// durations involved, while button checks tap at fixed coordinates and compare the recorded text.
class TitleWorld : public UiKitWorld {
protected:
    // The settings path changes before a test can create a view, so the rating counters are
    // written to settingsDir_. The recorder is handed calls_ as it moves into JavaSide, which is
    // how the fixture can still read the calls afterwards.
    void SetUp() override {
        UiKitWorld::SetUp();
        eng::Settings::getInstance()->setPath(settingsDir_.file("settings.txt"));
        // Every Java call is recorded and answers 1 (done).
        previousSide_ = JavaSide::install(
            std::make_unique<testsupport::RecordingJavaSide>(calls_, JavaValue{1}));
    }
    // Undoes SetUp in reverse. Reinstalling the previous side hands back the recorder, which is
    // destroyed at once because the result is not kept. The settings are a singleton, so without
    // the reset a rating count would carry over into the next test.
    void TearDown() override {
        JavaSide::install(std::move(previousSide_));
        eng::Settings::getInstance()->reset();
        UiKitWorld::TearDown();
    }

    // One title display: a new view at the origin of the running layer.
    TitleView* display() {
        // A second display within one test ends the earlier view first, so the layer does not
        // collect several titles.
        if (view_ != nullptr) view_->endTitle();
        view_ = TitleView::create();
        layer()->addChild(view_);
        // This frame counts towards all later timing: when display() returns, the view's actions
        // are already one sixtieth of a second old.
        step();
        return view_;
    }

    // Searching backwards from position 0 can match only at the start, so this keeps calls that
    // begin with the prefix. Unless calls_ is cleared, the result covers all displays of the test
    // so far.
    std::vector<std::string> popups() const {
        std::vector<std::string> found;
        for (const std::string& call : *calls_) {
            if (call.rfind("onPopup(", 0) == 0) found.push_back(call);
        }
        return found;
    }

    // The best distance in the game data store the host hands out.
    void setBest(int best) {
        // The manager is initialised before the value goes in, and the host then points at the
        // fixture's own store. Call this before display().
        store_.initManager();
        store_.updateDataTable(DataManager::kBestDistanceKey, best);
        host_.dataManager = &store_;
    }

    // The default of -1 tells a missing key from 0, which is a real count: the one stored on every
    // fourth display.
    static int rating() { return eng::Settings::getInstance()->getInt("rating", -1); }
    static int ratingPop() { return eng::Settings::getInstance()->getInt("rating pop", 0); }

    testsupport::TempDir settingsDir_;
    testsupport::TempDir storeDir_;
    // Declared after storeDir_ because its initialiser needs that path; members are destroyed in
    // reverse, so the store goes before its directory.
    DataManager store_{storeDir_.path()};
    testsupport::TestRunHost host_;
    std::shared_ptr<std::vector<std::string>> calls_ = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<JavaSide> previousSide_;
    TitleView* view_ = nullptr;  // owned by the layer
};

// --- rating reminder ------------------------------------------------------------------------

TEST_F(TitleWorld, RatingBadgeOnEveryFourthDisplayPopupOnlyTheFirstTime) {
    // What must hold after one display. The popup figure is a running total, not the number shown
    // by that display.
    struct Expected {
        int rating;
        bool badge;
        size_t popups;
        int ratingPop;
    };
    // The count runs 1, 2, 3 and wraps to 0, and the badge comes with the 0. At the eighth display
    // the badge returns but the total stays at 1, because "rating pop" was already set at the
    // fourth.
    const Expected displays[] = {
        {1, false, 0, 0}, {2, false, 0, 0}, {3, false, 0, 0}, {0, true, 1, 1},
        {1, false, 1, 1}, {2, false, 1, 1}, {3, false, 1, 1}, {0, true, 1, 1},
    };
    int number = 0;
    for (const Expected& expected : displays) {
        ++number;
        TitleView* view = display();
        SCOPED_TRACE("title display " + std::to_string(number));
        EXPECT_EQ(rating(), expected.rating);
        EXPECT_EQ(view->getRatingBadge() != nullptr, expected.badge);
        EXPECT_EQ(popups().size(), expected.popups);
        EXPECT_EQ(ratingPop(), expected.ratingPop);
    }
    EXPECT_EQ(popups().front(), "onPopup(I love you. Rating us !!)");
}

TEST_F(TitleWorld, BadgeSitsBelowTheTopFadesInAndKeepsHopping) {
    // Starting from 3 makes the very next display the fourth one, so the badge is there without
    // three displays before it.
    eng::Settings::getInstance()->setInt("rating", 3);
    TitleView* view = display();
    eng::Sprite* badge = view->getRatingBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(missingPictures(view), std::vector<std::string>{}) << "buttons, pressed looks, badge";
    EXPECT_EQ(badge->getAnchorPoint(), eng::Vec2(0.0f, 1.0f));
    EXPECT_EQ(badge->getPositionX(), 160.0f);
    // Its resting height is 2148. The frame run by display() has already lifted it a little, hence
    // the wide tolerance.
    EXPECT_NEAR(badge->getPositionY(), 2208.0f - 60.0f, 15.0f) << "its first hop is under way";
    stepSeconds(0.35f);
    EXPECT_EQ(badge->getOpacity(), 255);
    // One cycle is 0.5 + 0.3 + 0.2 s of hops and 3 s of rest: mid-hop of the
    // second cycle it is up, at rest it is back in place.
    stepSeconds(4.0f - 0.35f + 0.25f);
    EXPECT_GT(badge->getPositionY(), 2148.0f + 20.0f) << "the first hop of the next cycle";
    // Now 6.25 s in, which is 2.25 s into the second cycle: past its 1 s of hops and inside the 3
    // s rest.
    stepSeconds(2.0f);
    EXPECT_NEAR(badge->getPositionY(), 2148.0f, 0.01f);
}

// --- best score -------------------------------------------------------------------------------

struct BestCase {
    const char* name;
    int best;
    const char* shown;
};

// Joins the fixture with a parameter, so each case gets its own store and settings.
class TitleBestScore : public TitleWorld, public ::testing::WithParamInterface<BestCase> {};

TEST_P(TitleBestScore, ShowsTheStoredBestInMetres) {
    setBest(GetParam().best);
    TitleView* view = display();
    EXPECT_EQ(view->getBestCaption()->getString(), "BEST SCORE");
    EXPECT_EQ(view->getBestValue()->getString(), GetParam().shown);
    EXPECT_EQ(view->getBestValue()->getPosition(), eng::Vec2(621.0f, 855.0f));
    EXPECT_EQ(view->getBestValue()->getOpacity(), 0) << "fades in after 0.3 s";
    // The 0.3 s wait, the 0.35 s fade and 0.05 s of margin.
    stepSeconds(0.3f + 0.35f + 0.05f);
    EXPECT_EQ(view->getBestValue()->getOpacity(), 255);
    EXPECT_EQ(view->getBestCaption()->getOpacity(), 255);
}

// The lambda turns the case name into the test's suffix, so names must be unique and alphanumeric.
// The zero case makes sure that an empty record still reads "0m" instead of a blank.
INSTANTIATE_TEST_SUITE_P(Title, TitleBestScore,
                         ::testing::Values(BestCase{"Zero", 0, "0m"},
                                           BestCase{"Stored", 1234, "1234m"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- entrance ---------------------------------------------------------------------------------

TEST_F(TitleWorld, LogoAndButtonsDropIntoPlaceOneAfterAnother) {
    TitleView* view = display();
    const std::vector<MenuItemImageSound*> items = {
        view->getRateItem(), view->getLikeItem(), view->getShareItem(), view->getAchievementItem(),
        view->getRankingItem()};
    // The centres are 189 apart and symmetrical about 621, the middle of the 1242 wide screen. The
    // tap tests aim at the same values.
    const float xs[] = {243, 432, 621, 810, 999};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->getOpacity(), 0) << "button " << i;
        // Every button starts 200 above its resting height of 1970, fully transparent.
        EXPECT_NEAR(items[i]->getPositionY(), 1970.0f + 200.0f, 0.01f) << "button " << i;
        EXPECT_EQ(items[i]->getPositionX(), xs[i]);
    }
    EXPECT_EQ(view->getLogo()->getOpacity(), 0);
    EXPECT_NEAR(view->getLogo()->getPositionY(), 1430.0f + 200.0f, 0.01f);

    // At 0.3 s the rate button (0.2 s) is falling, the ranking one (0.4 s) waits.
    stepSeconds(0.3f - 1.0f / 60.0f);
    EXPECT_LT(items[0]->getPositionY(), 2170.0f);
    EXPECT_GT(items[0]->getOpacity(), 0);
    EXPECT_NEAR(items[4]->getPositionY(), 2170.0f, 0.01f);
    EXPECT_EQ(items[4]->getOpacity(), 0);

    // Each fades in over its own delay and falls in 0.2 s: all in by 0.8 s.
    stepSeconds(0.55f);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_NEAR(items[i]->getPositionY(), 1970.0f, 0.01f) << "button " << i;
        EXPECT_EQ(items[i]->getOpacity(), 255) << "button " << i;
    }
    EXPECT_NEAR(view->getLogo()->getPositionY(), 1430.0f, 0.01f);
    EXPECT_EQ(view->getLogo()->getOpacity(), 255);
}

TEST_F(TitleWorld, DragonCrossesTheSkyIn15SecondsAndStartsAgain) {
    eng::Sprite* dragon = display()->getDragon();
    EXPECT_EQ(dragon->getOpacity(), 183);
    EXPECT_EQ(dragon->getAnchorPoint(), eng::Vec2(0.0f, 0.5f));
    // The flight covers 1542 units, from 1242 to -300, in 15 s. That is about 1.7 per frame, so
    // the frame already run fits the tolerance of 2.
    EXPECT_NEAR(dragon->getPositionX(), 1242.0f, 2.0f);
    stepSeconds(7.5f);
    EXPECT_NEAR(dragon->getPositionX(), (1242.0f - 300.0f) / 2.0f, 3.0f) << "half way";
    EXPECT_EQ(dragon->getPositionY(), 1850.0f);
    // About 0.5 s into the second flight the dragon has moved some 51 units from 1242, to roughly
    // 1190. Had it not restarted, it would be near -300.
    stepSeconds(7.5f + 0.5f);
    EXPECT_GT(dragon->getPositionX(), 1100.0f) << "back at the right edge after one flight";
}

TEST_F(TitleWorld, EndTitleRemovesTheView) {
    TitleView* view = display();
    EXPECT_EQ(view->getParent(), layer());
    view->endTitle();
    // Cleared because the view has been ended; a later display() would otherwise call endTitle()
    // through the old pointer.
    view_ = nullptr;
    step();
    EXPECT_TRUE(layer()->getChildren().empty());
}

// --- buttons ------------------------------------------------------------------------------------

struct ButtonCase {
    const char* name;
    float x;
    // Null when the expected text must be built while the test runs, from the leaderboard id.
    const char* call;
};

class TitleButtons : public TitleWorld, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(TitleButtons, TapReachesTheJavaLayer) {
    display();
    stepSeconds(1.0f);  // the buttons are in place
    // Drops whatever the display itself recorded, so the count of one below belongs to the tap
    // alone.
    calls_->clear();
    td().tap(GetParam().x, 1970.0f);
    step();
    const std::string expected =
        GetParam().call != nullptr
            ? std::string(GetParam().call)
            : "openLeaderBoard(" + std::string(GSCommunicator::leaderboardId()) + ")";
    ASSERT_EQ(calls_->size(), 1u);
    EXPECT_EQ(calls_->front(), expected);
}

// Share is left out since its tap causes no Java call at once; it has a test of its own.
INSTANTIATE_TEST_SUITE_P(
    Title, TitleButtons,
    ::testing::Values(ButtonCase{"Rate", 243, "goUrlLink(market://details?id=com.brovik.cryptal)"},
                      ButtonCase{"Like", 432, "goUrlLink(https://www.facebook.com/brovikgames)"},
                      ButtonCase{"Achievements", 810, "openAchievements()"},
                      ButtonCase{"Ranking", 999, nullptr /* the leaderboard and its id */}),
    [](const auto& info) { return std::string(info.param.name); });

// Share takes a screenshot first; the share sheet gets the best score once
// the file is written, and nothing when the capture failed.
TEST_F(TitleWorld, ShareSendsTheBestScoreAfterTheScreenshot) {
    setBest(321);
    display();
    stepSeconds(1.0f);
    calls_->clear();
    td().tap(621, 1970);
    step();
    EXPECT_TRUE(calls_->empty()) << "nothing before the picture exists";
    // Takes the waiting request out of the director. The test then plays the renderer's part by
    // calling the callback itself, with success or failure as it likes.
    auto capture = director()->takePendingCapture();
    ASSERT_TRUE(capture.has_value());
    EXPECT_EQ(capture->path, eng::FileUtils::getInstance()->getWritablePath() + "screenshot.png");
    capture->callback(true, capture->path);
    ASSERT_EQ(calls_->size(), 1u);
    EXPECT_EQ(calls_->front(), "initShareIntent(321)");

    td().tap(621, 1970);
    step();
    auto failed = director()->takePendingCapture();
    ASSERT_TRUE(failed.has_value());
    failed->callback(false, failed->path);
    // Still the one call from the first, successful share.
    EXPECT_EQ(calls_->size(), 1u);
}

}  // namespace
