// Tables of the field's formulas: enemy strength by type and bosses
// defeated, the boss's strength, torch light levels, jewel kinds by level,
// the big enemy's family, the pickup strike rule and the formations.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "run/BossEnemy.h"
#include "run/Enemy.h"
#include "run/EnemyManager.h"
#include "run/Item.h"
#include "run/PatternManager.h"

namespace {

// --- enemy strength ------------------------------------------------------------------

struct StrengthCase {
    const char* name;
    int type;
    int bossesDefeated;
    int health;
    int damage;
};

class EnemyStrengthTest : public ::testing::TestWithParam<StrengthCase> {};

// Both values are expectations, so a wrong health still lets the damage be checked in the same
// run.
TEST_P(EnemyStrengthTest, HealthAndDamage) {
    const auto& c = GetParam();
    EXPECT_EQ(EnemyManager::enemyHealthFor(c.type, c.bossesDefeated), c.health);
    EXPECT_EQ(EnemyManager::enemyDamageFor(c.type, c.bossesDefeated), c.damage);
}

// For plain enemies the expected health is 11 * (n - 1) + 7 and the damage 2 less, where n is the
// type plus 29 for each boss defeated: type 5 after two bosses gives n = 63, so 11 * 62 + 7 = 689.
// For quarters the family factor takes the place of the type and the result is tripled: 4001 after
// one boss counts 15 + 29 = 44, so 3 * (11 * 43 + 7) = 1440.
INSTANTIATE_TEST_SUITE_P(
    Table, EnemyStrengthTest,
    ::testing::Values(
        StrengthCase{"level1", 1, 0, 7, 5}, StrengthCase{"level33", 33, 0, 359, 357},
        // the apex of a formation at level 33 is stronger than any picture
        StrengthCase{"type37_apex", 37, 0, 403, 401},
        StrengthCase{"level1_after_one_boss", 1, 1, 326, 324},
        StrengthCase{"level5_after_two_bosses", 5, 2, 689, 687},
        // quarters: family factor 15 / 25 / 35 (6001 and up count 35), times 3
        StrengthCase{"dragon_quarter", 1001, 0, 3 * (11 * 14 + 7), 3 * (11 * 14 + 5)},
        StrengthCase{"robot_quarter", 2004, 0, 3 * (11 * 24 + 7), 3 * (11 * 24 + 5)},
        StrengthCase{"tree_quarter", 3002, 0, 3 * (11 * 34 + 7), 3 * (11 * 34 + 5)},
        StrengthCase{"family4_after_boss", 4001, 1, 3 * (11 * 43 + 7), 3 * (11 * 43 + 5)},
        StrengthCase{"family6_after_two", 6003, 2, 3 * (11 * 92 + 7), 3 * (11 * 92 + 5)}),
    [](const auto& info) { return std::string(info.param.name); });

// The first boss has numbers of its own. The later ones checked here fit 500000 health and 10000
// damage times the boss number less one: boss 4 gives 3 * 500000 = 1500000 and 3 * 10000 = 30000.
TEST(BossStrengthTest, ByBossNumber) {
    EXPECT_EQ(BossEnemy::healthForBoss(1), 80000);
    EXPECT_EQ(BossEnemy::damageForBoss(1), 2000);
    EXPECT_EQ(BossEnemy::healthForBoss(2), 500000);
    EXPECT_EQ(BossEnemy::damageForBoss(2), 10000);
    EXPECT_EQ(BossEnemy::healthForBoss(4), 1500000);
    EXPECT_EQ(BossEnemy::damageForBoss(4), 30000);
}

// --- torches, jewels, big-enemy families ----------------------------------------------------

TEST(LightLevelTest, ByTorchCounter) {
    // The pairs sit on both sides of each step. A level lasts 200 counts, so 200 is still level 1
    // and 201 is level 2; a counter of 5000 stays at level 4.
    const std::pair<int, int> table[] = {{1, 1},   {200, 1}, {201, 2}, {400, 2},
                                         {401, 3}, {600, 3}, {601, 4}, {5000, 4}};
    for (auto [counter, level] : table) {
        EXPECT_EQ(EnemyManager::lightLevelFor(counter), level) << "torch counter " << counter;
    }
}

struct JewelCase {
    int level;
    int bossesDefeated;
    int low;
    int high;
};

class JewelKindTest : public ::testing::TestWithParam<JewelCase> {};

TEST_P(JewelKindTest, RangeByLevel) {
    const auto& c = GetParam();
    EXPECT_EQ(EnemyManager::jewelKindRangeFor(c.level, c.bossesDefeated),
              std::make_pair(c.low, c.high));
}

// Before the first boss the low kind is level / 4 + 1 in whole numbers, held at 6 from level 20
// on, and the high kind is one more: level 7 gives 1 + 1 = 2, so 2 to 3. After a boss the expected
// range is 1 to 7 at both levels tried.
INSTANTIATE_TEST_SUITE_P(Table, JewelKindTest,
                         ::testing::Values(JewelCase{1, 0, 1, 2}, JewelCase{3, 0, 1, 2},
                                           JewelCase{4, 0, 2, 3}, JewelCase{7, 0, 2, 3},
                                           JewelCase{8, 0, 3, 4}, JewelCase{11, 0, 3, 4},
                                           JewelCase{12, 0, 4, 5}, JewelCase{15, 0, 4, 5},
                                           JewelCase{16, 0, 5, 6}, JewelCase{19, 0, 5, 6},
                                           JewelCase{20, 0, 6, 7}, JewelCase{33, 0, 6, 7},
                                           JewelCase{1, 1, 1, 7}, JewelCase{20, 3, 1, 7}),
                         [](const auto& info) {
                             // Levels 1 and 20 stand in the table twice, so the boss count is
                             // needed to keep the test names unique.
                             return "level" + std::to_string(info.param.level) + "_bosses" +
                                    std::to_string(info.param.bossesDefeated);
                         });

// Levels 15 and 25 start bases 2000 and 3000. Each boss defeated adds 3000 and the sum stops at
// 6000: level 30 after one boss gives 3000 + 3000 = 6000, while level 10 after two would reach
// 7000.
TEST(BigEnemyFamilyTest, ByLevelAndBosses) {
    EXPECT_EQ(EnemyManager::bigEnemyBaseFor(10, 0), 1000);
    EXPECT_EQ(EnemyManager::bigEnemyBaseFor(14, 0), 1000);
    EXPECT_EQ(EnemyManager::bigEnemyBaseFor(15, 0), 2000);
    EXPECT_EQ(EnemyManager::bigEnemyBaseFor(24, 0), 2000);
    EXPECT_EQ(EnemyManager::bigEnemyBaseFor(25, 0), 3000);
    EXPECT_EQ(EnemyManager::bigEnemyBaseFor(10, 1), 4000);
    EXPECT_EQ(EnemyManager::bigEnemyBaseFor(30, 1), 6000);
    EXPECT_EQ(EnemyManager::bigEnemyBaseFor(10, 2), 6000) << "capped at the last family";
}

// --- pictures by type -------------------------------------------------------------------

TEST(PictureByTypeTest, TypesAbove33ShowFrame33) {
    // Formations add to their level, such as 33 + 4 = 37 at an apex, so types past the last
    // picture do occur.
    for (int type = 34; type <= 100; ++type) {
        bool frame = false;
        EXPECT_EQ(Enemy::pictureNameForType(type, &frame), "enemy_33") << "type " << type;
        EXPECT_TRUE(frame);
    }
}

TEST(PictureByTypeTest, FilesAndFrames) {
    // Jewel types count from 100, so 103 maps to jewel 3. Names ending in .png are files, the
    // others frames.
    const std::pair<int, const char*> table[] = {{1, "enemy_1"},
                                                 {33, "enemy_33"},
                                                 {103, "jewels/img_jewel3.png"},
                                                 {200, "item/img_heart.png"},
                                                 {300, "item/img_box.png"},
                                                 {999, "horse/img_horse.png"},
                                                 {1000, "horse/img_cart.png"},
                                                 {4003, "enemy_4003"},
                                                 {10000, "fire/img_fire3.png"}};
    for (auto [type, name] : table) {
        bool frame = false;
        EXPECT_EQ(Enemy::pictureNameForType(type, &frame), name) << "type " << type;
    }
}

// --- the strike rule of pickups ----------------------------------------------------------

struct StrikeCase {
    const char* name;
    int column, row;  // the pickup
    int playerColumn, playerRow;
    std::set<std::pair<int, int>> occupied;
    bool reached;
};

class StrikeRuleTest : public ::testing::TestWithParam<StrikeCase> {};

TEST_P(StrikeRuleTest, Reach) {
    const auto& c = GetParam();
    // Takes the place of the field, so the rule runs without a manager. A cell counts as empty
    // unless the case lists it.
    auto empty = [&c](int column, int row) { return c.occupied.count({column, row}) == 0; };
    EXPECT_EQ(Item::isStrikeReachable(c.column, c.row, c.playerColumn, c.playerRow, empty),
              c.reached);
}

// The player stands at column 4, row 5 in all cases, and larger rows lie further down. A pickup
// one step off diagonally needs both cells that touch it and the player to be empty: for the
// pickup at (3, 6) these are (3, 5) and (4, 6).
INSTANTIATE_TEST_SUITE_P(
    Table, StrikeRuleTest,
    ::testing::Values(StrikeCase{"below_in_column", 4, 6, 4, 5, {}, true},
                      StrikeCase{"two_below_in_column", 4, 7, 4, 5, {}, true},
                      // beyond two rows below, the pickup itself fills the cell "between"
                      StrikeCase{"three_below_in_column", 4, 8, 4, 5, {{4, 8}}, false},
                      StrikeCase{"two_aside_in_row", 2, 5, 4, 5, {}, true},
                      StrikeCase{"above_the_player", 0, 3, 4, 5, {{0, 5}, {4, 3}}, true},
                      StrikeCase{"diagonal_both_between_empty", 3, 6, 4, 5, {}, true},
                      StrikeCase{"diagonal_enemy_left_of_player", 3, 6, 4, 5, {{3, 5}}, false},
                      StrikeCase{"diagonal_enemy_below_player", 5, 6, 4, 5, {{4, 6}}, false},
                      StrikeCase{"far_diagonal_clear", 7, 8, 4, 5, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- formations ---------------------------------------------------------------------------

TEST(PatternCodesTest, BoxLeftWedge) {
    auto codes = PatternManager::boxLeftCodes(10);
    // Seven lines of nine columns. The assertion stops the test before the iterators below could
    // run past a shorter vector.
    ASSERT_EQ(codes.size(), 63u);
    const std::vector<int> line4 = {103, 13, 12, 11, 10, 10, 10, 10, 10};
    EXPECT_EQ(std::vector<int>(codes.begin() + 27, codes.begin() + 36), line4);
    EXPECT_EQ(codes[0], 11);
    EXPECT_EQ(codes[54], 11);
}

TEST(PatternCodesTest, MirrorsAndVariants) {
    auto left = PatternManager::boxLeftCodes(5);
    auto right = PatternManager::boxRightCodes(5);
    auto notBoxLeft = PatternManager::notBoxLeftCodes(33);
    auto notBoxRight = PatternManager::notBoxRightCodes(33);
    for (int line = 0; line < 7; ++line) {
        for (int c = 0; c < 9; ++c) {
            // Column 0 pairs with column 8, and column 4 with itself.
            EXPECT_EQ(right[line * 9 + c], left[line * 9 + 8 - c]) << line << "," << c;
            EXPECT_EQ(notBoxRight[line * 9 + c], notBoxLeft[line * 9 + 8 - c]);
        }
    }
    // The box variant holds the jewel in this cell; here it is level + 4 = 33 + 4 = 37.
    EXPECT_EQ(notBoxLeft[27], 37) << "the apex of not-box left at level 33";
    auto centre = PatternManager::boxCenterCodes(1);
    EXPECT_EQ(centre[27], 103);
    EXPECT_EQ(centre[35], 103);
    EXPECT_EQ(centre[31], 1);
    auto arrow = PatternManager::upArrowCodes(2);
    EXPECT_EQ(arrow[4], 5);
    EXPECT_EQ(arrow[62 - 4], 6);  // line 7, column 4: L + 4
    EXPECT_EQ(PatternManager::bigEnemyCodes(7), (std::vector<int>{1000, 1000, 7, 1000, 1000, 7}));
}

}  // namespace
