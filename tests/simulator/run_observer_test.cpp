// The observer inside a worker: the built-in player plays the real game
// scene until the swordsman falls; the record then holds the HUD's distance,
// what the run added to the store (not what was there before it) and the
// hearts the field counted, and the director is asked to end so the
// program's loop stops at the fall.

#include <gtest/gtest.h>

#include "app/AutoPlayer.h"
#include "app/GameDirector.h"
#include "engine/director/Director.h"
#include "run/EnemyManager.h"
#include "simulator/RunObserver.h"
#include "tests/support/game/GameWorld.h"

namespace {

constexpr int kFrameBudget = 60 * 60;

class RunObserverTest : public GameWorld {
protected:
    void TearDown() override {
        AutoPlayer::getInstance()->stop();
        observer_.stop();
        GameWorld::TearDown();
    }

    RunObserver observer_;
};

TEST_F(RunObserverTest, AnAutoplayRunEndsAtTheFallWithWhatItAddedToTheStore) {
    store()->updateJewelTable(1, 5);
    store()->updateJewelTable(2, 40);
    store()->updateDataTable(DataManager::kBoxesKey, 2);
    openScene();
    observer_.start();
    AutoPlayer::getInstance()->start();
    int frames = 0;
    while (!observer_.hasEnded() && frames < kFrameBudget) {
        step();
        ++frames;
    }
    ASSERT_TRUE(observer_.hasEnded()) << "a fresh swordsman falls within a minute";
    EXPECT_TRUE(scene()->isGameOver());
    EXPECT_TRUE(engine()->isEnding()) << "the loop must stop at the fall, before the next run";

    const RunRecord record = observer_.takeRecord();
    EXPECT_EQ(record.end, RunEnd::Died);
    EXPECT_GT(record.rows, 0);
    EXPECT_EQ(record.rows, ui()->getScore());
    EXPECT_GT(record.frames, 0);
    EXPECT_LT(record.frames, frames) << "the title before the play button is not counted";
    EXPECT_EQ(record.jewels[0], store()->selectJewelTable(1) - 5);
    EXPECT_EQ(record.jewels[1], store()->selectJewelTable(2) - 40);
    EXPECT_EQ(record.boxes, store()->selectDataTable(DataManager::kBoxesKey) - 2);
    EXPECT_EQ(record.hearts, GameDirector::getInstance()->getEnemyManager()->getHeartsTaken());
    EXPECT_EQ(record.cause.rfind("enemy", 0), 0u) << "a fresh swordsman falls to an enemy";
    EXPECT_GT(record.hitsTaken, 0);
    EXPECT_GE(record.damageTaken, record.hitsTaken) << "every blow carries damage";
    EXPECT_GT(record.damageDealt, 0) << "the way down is struck open";
}

TEST_F(RunObserverTest, ARunCutShortByTheFrameBudgetSaysSo) {
    openScene();
    observer_.start();
    AutoPlayer::getInstance()->start();
    step(5 * 60);  // the title, the home screen and a few rows
    ASSERT_FALSE(observer_.hasEnded());
    const RunRecord record = observer_.takeRecord();
    EXPECT_EQ(record.end, RunEnd::FrameLimit);
    EXPECT_EQ(record.cause, "frame_budget");
    EXPECT_EQ(record.rows, ui()->getScore());
}

}  // namespace
