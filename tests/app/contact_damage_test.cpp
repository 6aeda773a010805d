// Damage dealt to the player by attacking enemies: the hit flash, the
// number over the attacker, guard points first, and the end of the run.

#include <string>
#include <vector>

#include "tests/app/contact_world.h"

namespace {

// Hits enter through this one director: a test gives an amount and a direction, then reads the
// outcome from the player, the scene and the field's number labels. The direction runs from the
// attacker to the player with y pointing up, while rows count downward, so (0, 1) means an
// attacker one row below.
GameDirector* director() {
    return GameDirector::getInstance();
}

// Matches on the start of the picture name (rfind at position 0), so a flash counts whichever of
// its pictures is showing.
std::vector<eng::Node*> hitFlashes(eng::Node* player) {
    std::vector<eng::Node*> flashes;
    for (eng::Node* child : player->getChildren()) {
        if (child->getImageName().rfind("attack_effect/img_hit", 0) == 0) flashes.push_back(child);
    }
    return flashes;
}

}  // namespace

using ContactDamageTest = ContactWorld;

TEST_F(ContactDamageTest, AHitLowersHealthAndShowsItsNumberOverTheAttacker) {
    // The enemy below attacks upward: its direction toward the player is (0, 1).
    director()->applyPlayerDamage(120, {0.0f, 1.0f});
    EXPECT_EQ(player_->getHealthPoint(), kStartHealth - 120);
    eng::Label* number = lastNumberInField();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getText(), "-120");
    EXPECT_EQ(number->getPosition(), EnemyManager::gridToPosition(4, 4));
    EXPECT_EQ(number->getLocalZOrder(), 10);
    EXPECT_EQ(hitFlashes(player_).size(), 1u);
    stepSeconds(0.4f);
    EXPECT_EQ(hitFlashes(player_).size(), 0u) << "three frames of 0.1 s, then gone";
}

TEST_F(ContactDamageTest, TheAttackersCellFollowsTheDirection) {
    // The attacker's cell is the player's (4, 3) with the x of the direction subtracted and its y
    // added to the row: (1, 0) gives (3, 3), and (0, -1) below gives (4, 2).
    director()->applyPlayerDamage(1, {1.0f, 0.0f});  // from the left
    EXPECT_EQ(lastNumberInField()->getPosition(), EnemyManager::gridToPosition(3, 3));
    director()->applyPlayerDamage(1, {0.0f, -1.0f});  // from above
    EXPECT_EQ(lastNumberInField()->getPosition(), EnemyManager::gridToPosition(4, 2));
}

TEST_F(ContactDamageTest, TheFlashSitsOnTheAttackersSide) {
    director()->applyPlayerDamage(1, {-1.0f, 0.0f});  // from the right
    const std::vector<eng::Node*> flashes = hitFlashes(player_);
    ASSERT_EQ(flashes.size(), 1u) << "one flash for the hit";
    // The flash lies opposite to the direction, so x = -1 puts it near +56; the checks allow 10
    // either way on both axes.
    EXPECT_GE(flashes[0]->getPositionX(), 56.0f - 10.0f);
    EXPECT_LE(flashes[0]->getPositionX(), 56.0f + 10.0f);
    EXPECT_GE(flashes[0]->getPositionY(), -10.0f);
    EXPECT_LE(flashes[0]->getPositionY(), 10.0f);
    EXPECT_EQ(flashes[0]->getLocalZOrder(), 1);
}

class ContactShieldTest : public ContactWorld {
protected:
    contactworld::Levels levels() const override { return {{DataManager::kShieldLevelKey, 1}}; }
};

TEST_F(ContactShieldTest, AShieldTakesTheHitAndShowsTheSameNumber) {
    ASSERT_TRUE(player_->skillGuard());
    // The hit of 300 fits inside the 1500 guard points, so none of it may spill over to health.
    director()->applyPlayerDamage(300, {0.0f, 1.0f});
    EXPECT_EQ(player_->getHealthPoint(), kStartHealth) << "health untouched";
    EXPECT_EQ(player_->getGuardPoint(), 1500 - 300);
    EXPECT_EQ(lastNumberInField()->getText(), "-300");
}

TEST_F(ContactDamageTest, RunningOutOfHealthEndsTheRunOnce) {
    director()->applyPlayerDamage(kStartHealth, {0.0f, 1.0f});
    EXPECT_FALSE(player_->isLife());
    EXPECT_TRUE(scene_->isGameOver());
    // Counts afresh at each call, so the second check would see an effect added by the late hit.
    const auto dieEffects = [&] {
        int count = 0;
        for (eng::Node* child : player_->getChildren()) {
            if (child->getImageName().rfind("effect/img_dieeffect", 0) == 0) ++count;
        }
        return count;
    };
    EXPECT_EQ(dieEffects(), 1);
    director()->applyPlayerDamage(10, {0.0f, 1.0f});
    EXPECT_EQ(dieEffects(), 1) << "a late hit plays no second death";
    stepSeconds(0.6f);
    EXPECT_EQ(player_->getTexture()->getOpacity(), 0) << "the swordsman faded out";
}

TEST_F(ContactDamageTest, AnAttackingNeighbourDamagesThePlayerAboutOnceASecond) {
    placeEnemy(4, 5, 1000, 40);
    // The step from (4, 3) into (4, 4) makes the enemy in row 5 a neighbour, which starts its
    // attacks.
    ASSERT_TRUE(director()->contectCheck(0, 1, true));  // into (4, 4), next to it
    stepSeconds(2.5f);
    const int lost = kStartHealth - player_->getHealthPoint();
    EXPECT_GE(lost, 80) << "at least two blows of 40 in 2.5 s";
    EXPECT_LE(lost, 120);
    // With the bounds above, this leaves two or three whole blows of 40.
    EXPECT_EQ(lost % 40, 0);
}
