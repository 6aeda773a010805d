// The field's line building and play: pickups, big enemies, patterns, the
// boss room, hits, contact attacks, hiding rows and rebuilding them.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Settings.h"
#include "engine/scene/Sprite.h"
#include "field_fixture.h"
#include "progress/DataManager.h"
#include "run/BigEnemy.h"
#include "run/BossEnemy.h"
#include "run/BossFire.h"
#include "run/Item.h"
#include "run/ItemAutoRun.h"
#include "run/ItemBox.h"
#include "run/ItemHeart.h"
#include "run/ItemJewel.h"
#include "run/PatternManager.h"

namespace {

// The lower bound is outside and the upper one inside: 100 is no pickup, 101 and 1000 are.
bool isPickupType(int type) {
    return type > 100 && type <= 1000;
}

// The cell list is flat, nine entries to a row, so index = row * 9 + column; an empty cell is a
// null entry that still takes its place.
class EnemyManagerTest : public FieldFixture {
protected:
    // Every entry of the cell list stands in the cell of its index.
    void expectCellsInPlace() {
        const auto& cells = manager_->getCells();
        for (size_t i = 0; i < cells.size(); ++i) {
            if (cells[i] == nullptr) continue;
            // Index 23, for example, must hold an object that says column 5, row 2. One entry too
            // many or too few in a line would shift all later ones.
            ASSERT_EQ(cells[i]->getGridColumn(), static_cast<int>(i % 9)) << "index " << i;
            ASSERT_EQ(cells[i]->getGridRow(), static_cast<int>(i / 9)) << "index " << i;
        }
    }

    // The first upper-left quarter on the field, or null.
    Enemy* findQuarterOne(int fromRow = 0) {
        // Goes row by row from fromRow and asks for an owner as well, since a quarter keeps its
        // number but can lose its body. Callers must check for null: the field is random and may
        // hold none.
        for (int row = fromRow; row < manager_->getNextRow(); ++row) {
            for (int column = 0; column < 9; ++column) {
                Enemy* object = cell(column, row);
                if (object != nullptr && object->getQuarter() == 1 && object->getOwner())
                    return object;
            }
        }
        return nullptr;
    }

    // Hides from row 0 upwards without a gap, so the hidden records line up with the cell indices
    // from 0.
    void hideRowsUpTo(int lastRow) {
        for (int row = 0; row <= lastRow; ++row) manager_->hideUpperEnemy(row);
    }
};

// Eleven lines give 11 * 9 = 99 entries and 11 * 2 = 22 torches. The health of 7 and damage of 5
// checked here are what later tests count on when they strike a level 1 enemy.
TEST_F(EnemyManagerTest, StartsWithElevenFullRowsOfLevelOne) {
    buildLines(11);
    EXPECT_EQ(manager_->getNextRow(), 11);
    ASSERT_EQ(manager_->getCells().size(), 99u) << "every line appends nine entries";
    for (int column = 0; column < 9; ++column) {
        Enemy* enemy = cell(column, 0);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->getType(), 1);
        EXPECT_EQ(enemy->getHealthPoint(), 7);
        EXPECT_EQ(enemy->getDamage(), 5);
        EXPECT_EQ(enemy->getPosition(), EnemyManager::gridToPosition(column, 0));
    }
    EXPECT_EQ(manager_->getTorches().size(), 22u) << "a torch pair per row";
    EXPECT_EQ(manager_->getTorchCounter(), 11);
}

TEST_F(EnemyManagerTest, FirstPickupOnlyFromRowFive) {
    bool sawEarlyPickupRow = false;
    // The lines are random, so the rule is tried on forty fields. Each starts from a fresh manager
    // and is seeded just before building, so a failing seed can be run again by itself.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        manager_->initManager();
        eng::Random::getInstance()->seed(seed);
        buildLines(12);
        for (int row = 0; row < 12; ++row) {
            for (int column = 0; column < 9; ++column) {
                Enemy* object = cell(column, row);
                if (object == nullptr || !isPickupType(object->getType())) continue;
                ASSERT_GE(row, 5) << "seed " << seed << " column " << column;
                // Rows 5 to 7 count as early. Without this flag the test would also pass if no
                // pickup ever appeared.
                sawEarlyPickupRow = sawEarlyPickupRow || row <= 7;
            }
        }
    }
    EXPECT_TRUE(sawEarlyPickupRow) << "pickups do appear soon after row 5";
}

TEST_F(EnemyManagerTest, BigEnemiesStayWholeAndAvoidTheLevelsLastTwoLines) {
    int bigEnemies = 0;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        manager_->initManager();
        eng::Random::getInstance()->seed(seed);
        // 820 rows stay short of the boss room, which follows row 824.
        buildRows(820);
        expectCellsInPlace();
        // The last row is left out because the lower half of a big enemy there may not be built
        // yet, and column 8 because a left quarter needs a column to its right.
        for (int row = 0; row + 1 < manager_->getNextRow(); ++row) {
            for (int column = 0; column < 8; ++column) {
                Enemy* q1 = cell(column, row);
                if (q1 == nullptr || q1->getQuarter() != 1) continue;
                ++bigEnemies;
                // Counted from 0 within the level, 22 is the last line an upper half may start on;
                // its lower half then lies on 23.
                EXPECT_LT(row % EnemyManager::kLinesPerLevel, 23)
                    << "seed " << seed << " row " << row;
                BigEnemy* owner = q1->getOwner();
                ASSERT_NE(owner, nullptr);
                // Column and row offsets of quarters 1 to 4: upper left, upper right, lower left,
                // lower right. The lower half lies in the row with the higher number.
                const int expected[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
                for (int q = 0; q < 4; ++q) {
                    Enemy* part = cell(column + expected[q][0], row + expected[q][1]);
                    ASSERT_NE(part, nullptr);
                    EXPECT_EQ(part->getQuarter(), q + 1);
                    EXPECT_EQ(part->getOwner(), owner) << "one body, no overlap with another";
                }
            }
        }
    }
    // Keeps the loop above from passing on fields without big enemies.
    EXPECT_GT(bigEnemies, 10);
}

TEST_F(EnemyManagerTest, PatternWaitsWhileALowerHalfIsPending) {
    buildRows(300);
    // Build on until a line leaves a big enemy's lower half waiting.
    while (manager_->getPendingCount() == 0) buildLines(1);
    // The queue is filled while a lower half still waits, which is the case under test: 63 codes,
    // seven lines of nine.
    manager_->setPatternQueue(PatternManager::boxLeftCodes(manager_->getLevel()));
    // This line goes to the waiting half: the pending count drops to 0 and the queue keeps all 63
    // codes.
    buildLines(1);
    EXPECT_FALSE(manager_->isPatternActive());
    EXPECT_EQ(manager_->getPatternQueue().size(), 63u) << "no code taken while a half waits";
    EXPECT_EQ(manager_->getPendingCount(), 0u);
    // Read after that line and before the next, so row is the index the formation's first line
    // will get.
    int level = manager_->getLevel();
    int row = manager_->getNextRow();
    buildLines(1);
    EXPECT_TRUE(manager_->isPatternActive());
    // One line takes nine codes: 63 - 9 = 54.
    EXPECT_EQ(manager_->getPatternQueue().size(), 54u);
    EXPECT_EQ(cell(0, row)->getType(), level + 1) << "the formation starts at column 0";
    EXPECT_EQ(cell(1, row)->getType(), level);
}

TEST_F(EnemyManagerTest, BigEnemyFormationFillsTwoLines) {
    buildRows(260);  // level 11
    while (manager_->getPendingCount() != 0 || manager_->getLinesInLevel() > 20) buildLines(1);
    // The loop above has left no waiting half and at most 20 lines in the level, so both lines of
    // the formation fit before the level's last two, where no big enemy may start.
    manager_->setPatternQueue(PatternManager::bigEnemyCodes(manager_->getLevel()));
    int row = manager_->getNextRow();
    buildLines(2);
    // Four bodies two columns wide fill columns 0 to 3 and 5 to 8, and column 4 between them holds
    // a plain enemy on both lines. Checking quarter 1 and the quarter diagonally opposite shows
    // that each body reached the second line.
    for (int column : {0, 2, 5, 7}) {
        EXPECT_EQ(cell(column, row)->getQuarter(), 1) << "column " << column;
        EXPECT_EQ(cell(column + 1, row + 1)->getQuarter(), 4) << "column " << column;
    }
    EXPECT_EQ(cell(4, row)->getType(), manager_->getLevel());
    EXPECT_EQ(cell(4, row + 1)->getType(), manager_->getLevel());
    expectCellsInPlace();
}

TEST_F(EnemyManagerTest, BossRoomBlocksNewLinesUntilTheBossDies) {
    buildLines(825);
    ASSERT_TRUE(manager_->isBossActive());
    EXPECT_EQ(manager_->getNextRow(), 840);
    EXPECT_EQ(manager_->getBossMarkerRow(), 824);
    EXPECT_TRUE(manager_->getPatternQueue().empty());
    for (int row = 825; row < 829; ++row) {
        for (int column = 0; column < 9; ++column) {
            // Fire fills each of the four rows except column 4, the way to the boss.
            EXPECT_EQ(dynamic_cast<BossFire*>(cell(column, row)) != nullptr, column != 4)
                << row << "," << column;
        }
    }
    auto* boss = dynamic_cast<BossEnemy*>(cell(4, 829));
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getHealthPoint(), 80000);
    for (int row = 830; row < 840; ++row) {
        for (int column = 0; column < 9; ++column) EXPECT_EQ(cell(column, row), nullptr);
    }

    // Asking for lines is allowed while the boss lives, but adds neither rows nor cells.
    buildLines(5);
    EXPECT_EQ(manager_->getNextRow(), 840) << "no line while the boss lives";
    EXPECT_EQ(manager_->getCells().size(), 840u * 9u);

    // 79,999 of 80,000 leaves the boss one point, so the hit returns 0 and the room stays closed;
    // the next point kills him and returns 1.
    EXPECT_EQ(manager_->contectCheckPlayerToEnemy(4, 829, 79999, false), 0);
    EXPECT_EQ(manager_->contectCheckPlayerToEnemy(4, 829, 1, false), 1);
    EXPECT_FALSE(manager_->isBossActive());
    EXPECT_EQ(manager_->getBossesDefeated(), 1);
    // -1 stands for no boss room.
    EXPECT_EQ(manager_->getBossMarkerRow(), -1);
    buildLines(1);
    EXPECT_EQ(manager_->getNextRow(), 841);
    Enemy* next = cell(0, 840);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getType(), 1) << "levels start again";
    // Type 1 had 7 health on the first field, so strength depends on the bosses beaten as well as
    // on the level.
    EXPECT_EQ(next->getHealthPoint(), 326) << "stronger by one boss";
}

TEST_F(EnemyManagerTest, FireCellSurvivesEverythingAndNeverAttacks) {
    buildLines(825);
    Enemy* fire = cell(0, 825);
    ASSERT_NE(fire, nullptr);
    // Even 1,073,741,824 damage returns 0, the result of a hit that was survived, and the single
    // health point stays.
    EXPECT_EQ(manager_->contectCheckPlayerToEnemy(0, 825, 1 << 30, true), 0);
    EXPECT_TRUE(fire->isLife());
    EXPECT_EQ(fire->getHealthPoint(), 1);
    // The start is ignored for fire, so no action runs under the attack tag.
    fire->attackAnimationStart({0.0f, -1.0f});
    EXPECT_EQ(fire->getNumberOfRunningActionsByTag(Enemy::kAttackTag), 0u);
    EXPECT_EQ(fire->getType(), Enemy::kFireType);
}

// The three results of a strike on one cell: 0 when the enemy survives (7 - 3 = 4 left), 1 when it
// dies (4 - 4 = 0), and 2 when the cell is already empty.
TEST_F(EnemyManagerTest, HitResultsAndDeath) {
    buildLines(11);
    EXPECT_EQ(manager_->contectCheckPlayerToEnemy(4, 0, 3, false), 0);
    EXPECT_EQ(cell(4, 0)->getHealthPoint(), 4);
    EXPECT_TRUE(cell(4, 0)->getHealthBack()->isVisible()) << "the bar shows after a hit";
    EXPECT_EQ(manager_->contectCheckPlayerToEnemy(4, 0, 4, false), 1);
    EXPECT_EQ(cell(4, 0), nullptr) << "the cell is cleared at once";
    EXPECT_EQ(manager_->contectCheckPlayerToEnemy(4, 0, 4, false), 2);
}

TEST_F(EnemyManagerTest, BigEnemySharesHealthAndDiesAsOneBody) {
    buildRows(420);
    Enemy* q1 = findQuarterOne(240);
    ASSERT_NE(q1, nullptr);
    int c = q1->getGridColumn();
    int r = q1->getGridRow();
    BigEnemy* big = q1->getOwner();
    // Taken before any hit; each quarter carries the health of the whole body, not a fourth of it.
    int full = q1->getHealthPoint();
    // The blow lands on the lower left quarter, yet all four lose the 10 points.
    EXPECT_EQ(manager_->contectCheckPlayerToEnemy(c, r + 1, 10, false), 0);
    for (auto& quarter : big->getQuarters()) EXPECT_EQ(quarter->getHealthPoint(), full - 10);
    EXPECT_FLOAT_EQ(big->getHealthFill()->getScaleX(),
                    static_cast<float>(full - 10) / static_cast<float>(full));
    EXPECT_TRUE(big->getHealthBack()->isVisible());

    // Another quarter is struck this time, with more than the full - 10 points that are left. One
    // return of 1 stands for the whole body, and all four cells must be empty after it.
    EXPECT_EQ(manager_->contectCheckPlayerToEnemy(c + 1, r, full, false), 1);
    EXPECT_EQ(cell(c, r), nullptr);
    EXPECT_EQ(cell(c + 1, r), nullptr);
    EXPECT_EQ(cell(c, r + 1), nullptr);
    EXPECT_EQ(cell(c + 1, r + 1), nullptr);
}

TEST_F(EnemyManagerTest, BigEnemyAttacksOncePerCycle) {
    buildRows(420);
    Enemy* q1 = findQuarterOne(240);
    ASSERT_NE(q1, nullptr);
    BigEnemy* big = q1->getOwner();
    // The place each lunge starts from, and where the end of the attack must put the quarter back.
    eng::Vec2 home = q1->getPosition();
    big->attackAnimationStart({0.0f, 1.0f});
    big->attackAnimationStart({0.0f, 1.0f});
    q1->attackAnimationStart({1.0f, 0.0f});  // a quarter hands the start to its body
    EXPECT_TRUE(big->isAttacking());
    // Three starts came in, two on the body and one through a quarter, and only the first may
    // count; every further loop would repeat the damage.
    EXPECT_EQ(big->getNumberOfRunningActionsByTag(Enemy::kAttackTag), 1u)
        << "one damage loop for the body, not one per quarter or per start";
    for (auto& quarter : big->getQuarters()) {
        EXPECT_EQ(quarter->getNumberOfRunningActionsByTag(Enemy::kAttackTag), 1u);
        EXPECT_EQ(quarter->getOwner(), big);
    }
    // A short step, so the quarter is seen on its way and not back home.
    stepSeconds(0.02f);
    EXPECT_NE(q1->getPosition(), home) << "the quarters lunge";
    // Ending the body's attack must also stop the quarters and put them back, or each attack would
    // leave them a little out of their cells.
    big->attackAnimationEnd();
    EXPECT_FALSE(big->isAttacking());
    EXPECT_EQ(q1->getPosition(), home);
    EXPECT_EQ(big->getNumberOfRunningActionsByTag(Enemy::kAttackTag), 0u);
}

TEST_F(EnemyManagerTest, AttackEndWithoutStartLeavesTheEnemyInPlace) {
    buildLines(11);
    Enemy* enemy = cell(3, 2);
    eng::Vec2 where = enemy->getPosition();
    // With no start before it there is no saved place to go back to, so the end must not move the
    // enemy.
    enemy->attackAnimationEnd();
    EXPECT_EQ(enemy->getPosition(), where);
    enemy->attackAnimationStart({0.0f, -1.0f});
    EXPECT_EQ(enemy->getNumberOfRunningActionsByTag(Enemy::kAttackTag), 1u);
    stepSeconds(0.03f);
    // Ended in the middle of the lunge, when the enemy may be away from its cell.
    enemy->attackAnimationEnd();
    EXPECT_EQ(enemy->getPosition(), where) << "back where the attack started";
}

TEST_F(EnemyManagerTest, ContactAttackStartsOnTheFourNeighbours) {
    buildLines(11);
    // The player stands at (4, 3); up is the row with the lower number, so the contacts are (4,
    // 2), (4, 4), (3, 3) and (5, 3). The enemy at (2, 3) is two columns away and must stay still.
    manager_->enemyAttackOn(4, 3);
    EXPECT_EQ(manager_->getContactUp(), cell(4, 2));
    EXPECT_EQ(manager_->getContactDown(), cell(4, 4));
    EXPECT_EQ(manager_->getContactLeft(), cell(3, 3));
    EXPECT_EQ(manager_->getContactRight(), cell(5, 3));
    EXPECT_EQ(cell(4, 2)->getNumberOfRunningActionsByTag(Enemy::kAttackTag), 1u);
    EXPECT_EQ(cell(2, 3)->getNumberOfRunningActionsByTag(Enemy::kAttackTag), 0u);
    Enemy* left = cell(3, 3);
    // 100 damage is far more than the 7 health of a level 1 enemy, so this contact dies while it
    // attacks.
    manager_->contectCheckPlayerToEnemy(3, 3, 100, false);
    EXPECT_EQ(manager_->getContactLeft(), nullptr) << "a dead contact is forgotten";
    EXPECT_EQ(left->getNumberOfRunningActionsByTag(Enemy::kAttackTag), 0u);
    // The end of the run also has to stop the contacts still alive, here the one above the player.
    manager_->gameOver();
    EXPECT_EQ(cell(4, 2)->getNumberOfRunningActionsByTag(Enemy::kAttackTag), 0u);
}

TEST_F(EnemyManagerTest, HidingAnUpperHalfReleasesTheLowerHalf) {
    buildRows(420);
    Enemy* q1 = findQuarterOne(240);
    ASSERT_NE(q1, nullptr);
    int c = q1->getGridColumn();
    int r = q1->getGridRow();
    int type = q1->getType();
    // Counts the bars by their picture among the field's own children, where the body's bar hangs.
    auto bars = [this] {
        int n = 0;
        for (eng::Node* child : field_->getChildren()) {
            n += child->getImageName() == "effect/img_monsterhp_back.png" ? 1 : 0;
        }
        return n;
    };
    int barsBefore = bars();
    // Counts upper left quarters only, so each body counts once. Other big enemies can lie in rows
    // 0 to r, and their bars go too.
    int bodiesHidden = 0;  // every big enemy whose upper half is hidden
    for (int row = 0; row <= r; ++row) {
        for (int column = 0; column < 9; ++column) {
            Enemy* object = cell(column, row);
            bodiesHidden += object != nullptr && object->getQuarter() == 1 ? 1 : 0;
        }
    }
    hideRowsUpTo(r);
    EXPECT_EQ(bars(), barsBefore - bodiesHidden) << "each body leaves with its bar";
    EXPECT_EQ(cell(c, r), nullptr);
    const auto& records = manager_->getHiddenRecords();
    // Every hidden cell leaves a record, empty ones included: 9 for each of the r + 1 rows. That
    // is why gridToIndex finds the same cell in the records as in the cell list.
    ASSERT_EQ(records.size(), static_cast<size_t>(9 * (r + 1)));
    EXPECT_EQ(records[EnemyManager::gridToIndex(c, r)].getType(), type);
    EXPECT_EQ(records[EnemyManager::gridToIndex(c, r)].getQuarter(), 1);
    EXPECT_EQ(records[EnemyManager::gridToIndex(c + 1, r)].getQuarter(), 2);

    Enemy* q3 = cell(c, r + 1);
    Enemy* q4 = cell(c + 1, r + 1);
    ASSERT_NE(q3, nullptr);
    // The body goes with its upper half, so the quarters left behind must drop their pointer to
    // it; otherwise a later hit would reach a body that is no longer there.
    EXPECT_EQ(q3->getOwner(), nullptr);
    EXPECT_EQ(q4->getOwner(), nullptr);
    int health = q4->getHealthPoint();
    EXPECT_EQ(manager_->contectCheckPlayerToEnemy(c, r + 1, 5, false), 0);
    // While the body lived this blow would have lowered both quarters; now only the struck one
    // loses 5.
    EXPECT_EQ(q3->getHealthPoint(), health - 5);
    EXPECT_EQ(q4->getHealthPoint(), health) << "the lower quarters are one-cell enemies now";

    // Holds the object through its removal, so that getParent can still be asked afterwards; the
    // release at the end gives this hold back.
    q1->retain();
    EXPECT_NE(q1->getParent(), nullptr);
    stepSeconds(1.1f);
    EXPECT_EQ(q1->getParent(), nullptr) << "a hidden object leaves the field after 1 s";
    q1->release();
}

TEST_F(EnemyManagerTest, HiddenRowsAreRebuiltForTheScrollBack) {
    buildLines(30);
    std::vector<int> lastRowTypes;
    // The types are noted first, because hiding empties the cells.
    for (int column = 0; column < 9; ++column) lastRowTypes.push_back(cell(column, 12)->getType());
    hideRowsUpTo(12);
    EXPECT_FLOAT_EQ(manager_->getLowestHiddenRowHeight(), EnemyManager::gridToPosition(0, 12).y);
    size_t torches = manager_->getTorches().size();
    size_t cells = manager_->getCells().size();
    // Rebuilds one row, the one hidden last: of the 13 * 9 = 117 records, the 9 of row 12 are used
    // up and 108 remain.
    manager_->createGameOverEnemyTexture();
    EXPECT_EQ(manager_->getHiddenRecords().size(), 9u * 12u);
    ASSERT_EQ(manager_->getCells().size(), cells + 9) << "row 12 was full of enemies";
    for (int column = 0; column < 9; ++column) {
        // Rebuilt enemies are added at the end of the list, column 8 first, so column 0 is the
        // last of the nine, at cells + 8. From here on an index no longer tells the grid cell.
        Enemy* rebuilt = manager_->getCells()[cells + 8 - column];
        EXPECT_EQ(rebuilt->getType(), lastRowTypes[column]);
        EXPECT_FLOAT_EQ(rebuilt->getPositionX(), EnemyManager::gridToPosition(column, 0).x);
        EXPECT_FLOAT_EQ(rebuilt->getPositionY(), EnemyManager::gridToPosition(column, 12).y);
    }
    EXPECT_EQ(manager_->getTorches().size(), torches + 2);
    // The mark moves down to row 11, the next to be rebuilt.
    EXPECT_FLOAT_EQ(manager_->getLowestHiddenRowHeight(), EnemyManager::gridToPosition(0, 11).y);

    manager_->skipGameOverScroll();
    EXPECT_EQ(manager_->getTorchCounter(), 12) << "one pair per rebuilt row";
    // Moving the field down by 3000 puts an object at y on the screen at y - 3000; the loop below
    // allows none with a result under 0.
    field_->setPositionY(-3000.0f);
    manager_->removeGameOverEnemyTexture();
    for (Enemy* object : manager_->getCells()) {
        if (object == nullptr) continue;
        EXPECT_GE(object->getPositionY() - 3000.0f, 0.0f)
            << "what scrolled below the screen is gone";
    }
}

TEST_F(EnemyManagerTest, SidePickupsAreTakenWithoutAStrike) {
    buildLines(11);
    auto* jewel = ItemJewel::create(3);
    auto* box = ItemBox::create();
    auto* heart = ItemHeart::create();
    // The three pickups replace enemies around the player's cell (4, 5): jewel to the left, box
    // above, heart below. The right side keeps its enemy.
    manager_->setObject(3, 5, jewel);
    manager_->setObject(4, 4, box);
    manager_->setObject(4, 6, heart);
    manager_->contectCheckSideEnemy(4, 5);
    EXPECT_EQ(cell(3, 5), nullptr) << "the jewel beside the player is taken";
    EXPECT_EQ(cell(4, 4), nullptr) << "so is the box";
    EXPECT_EQ(cell(4, 6), heart) << "a heart must be struck";
    EXPECT_EQ(cell(5, 5)->getHealthPoint(), 7) << "enemies beside are not struck";
    // The index is the kind less one, so a jewel of kind 3 counts at index 2.
    EXPECT_EQ(manager_->getJewelDataIndex(), (std::vector<int>{0, 0, 1, 0, 0, 0, 0}));
}

TEST_F(EnemyManagerTest, StruckHeartsCountForTheRunUntilTheNextField) {
    buildLines(11);
    // Below the player's cell (4, -1), in reach of his sword.
    manager_->setObject(4, 0, ItemHeart::create());
    // The jewel behind the heart shows that the count rises for hearts only, though both strikes
    // return 1.
    manager_->setObject(4, 1, ItemJewel::create(2));
    // A strength of 1 is enough for a pickup, and taking it returns 1 just as a kill does.
    EXPECT_EQ(manager_->contectCheckPlayerToEnemy(4, 0, 1, false), 1);
    EXPECT_EQ(manager_->contectCheckPlayerToEnemy(4, 1, 1, false), 1);
    EXPECT_EQ(manager_->getHeartsTaken(), 1) << "the jewel is not a heart";
    manager_->initManager();
    EXPECT_EQ(manager_->getHeartsTaken(), 0) << "a new field starts a new count";
}

TEST_F(EnemyManagerTest, TakingEitherCarriageHalfTakesBoth) {
    buildLines(11);
    manager_->setCarriageEnabled(true);
    // Lay out row 11 by hand: two empty cells, the carriage, empty cells.
    int row = manager_->getNextRow();
    // Passed by pointer: the call adds the horse at column 2 and moves this on to 3, the cart's
    // column, so that a caller looping over columns does not fill it twice.
    int column = 2;
    // createItemIndex appends the horse itself and returns the cart.
    auto appendRow = [&] {
        // The list is handed out as const, but the row has to be written straight into it, because
        // createItemIndex adds the horse at its end. Two empty cells first put the horse at column
        // 2 and the cart at 3.
        auto& cells = const_cast<std::vector<Enemy*>&>(manager_->getCells());
        cells.push_back(nullptr);
        cells.push_back(nullptr);
        Item* cart = manager_->createItemIndex(2, EnemyManager::kCarriage, &column);
        cells.push_back(cart);
        while (cells.size() % 9 != 0) cells.push_back(nullptr);
        return cart;
    };
    Item* cart = appendRow();
    EXPECT_EQ(column, 3) << "the caller skips the cart's column";
    auto* horse = dynamic_cast<ItemAutoRun*>(cell(2, row));
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(cell(3, row), cart);
    EXPECT_EQ(horse->getAnotherBody(), cart);
    // Keeps the horse alive after it leaves the field, so that its parent can be read below.
    eng::RefPtr<ItemAutoRun> keep(horse);
    // The cart is struck here, and the link checked above has to clear the horse's cell too; a
    // half left behind could be taken a second time.
    EXPECT_EQ(manager_->contectCheckPlayerToEnemy(3, row, 1, false), 1);
    EXPECT_EQ(cell(2, row), nullptr) << "the horse's cell is cleared too";
    EXPECT_EQ(horse->getParent(), nullptr) << "and the horse leaves the field";
}

TEST_F(EnemyManagerTest, CollectedJewelsGoToTheDirectorAndBoxesToTheStore) {
    DataManager* data = FieldHost::getInstance()->getDataManager();
    ASSERT_NE(data, nullptr);
    data->initManager();
    buildLines(11);
    for (int kind = 1; kind <= 7; ++kind) {
        // The cell is free again after each pass, so the next kind can be put in the same place.
        manager_->setObject(4, 1, ItemJewel::create(kind));
        EXPECT_EQ(manager_->contectCheckPlayerToEnemy(4, 1, 1, false), 1);
        // One pass adds one entry, so the size equals the kind; an ASSERT, because back() on an
        // empty list is undefined.
        ASSERT_EQ(host_.addedJewels.size(), static_cast<size_t>(kind));
        EXPECT_EQ(host_.addedJewels.back(), kind) << "one jewel of kind " << kind << " to add";
    }
    EXPECT_EQ(manager_->getJewelDataIndex(), std::vector<int>(7, 1));

    eng::Settings::getInstance()->setInt("getbox", 0);
    // The store's count is compared with the value before, so the test does not depend on how many
    // boxes a new store starts with.
    int boxes = data->selectDataTable(DataManager::kBoxesKey);
    manager_->setObject(2, 1, ItemBox::create());
    // From (3, 1) the box at (2, 1) lies beside the player and is taken without a strike; it must
    // show both in the store and in the "getbox" setting.
    manager_->contectCheckSideEnemy(3, 1);
    EXPECT_EQ(data->selectDataTable(DataManager::kBoxesKey), boxes + 1);
    EXPECT_EQ(eng::Settings::getInstance()->getInt("getbox", 0), 1);
}

TEST_F(EnemyManagerTest, BossDeathBlinksAndExplodesEightTimes) {
    buildLines(825);
    auto* boss = dynamic_cast<BossEnemy*>(cell(4, 829));
    ASSERT_NE(boss, nullptr);
    // Boss and picture are both held before the blow, because they leave the field during the
    // steps and are still asked about at the end.
    eng::RefPtr<BossEnemy> keep(boss);
    eng::RefPtr<eng::Sprite> picture(boss->getTexture());
    // 1 << 30 is far above the boss's 80,000 health, so one strike starts the death.
    EXPECT_EQ(manager_->contectCheckPlayerToEnemy(4, 829, 1 << 30, false), 1);
    EXPECT_EQ(picture->getImageName(), "monster/img_boss1_die.png");
    stepSeconds(1.0f);
    EXPECT_EQ(picture->getChildrenCount() > 0, true) << "explosions on the picture";
    stepSeconds(1.6f);  // six blinks of 0.2 s and a second at 120
    // After 2.6 s in all, the eight explosions are done and "repeat" is no longer scheduled, so
    // the count cannot rise further.
    EXPECT_EQ(boss->getExplosionCount(), 8);
    EXPECT_FALSE(boss->isScheduled("repeat"));
    EXPECT_EQ(picture->getParent(), nullptr) << "the picture is gone after the blinking";
}

}  // namespace
