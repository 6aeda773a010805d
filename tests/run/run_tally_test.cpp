// The run's tally kept by the field: a blow on the player names its striker
// by the cell it came from (an enemy by its type, a big enemy by its kind,
// the dragon by its number), and the player's blows count the health they
// took, never more than the object had.

#include <gtest/gtest.h>

#include <functional>

#include "run/BigEnemy.h"
#include "run/BossEnemy.h"
#include "tests/run/field_fixture.h"

namespace {

class RunTallyTest : public FieldFixture {
protected:
    // The first built cell whose object passes `wanted`.
    std::pair<int, int> find(const std::function<bool(const Enemy&)>& wanted) const {
        for (int row = 0; row < manager_->getNextRow(); ++row) {
            for (int column = 0; column < EnemyManager::kColumns; ++column) {
                if (const Enemy* object = cell(column, row); object && wanted(*object)) {
                    return {column, row};
                }
            }
        }
        return {-1, -1};
    }
    const RunTally& tally() const { return manager_->getTally(); }
};

TEST_F(RunTallyTest, ABlowNamesTheEnemyOrTheBigEnemyInItsCell) {
    buildRows(300);  // level 12: big enemies come from level 10 on
    const auto [column, row] = find([](const Enemy& e) {
        return e.getOwner() == nullptr && e.getType() >= 1 && e.getType() <= 33;
    });
    ASSERT_GE(row, 0);
    manager_->noteBlowOnPlayer(column, row, 12);
    EXPECT_EQ(tally().lastStriker, RunTally::Striker::Enemy);
    EXPECT_EQ(tally().lastStrikerKind, cell(column, row)->getType());

    const auto [bigColumn, bigRow] = find([](const Enemy& e) { return e.getOwner() != nullptr; });
    ASSERT_GE(bigRow, 0) << "300 rows hold a big enemy";
    manager_->noteBlowOnPlayer(bigColumn, bigRow, 30);
    EXPECT_EQ(tally().lastStriker, RunTally::Striker::BigEnemy);
    EXPECT_EQ(tally().lastStrikerKind, 1)
        << "below level 15 big enemies are of kind 1 (types 1001 to 1004)";

    manager_->noteBlowOnPlayer(4, manager_->getNextRow() + 3, 5);
    EXPECT_EQ(tally().lastStriker, RunTally::Striker::None) << "no object beyond the built rows";
    EXPECT_EQ(tally().hitsTaken, 3);
    EXPECT_EQ(tally().damageTaken, 47);
}

TEST_F(RunTallyTest, ABlowFromTheBossRowNamesTheDragon) {
    buildRows(850);
    ASSERT_TRUE(manager_->isBossActive());
    ASSERT_NE(dynamic_cast<BossEnemy*>(cell(4, 829)), nullptr);
    manager_->noteBlowOnPlayer(4, 829, 400);
    EXPECT_EQ(tally().lastStriker, RunTally::Striker::Boss);
    EXPECT_EQ(tally().lastStrikerKind, 1) << "the first dragon";
}

TEST_F(RunTallyTest, DamageDealtIsTheHealthTakenOff) {
    buildRows(12);
    const auto [column, row] = find([](const Enemy& e) {
        return e.getOwner() == nullptr && e.getType() >= 1 && e.getType() <= 33;
    });
    ASSERT_GE(row, 0);
    const int health = cell(column, row)->getHealthPoint();
    ASSERT_GT(health, 2);
    manager_->contectCheckPlayerToEnemy(column, row, 2, true);
    EXPECT_EQ(tally().damageDealt, 2);
    manager_->contectCheckPlayerToEnemy(column, row, 100000, true);
    EXPECT_EQ(tally().damageDealt, health) << "a killing blow counts the health that was left";

    manager_->initManager();
    EXPECT_EQ(tally().damageDealt, 0) << "a new field starts a new tally";
}

}  // namespace
