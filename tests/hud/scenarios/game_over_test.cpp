// The end of a run: the score and the distance achievements, the strict
// best-distance test, the ending backdrop (stars from row 11, the jewel
// band), the skip of the scroll back, and the horse's reward box.

#include <gtest/gtest.h>

#include <functional>

#include "app/GameDirector.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "hud/EndingBackdrop.h"
#include "hud/GameOverRecord.h"
#include "progress/DataManager.h"
#include "run/EnemyManager.h"
#include "run/Player.h"
#include "tests/support/game/GameWorld.h"

namespace {

// These tests end a run by calling gameOver on the scene with a chosen distance, row or view
// position, then look at what it leaves in the store, in the recorded Java calls and in the node
// tree. The tree is searched by walking a node and its descendants and counting those that match a
// text or picture name. State that gameOver reads, such as the score or the stored best, has to be
// in place before the call. Later stages of the ending are reached by stepping the clock. The last
// group works on the title and home screens, where a box on the horse can pay out jewels.
int countNodes(eng::Node* node, const std::function<bool(eng::Node*)>& match) {
    int count = match(node) ? 1 : 0;
    for (eng::Node* child : node->getChildren()) count += countNodes(child, match);
    return count;
}

// The text has to match exactly, and the root itself is looked at too. Visibility plays no part,
// so a hidden label with this text also counts.
bool hasText(eng::Node* root, const std::string& text) {
    return countNodes(root, [&](eng::Node* n) { return n->getText() == text; }) > 0;
}

// The last number is how many Java calls should follow the score submission for that distance.
struct AchievementCase {
    const char* name;
    int distance;
    int unlocks;
};

class RunEndRecord : public GameWorld, public testing::WithParamInterface<AchievementCase> {};

TEST_P(RunEndRecord, SubmitsTheDistanceAndUnlocksTheAchievementsReached) {
    startRun();
    ui()->setScore(GetParam().distance);
    // Taking the calls empties the record, so that what startRun caused is not counted with the
    // calls of the ending.
    takeJavaCalls();
    scene()->gameOver();
    const std::vector<std::string> calls = takeJavaCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_NE(calls.front().find("submitScore("), std::string::npos);
    // The comma and the bracket around the number make it the whole last argument: 100 would not
    // be found in a call that ends in 2100.
    EXPECT_NE(calls.front().find("," + std::to_string(GetParam().distance) + ")"),
              std::string::npos);
    // The first call is the submission and each further one counts as an unlock, so 2999 needs 5
    // calls in all.
    EXPECT_EQ(static_cast<int>(calls.size()) - 1, GetParam().unlocks);
}

// The distances sit on both sides of two thresholds: 99 unlocks nothing and 100 the first, 2999
// stops at four and 3000 reaches the fifth. A threshold is therefore met by an equal distance.
INSTANTIATE_TEST_SUITE_P(Distances, RunEndRecord,
                         testing::Values(AchievementCase{"D99", 99, 0},
                                         AchievementCase{"D100", 100, 1},
                                         AchievementCase{"D2999", 2999, 4},
                                         AchievementCase{"D3000", 3000, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

class GameOver : public GameWorld {
protected:
    // The score is set directly instead of being run. A test that needs a stored best has to write
    // it before this call, since gameOver compares against it.
    void endRunAt(int distance) {
        startRun();
        ui()->setScore(distance);
        scene()->gameOver();
    }
};

TEST_F(GameOver, AnEqualDistanceLeavesTheBestAndAHigherOneReplacesIt) {
    store()->updateDataTable(DataManager::kBestDistanceKey, 50);
    endRunAt(50);
    EXPECT_EQ(store()->selectDataTable(DataManager::kBestDistanceKey), 50);
    // The store would read 50 whether or not an equal distance were written, so the return value
    // is what tells the two apart.
    EXPECT_FALSE(GameOverRecord::storeBest(store(), 50)) << "equal writes nothing";
    EXPECT_TRUE(GameOverRecord::storeBest(store(), 51));
    EXPECT_EQ(store()->selectDataTable(DataManager::kBestDistanceKey), 51);
}

TEST_F(GameOver, ANewRecordEndsBothCountersOnTheSameNumber) {
    store()->updateDataTable(DataManager::kBestDistanceKey, 20);
    endRunAt(21);
    EXPECT_EQ(store()->selectDataTable(DataManager::kBestDistanceKey), 21)
        << "stored before the ending";
    stepSeconds(1.5f + 1.3f + 0.5f);  // titles, the best counter's start, its count
    // The lower-case m keeps the HUD's own distance label, which ends in a capital M, out of the
    // count. The two matches are the run's counter and the best counter, both at 21.
    EXPECT_EQ(countNodes(ui(), [](eng::Node* n) { return n->getText() == "21m"; }), 2);
}

// A row, the number of star pictures expected there and the picture the tree should show.
struct StarCase {
    const char* name;
    int row;
    int stars;
    const char* tree;
};

class EndingStars : public GameWorld, public testing::WithParamInterface<StarCase> {};

TEST_P(EndingStars, StarsAndTheEndingBackgroundOnlyBelowRowTen) {
    startRun();
    view()->getPlayer()->setGridCell(4, GetParam().row);
    scene()->gameOver();
    // A match at position 0 means the name starts with this prefix, so star pictures with
    // different endings are counted together. No frame is stepped first: the stars are there when
    // gameOver returns.
    const int stars = countNodes(
        view(), [](eng::Node* n) { return n->getImageName().rfind("titlepage/img_star", 0) == 0; });
    EXPECT_EQ(stars, GetParam().stars);
    EXPECT_EQ(view()->getTree()->getImageName(), GetParam().tree);
}

// Rows 10 and 11 are the two sides of the limit: row 10 keeps the plain tree and has no stars, row
// 11 gets the ending background and the full star count.
INSTANTIATE_TEST_SUITE_P(Rows, EndingStars,
                         testing::Values(StarCase{"Row10", 10, 0, "titlepage/img_tree.png"},
                                         StarCase{"Row11", 11, EndingBackdrop::kStarCount,
                                                  "titlepage/img_ending_bg.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameOver, TheJewelBandListsEveryKindAndDimsTheOnesNotCollected) {
    startRun();
    // The jewel is recorded before gameOver because the band is inspected right after that call.
    // One jewel of kind 3 gives one "X 1" and leaves the other kinds at "X 0".
    GameDirector::getInstance()->getEnemyManager()->addJewelDataIndex(3);
    scene()->gameOver();
    eng::Node* band = view()->getChildByName(EndingBackdrop::kBandName);
    ASSERT_NE(band, nullptr);
    int dimmedZeros = 0;
    for (eng::Node* child : band->getChildren()) {
        if (child->getText() == "X 0") {
            // 76 of 255 is about 30 % opacity, used for the count and the picture of a kind not
            // collected.
            EXPECT_EQ(child->getOpacity(), 76);
            ++dimmedZeros;
        }
        if (child->getText() == "X 1") {
            EXPECT_EQ(child->getOpacity(), 255);
        }
        if (child->getImageName() == "jewels/img_jewel3.png") {
            EXPECT_EQ(child->getOpacity(), 255);
        }
        if (child->getImageName() == "jewels/img_jewel1.png") {
            EXPECT_EQ(child->getOpacity(), 76);
        }
    }
    // Seven kinds less the one collected leave six. The count also proves that the loop met the
    // zero labels, as its checks run only on children that match.
    EXPECT_EQ(dimmedZeros, 6);
}

TEST_F(GameOver, ATapDuringTheScrollShowsTheTitlesAtOnceAndTheNewSceneThreeSecondsLater) {
    startRun();
    view()->setPosition(0, 123.0f * 60);  // deep enough for a 0.74 s scroll
    scene()->gameOver();
    stepSeconds(1.6f);
    // The tap below must land during the scroll, so the test stops here if the view is already
    // back.
    ASSERT_GT(view()->getPositionY(), 1.0f) << "still scrolling";
    EXPECT_FALSE(hasText(ui(), "GAME OVER"));
    td().tap(621, 1104);
    EXPECT_EQ(view()->getPosition(), eng::Vec2(0, 0));
    EXPECT_TRUE(hasText(ui(), "GAME OVER"));
    // The scene is remembered at the moment of the tap, from which the three seconds run: at 2.9 s
    // it is still in place, at 3.6 s another has taken over.
    eng::Scene* runScene = td().scene();
    stepSeconds(2.9f);
    EXPECT_EQ(td().scene(), runScene);
    stepSeconds(0.2f + 0.5f);
    EXPECT_NE(td().scene(), runScene);
}

TEST_F(GameOver, OnceThreeRowsHaveScrolledEveryFrameRebuildsThreeMoreHiddenRows) {
    startRun();
    const float top = 123.0f * 60;  // a 0.74 s scroll back
    view()->setPosition(0, top);
    EnemyManager* field = GameDirector::getInstance()->getEnemyManager();
    scene()->gameOver();
    stepSeconds(1.5f);
    // Steps until the view has come down by three rows, 3 * 123 = 369, with 60 frames as a limit
    // so that a view that never moves cannot hang the test.
    for (int frame = 0; frame < 60 && view()->getPositionY() >= top - 3 * 123.0f; ++frame) step();
    ASSERT_GT(view()->getPositionY(), 123.0f) << "still scrolling";
    for (int frame = 0; frame < 3; ++frame) {
        // The height is read again before each frame, so each of the three frames must add its own
        // 369 rather than the sum being right by chance.
        const float lowest = field->getLowestHiddenRowHeight();
        step();
        EXPECT_FLOAT_EQ(field->getLowestHiddenRowHeight(), lowest + 3 * 123.0f) << frame;
    }
}

TEST_F(GameOver, ATapOnceTheViewIsBackAtTheTopDoesNotShowTheTitlesTwice) {
    startRun();  // the view at y 0: nothing to scroll back
    scene()->gameOver();
    // The titles appear without a tap here; the loop waits for them so that the tap comes
    // afterwards.
    for (int frame = 0; frame < 120 && !hasText(ui(), "GAME OVER"); ++frame) step();
    td().tap(621, 1104);
    step();
    // A count is needed because a plain search would also succeed with two copies.
    EXPECT_EQ(countNodes(ui(), [](eng::Node* n) { return n->getText() == "GAME OVER"; }), 1);
}

class HorseBox : public GameWorld {
protected:
    // Opens scenes until one's horse carries a box (about one view in five).
    void openSceneWithBox() {
        // Seeding before each scene makes the draw repeatable, so the same first seed with a box
        // is found on every run.
        for (uint32_t seed = 1; seed < 200; ++seed) {
            eng::Random::getInstance()->seed(seed);
            openScene();
            if (view()->getRewardBox() != nullptr) return;
        }
        // FAIL returns from the function it stands in, which is why this helper is void and hands
        // over its result through the open scene.
        FAIL() << "no view with a box";
    }
    int jewelTotal() const {
        int total = 0;
        for (int kind = 1; kind <= 7; ++kind) total += store()->selectJewelTable(kind);
        return total;
    }
    // A tap on the horse's box, then a frame.
    void tapBox() { tapNode(view()->getRewardBox()); }
};

TEST_F(HorseBox, ADrawOf520CarriesTheBoxAnd521DoesNot) {
    openScene();
    // Passing the draw in bypasses the random engine and tests the limit itself: 520 still has a
    // box, 521 has none.
    EXPECT_NE(GameView::createWithHorseDraw(520)->getRewardBox(), nullptr);
    EXPECT_EQ(GameView::createWithHorseDraw(521)->getRewardBox(), nullptr);
}

TEST_F(HorseBox, TheBoxPaysOnlyOnceTheHomeScreenIsOpen) {
    openSceneWithBox();
    const int before = jewelTotal();
    stepSeconds(3.0f);  // the horse walks in from the right edge
    tapBox();
    EXPECT_NE(view()->getRewardBox(), nullptr) << "the title screen pays nothing";
    EXPECT_EQ(jewelTotal(), before);

    // The same box is tapped again, now from the home screen. The total was just shown to be
    // unchanged, so the earlier number still serves as the base for the gain of 3 to 5.
    tapTitle();
    tapBox();
    EXPECT_EQ(view()->getRewardBox(), nullptr) << "claimed: the box is gone";
    const int gained = jewelTotal() - before;
    EXPECT_GE(gained, 3);
    EXPECT_LE(gained, 5);
    EXPECT_FALSE(scene()->getTitleMenu()->isEnabled()) << "the play button waits for the show";
    stepSeconds(1.4f);
    EXPECT_TRUE(scene()->getTitleMenu()->isEnabled());
}

}  // namespace
