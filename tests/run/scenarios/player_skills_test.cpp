// The skills and rides on a hand-laid field: STRAIGHT's sweep, SHIELD's
// duration, SMASH's blow, the boost's flight and its stop before the boss
// room, the carriage's course, and a skill refused while another holds the
// player. Healing by a heart sits here too: it is the player's health.

#include <string>

#include "engine/scene/Sprite.h"
#include "tests/app/contact_world.h"

using namespace contactworld;

namespace {

GameDirector* director() {
    return GameDirector::getInstance();
}

}  // namespace

// --- refusal -------------------------------------------------------------------------------

enum class Holder { Boost, Carriage, Straight };

struct RefusalCase {
    const char* name;
    Holder holder;
    // The state expected once the holder has started. STRAIGHT shares kRiding with the carriage,
    // so the state alone does not tell those two apart.
    int state;
};

class PlayerRefusalTest : public ContactWorld, public ::testing::WithParamInterface<RefusalCase> {
protected:
    Levels levels() const override {
        return {{DataManager::kWindLevelKey, 5},
                {DataManager::kCarriageLevelKey, 5},
                {DataManager::kShieldLevelKey, 1},
                {DataManager::kStraightLevelKey, 1}};
    }
};

// The holder is started first and its state asserted, because the refusals below would prove
// nothing if the player were still free. No time is stepped, so the holder cannot run out in
// between.
TEST_P(PlayerRefusalTest, NoSkillStartsWhileAnotherHoldsThePlayer) {
    const RefusalCase& c = GetParam();
    switch (c.holder) {
        case Holder::Boost:
            player_->startBoost();
            break;
        case Holder::Carriage:
            director()->applyAutoRun();
            break;
        case Holder::Straight:
            ASSERT_TRUE(player_->skillStraight());
            break;
    }
    ASSERT_EQ(player_->getSkillState(), c.state);
    EXPECT_FALSE(director()->isPlayerNormalState());
    EXPECT_FALSE(player_->skillStraight());
    EXPECT_FALSE(player_->skillGuard());
    EXPECT_FALSE(player_->skillPowerAttack());
    EXPECT_EQ(player_->getGuardPoint(), 0) << "the refused shield gave nothing";
    // Neither ride's result is checked directly, so the state has to show the refusal: a boost
    // that got through would turn kRiding into kBoosting, and a carriage would turn kBoosting into
    // kRiding.
    player_->startAutoRun();
    player_->startBoost();
    EXPECT_EQ(player_->getSkillState(), c.state) << "nor does a ride";
}

INSTANTIATE_TEST_SUITE_P(
    Holders, PlayerRefusalTest,
    ::testing::Values(RefusalCase{"Boost", Holder::Boost, Player::kBoosting},
                      RefusalCase{"Carriage", Holder::Carriage, Player::kRiding},
                      RefusalCase{"Straight", Holder::Straight, Player::kRiding}),
    [](const auto& info) { return std::string(info.param.name); });

class PlayerSkillTest : public ContactWorld {
protected:
    // The expected numbers in this fixture's tests depend on these levels: SHIELD 1 gives 1500
    // points for 3 s, SMASH 2 strikes for 34 and STRAIGHT 3 strikes for 27.
    Levels levels() const override {
        return {{DataManager::kShieldLevelKey, 1},
                {DataManager::kSmashLevelKey, 2},
                {DataManager::kStraightLevelKey, 3}};
    }
};

// All three calls happen with no time stepped between them, so SMASH starts while the shield is
// still up, and a second shield is accepted over the first.
TEST_F(PlayerSkillTest, ShieldAndSmashLeaveTheStateSoOneFollowsTheOther) {
    EXPECT_TRUE(player_->skillGuard());
    EXPECT_TRUE(director()->isPlayerNormalState());
    EXPECT_TRUE(player_->skillPowerAttack());
    EXPECT_TRUE(player_->skillGuard());
    EXPECT_TRUE(player_->isMoveDown() && player_->isMoveLeft() && player_->isMoveRight());
}

// --- SHIELD ----------------------------------------------------------------------------------

TEST_F(PlayerSkillTest, AShieldEndsAfterItsTime) {
    ASSERT_TRUE(player_->skillGuard());
    // Samples 0.1 s on either side of the 3 s end, at 2.9 and 3.1 s.
    stepSeconds(2.9f);
    EXPECT_EQ(player_->getGuardPoint(), 1500) << "level 1 holds 3 s";
    stepSeconds(0.2f);
    EXPECT_EQ(player_->getGuardPoint(), 0);
    EXPECT_EQ(player_->getBonusMaxHealthPoint(), 0);
    EXPECT_EQ(player_->getChildByTag(Player::kShieldTag), nullptr);
    EXPECT_EQ(player_->getChildByTag(Player::kShieldPulseTag), nullptr);
    // The shield also puts a node on the scene itself, outside the player, which has to be removed
    // separately from the player's own children.
    EXPECT_EQ(scene_->getChildByName("guard bg"), nullptr);
}

TEST_F(PlayerSkillTest, ANewShieldReplacesTheOldWithNewPointsAndTime) {
    ASSERT_TRUE(player_->skillGuard());
    // Damage comes before the second shield so that the full 1500 points afterwards speak for a
    // refill and not for points left over.
    player_->applyDamage(400);
    stepSeconds(2.0f);
    ASSERT_TRUE(player_->skillGuard());
    EXPECT_EQ(player_->getGuardPoint(), 1500);
    int shields = 0;
    // Counted over the children because a lookup by tag returns a single node and would hide a
    // second pulse.
    for (eng::Node* child : player_->getChildren()) {
        shields += child->getTag() == Player::kShieldPulseTag ? 1 : 0;
    }
    EXPECT_EQ(shields, 1) << "one pulsing shield, not two";
    // The first shield would have ended at 3.0 s and the second, started at 2.0 s, ends at 5.0 s.
    // This step reaches 4.5 s, past the first end, and the last step reaches 5.2 s.
    stepSeconds(2.5f);
    EXPECT_EQ(player_->getGuardPoint(), 1500) << "the first shield's end is cancelled";
    EXPECT_NE(player_->getChildByTag(Player::kShieldTag), nullptr);
    EXPECT_NE(scene_->getChildByName("guard bg"), nullptr);
    stepSeconds(0.7f);
    EXPECT_EQ(player_->getGuardPoint(), 0);
}

// Seconds of the shield by level.
struct GuardTimeCase {
    const char* name;
    int level;
    float seconds;
};

class PlayerGuardTimeTest : public ContactWorld,
                            public ::testing::WithParamInterface<GuardTimeCase> {
protected:
    Levels levels() const override { return {{DataManager::kShieldLevelKey, GetParam().level}}; }
};

// Points grow with the level, 1500 x level, but the time does not follow evenly. For level 5 the
// shield holds 7500 points and is sampled at 4.9 and 5.1 s.
TEST_P(PlayerGuardTimeTest, LastsByShieldLevel) {
    const GuardTimeCase& c = GetParam();
    ASSERT_TRUE(player_->skillGuard());
    EXPECT_EQ(player_->getGuardPoint(), 1500 * c.level);
    stepSeconds(c.seconds - 0.1f);
    EXPECT_GT(player_->getGuardPoint(), 0);
    stepSeconds(0.2f);
    EXPECT_EQ(player_->getGuardPoint(), 0);
}

// Levels 2 and 4 both last 4 s, so they mark the two ends of one band, with levels 1 and 5 just
// outside it.
INSTANTIATE_TEST_SUITE_P(Levels, PlayerGuardTimeTest,
                         ::testing::Values(GuardTimeCase{"Level1", 1, 3.0f},
                                           GuardTimeCase{"Level2", 2, 4.0f},
                                           GuardTimeCase{"Level4", 4, 4.0f},
                                           GuardTimeCase{"Level5", 5, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- SMASH -------------------------------------------------------------------------------------

TEST_F(PlayerSkillTest, SmashStrikesTheCellBelowAndShakesTheScene) {
    // The player stands at (4, 3), so this is the cell directly below. With 100 health the enemy
    // survives the blow of 34, which is why the player is still in row 3 afterwards.
    Enemy* below = placeEnemy(4, 4, 100);
    ASSERT_TRUE(player_->skillPowerAttack());
    // Checked before any time is stepped: the blow lands within the call, and only the shake and
    // the overlay take time.
    EXPECT_EQ(below->getHealthPoint(), 100 - 34) << "17 + 17 x (2 x 0.5)";
    eng::Label* number = lastNumberInField();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getText(), "34");
    EXPECT_FLOAT_EQ(number->getScale(), 1.3f);
    EXPECT_NE(scene_->getActionByTag(333), nullptr) << "the scene shakes";
    EXPECT_EQ(scene_->getUI()->getBoostOverlay()->getColor(), (eng::Color3B{255, 0, 0}));
    EXPECT_EQ(playerCell(), std::make_pair(4, 3));
    stepSeconds(0.6f);
    EXPECT_EQ(scene_->getActionByTag(333), nullptr);
    // The scene has to come back to its exact origin, since a shake that merely stopped could
    // leave the whole picture offset.
    EXPECT_EQ(scene_->getPosition(), (eng::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(scene_->getUI()->getBoostOverlay(), nullptr);
}

// --- STRAIGHT ------------------------------------------------------------------------------------

TEST_F(PlayerSkillTest, StraightBlockedOnItsFirstTickKeepsStrikingBelow) {
    // The blocker and the six enemies below it fill rows 4 to 10, the seven cells of the sweep.
    // All have more health than one strike takes, so their losses can be measured.
    Enemy* blocker = placeEnemy(4, 4, 100000);
    std::vector<Enemy*> below;
    for (int row = 5; row <= 10; ++row) below.push_back(placeEnemy(4, row, 1000));
    ASSERT_TRUE(player_->skillStraight());
    EXPECT_FALSE(player_->isMoveDown() || player_->isMoveLeft() || player_->isMoveRight());
    stepSeconds(0.3f);
    EXPECT_EQ(blocker->getHealthPoint(), 100000) << "the sweep starts after 0.34 s";
    stepSeconds(0.1f);
    EXPECT_EQ(scene_->getUI()->getBoostOverlay()->getColor(), (eng::Color3B{255, 255, 0}));
    stepSeconds(1.0f);
    // The exact value is 17 + 10.2 = 27.2. A loss of just 27 after the whole sweep also shows that
    // a cell is struck once, not again on later ticks.
    const int s = 27;  // 17 + 17 x (3 x 0.2), truncated
    EXPECT_EQ(blocker->getHealthPoint(), 100000 - s);
    for (Enemy* enemy : below) EXPECT_EQ(enemy->getHealthPoint(), 1000 - s);
    EXPECT_EQ(playerCell(), std::make_pair(4, 3)) << "blocked at once: the player stays";
    // The sweep counts its seven steps even though the player did not move, so being blocked does
    // not cut it short.
    EXPECT_EQ(player_->getStraightSteps(), 7);
    EXPECT_TRUE(director()->isPlayerNormalState());
    EXPECT_TRUE(player_->isMoveDown() && player_->isMoveLeft() && player_->isMoveRight());
    EXPECT_EQ(scene_->getActionByTag(333), nullptr) << "the shake ends with the sweep";
    EXPECT_EQ(scene_->getUI()->getBoostOverlay(), nullptr);
}

TEST_F(PlayerSkillTest, StraightCarriesThePlayerDownWhileItKills) {
    // One health each, so every strike kills and the way stays open. The enemy in row 11 marks
    // where the sweep must end.
    for (int row = 4; row <= 10; ++row) placeEnemy(4, row, 1);
    placeEnemy(4, 11, 1000);  // beyond the seven cells: untouched
    const int rowsBefore = manager_->getNextRow();
    ASSERT_TRUE(player_->skillStraight());
    stepSeconds(1.5f);
    // Seven rows down from row 3. The manager gains a line for each row entered, and the score
    // equals the row reached.
    EXPECT_EQ(playerCell(), std::make_pair(4, 10));
    EXPECT_EQ(manager_->getNextRow(), rowsBefore + 7) << "one line per row";
    EXPECT_EQ(manager_->getObject(4, 11)->getHealthPoint(), 1000);
    EXPECT_EQ(scene_->getUI()->getScore(), 10);
}

// Advancing and striking are separate: the survivor in row 6 holds the player in row 5 for the
// rest of the sweep, yet the enemy behind it in row 7 is still killed and its cell emptied.
TEST_F(PlayerSkillTest, StraightStopsAdvancingAtTheFirstSurvivor) {
    placeEnemy(4, 4, 1);
    placeEnemy(4, 5, 1);
    Enemy* survivor = placeEnemy(4, 6, 1000);
    placeEnemy(4, 7, 1);  // killed by the beam, but the player stays
    ASSERT_TRUE(player_->skillStraight());
    stepSeconds(1.5f);
    EXPECT_EQ(playerCell(), std::make_pair(4, 5));
    EXPECT_EQ(survivor->getHealthPoint(), 1000 - 27);
    EXPECT_EQ(manager_->getObject(4, 7), nullptr);
}

// --- boost
// -------------------------------------------------------------------------------------------

class PlayerBoostTest : public ContactWorld {
protected:
    Levels levels() const override { return {{DataManager::kWindLevelKey, 1}}; }
};

TEST_F(PlayerBoostTest, FliesFourteenRowsPerWindLevelAndHealsOnEveryRow) {
    // Placed in the columns on either side of the flight path, with far more health than a normal
    // strike takes, so their deaths come from the flight.
    Enemy* leftBeside = placeEnemy(3, 5, 1000000);
    Enemy* rightBeside = placeEnemy(5, 6, 1000000);
    player_->startBoost();
    EXPECT_EQ(player_->getSkillState(), Player::kBoosting);
    EXPECT_NE(player_->getWingsPicture(), nullptr);
    // During the flight the player may still steer sideways, but cannot step down by hand.
    EXPECT_TRUE(player_->isMoveLeft() && player_->isMoveRight() && !player_->isMoveDown());
    EXPECT_NE(scene_->getUI()->getSkillNotice(), nullptr) << "the boost's notice";
    stepSeconds(0.35f);
    // Damage in mid-flight, between two rows. Full health 0.1 s later shows that the healing
    // repeats along the way and is not a single gift at the start.
    player_->applyDamage(200);
    stepSeconds(0.1f);
    EXPECT_EQ(player_->getHealthPoint(), kStartHealth) << "healed on the next row";
    EXPECT_FALSE(leftBeside->isLife()) << "the cells beside are cleared";
    EXPECT_FALSE(rightBeside->isLife());
    stepSeconds(1.2f);
    // Wind level 1 gives 14 rows, from row 3 to row 17, and the score again equals the row
    // reached.
    EXPECT_EQ(playerCell(), std::make_pair(4, 3 + 14));
    EXPECT_EQ(player_->getBoostSteps(), 14);
    EXPECT_TRUE(director()->isPlayerNormalState());
    EXPECT_TRUE(player_->isMoveDown());
    EXPECT_EQ(player_->getWingsPicture(), nullptr);
    EXPECT_EQ(player_->getChildByName("wind effect"), nullptr);
    EXPECT_EQ(scene_->getUI()->getBoostOverlay(), nullptr);
    EXPECT_EQ(scene_->getUI()->getScore(), 17);
}

TEST_F(PlayerBoostTest, StopsShortOfTheBossRoom) {
    // The boss room blocks building before row 900, so the marker's row is read from the manager
    // instead of being written here as a number.
    buildRowsTo(900);
    ASSERT_TRUE(manager_->isBossActive());
    const int marker = manager_->getBossMarkerRow();
    // Five rows above the marker is well within the 14 rows of wind level 1, so only the room can
    // end the flight early: four steps, ending one row above the marker.
    placePlayer(4, marker - 5);
    player_->startBoost();
    stepSeconds(1.0f);
    EXPECT_EQ(playerCell(), std::make_pair(4, marker - 1));
    EXPECT_EQ(player_->getBoostSteps(), 4);
    EXPECT_TRUE(director()->isPlayerNormalState());
}

// --- horse carriage
// ----------------------------------------------------------------------------------

struct CarriageCase {
    const char* name;
    int column;
    // -1 runs left and 1 runs right. The horse's picture is flipped to match, with a horizontal
    // scale of the opposite sign.
    int direction;
    int firstColumn;
    std::pair<int, int> end;  // after nine ticks (level 0)
};

class PlayerCarriageTest : public ContactWorld,
                           public ::testing::WithParamInterface<CarriageCase> {};

// The run moves one cell per tick, and the move down at the wall takes a tick of its own. From
// column 4: four ticks to column 0, one down to row 5, four back to column 4. From column 5: three
// ticks to column 8, one down, five back to column 3.
TEST_P(PlayerCarriageTest, RunsTowardTheFarWallFirst) {
    const CarriageCase& c = GetParam();
    placePlayer(c.column, 3);
    director()->applyAutoRun();
    EXPECT_EQ(player_->getCarriageDirection(), c.direction);
    EXPECT_EQ(player_->getHorsePicture()->getScaleX(), static_cast<float>(-c.direction));
    EXPECT_FALSE(player_->isMoveDown() || player_->isMoveLeft() || player_->isMoveRight());
    // Long enough for one tick, so the first cell is checked before the longer step plays out the
    // rest.
    stepSeconds(0.1f);
    EXPECT_EQ(playerCell(), std::make_pair(c.firstColumn, 3));
    stepSeconds(1.0f);
    EXPECT_EQ(playerCell(), c.end) << "nine ticks: along, down two at the wall, back";
    EXPECT_EQ(player_->getCarriageSteps(), 9);
    EXPECT_TRUE(director()->isPlayerNormalState());
    EXPECT_EQ(player_->getHorsePicture(), nullptr);
    EXPECT_EQ(player_->getCartPicture(), nullptr);
    EXPECT_EQ(player_->getChildByName("horse effect"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Columns, PlayerCarriageTest,
                         ::testing::Values(CarriageCase{"FromColumn4", 4, -1, 3, {4, 5}},
                                           CarriageCase{"FromColumn5", 5, 1, 6, {3, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerSkillTest, TheCarriageKeepsTheHealthItStartedWith) {
    // Taken before the ride so that its starting health differs from the maximum. Ending at the
    // start value minus 100 shows that the ride restores what it began with, undoing the 300, but
    // does not heal fully as the boost does.
    player_->applyDamage(100);
    director()->applyAutoRun();
    stepSeconds(0.15f);
    player_->applyDamage(300);
    stepSeconds(0.1f);
    EXPECT_EQ(player_->getHealthPoint(), kStartHealth - 100);
}

TEST_F(PlayerSkillTest, TheCarriageTurnsAtTheWallAndAdvancesTwoRows) {
    // One column from the left wall, so the first tick reaches the wall and the second goes down
    // two rows, which keeps both checks short.
    placePlayer(1, 3);
    Enemy* inWay = placeEnemy(0, 3, 1000000);
    const int rowsBefore = manager_->getNextRow();
    director()->applyAutoRun();
    stepSeconds(0.1f);
    EXPECT_FALSE(inWay->isLife());
    EXPECT_EQ(playerCell(), std::make_pair(0, 3));
    stepSeconds(0.1f);
    EXPECT_EQ(playerCell(), std::make_pair(0, 5));
    EXPECT_EQ(player_->getCarriageDirection(), 1);
    EXPECT_EQ(player_->getHorsePicture()->getScaleX(), -1.0f);
    EXPECT_FLOAT_EQ(player_->getHorsePicture()->getPositionX(), 113.0f);
    // A line is added for each of the two rows, so moving down two at once does not leave the
    // field a row short.
    EXPECT_EQ(manager_->getNextRow(), rowsBefore + 2);
}

// --- healing
// ---------------------------------------------------------------------------------------

struct HealCase {
    const char* name;
    int armor;
    int gain;
    // Health gained from one heart. A higher gain level can mean less: at armor 1 it falls from 17
    // at gain 1 to a single point at gain 30.
    int amount;
};

class PlayerHealTest : public ContactWorld, public ::testing::WithParamInterface<HealCase> {
protected:
    Levels levels() const override {
        return {{DataManager::kArmorLevelKey, GetParam().armor},
                {DataManager::kGainHpLevelKey, GetParam().gain}};
    }
};

TEST_P(PlayerHealTest, AHeartHealsByArmorAndGainLevel) {
    const HealCase& c = GetParam();
    const int full = player_->getMaxHealthPoint();
    // Leaves exactly 100 health whatever maximum the armor gives, so the result is 100 plus the
    // heart's amount.
    player_->applyDamage(full - 100);
    director()->addHealthPoint();
    EXPECT_EQ(player_->getHealthPoint(), 100 + c.amount);
    EXPECT_NE(scene_->getUI()->getSkillNotice(), nullptr) << "the healing notice";
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayerHealTest,
                         ::testing::Values(HealCase{"Armor1Gain1", 1, 1, 17},
                                           HealCase{"Armor17Gain10", 17, 10, 1837},
                                           HealCase{"Armor28Gain5", 28, 5, 3144},
                                           HealCase{"Gain30IsOnePoint", 1, 30, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerSkillTest, HealingStopsAtTheMaximum) {
    // Only 5 points are missing, less than the 17 a heart gives at armor 1 and gain 1, so the
    // surplus has to be cut off at the maximum.
    player_->applyDamage(5);
    director()->addHealthPoint();
    EXPECT_EQ(player_->getHealthPoint(), kStartHealth);
}

TEST_F(PlayerSkillTest, StoppingAllSkillsFreesThePlayer) {
    director()->applyAutoRun();
    stepSeconds(0.25f);
    player_->stopAllSkills();
    // Read after the stop and compared half a second later. At a cell per tick, a timer still
    // running would have moved the player by then.
    const auto cell = playerCell();
    stepSeconds(0.5f);
    EXPECT_EQ(playerCell(), cell) << "the ride's timer is gone";
    EXPECT_TRUE(director()->isPlayerNormalState());
    EXPECT_EQ(player_->getHorsePicture(), nullptr);
}
