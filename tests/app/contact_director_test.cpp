// The game director: its managers made once, the run operations idle until
// a scene exists, and the scene shake it runs for the skills.

#include "progress/DataManager.h"
#include "run/EnemyDataManager.h"
#include "screens/kit/SoundManager.h"
#include "tests/app/contact_world.h"

// The director is a singleton that may still hold another test's scene, so the scene is cleared
// first. Queries must then give fixed defaults, skills must refuse, and the remaining calls pass
// simply by returning.
TEST(ContactDirectorTest, WithoutASceneTheRunOperationsIdleAndAnswerDefaults) {
    testsupport::TestDirector engine;
    auto* director = GameDirector::getInstance();
    director->setScene(nullptr);
    EXPECT_EQ(director->getPlayer(), nullptr);
    // The default cell is column 4 in row -1, just above the field's first row, 0.
    EXPECT_EQ(director->getPlayerGrid(), (std::pair<float, float>{4.0f, -1.0f}));
    EXPECT_TRUE(director->isPlayerNormalState());
    EXPECT_TRUE(director->contectCheck(0, 1, true));
    // None of these may reach a missing scene, player or HUD.
    director->applyPlayerDamage(10, {0.0f, 1.0f});
    EXPECT_FALSE(director->applyStraight()) << "no player: no skill can start";
    EXPECT_FALSE(director->applyGuard());
    EXPECT_FALSE(director->applyPowerAttack());
    director->applyAutoRun();
    director->addHealthPoint();
    director->createSkillPopup(3, false);
    director->removeSkillPopup();
    director->onBoostEffect({255, 255, 255});
    director->offBoostEffect();
    director->dangerEffectCheck(1, 100);
    director->onSceneShake();
    director->offSceneShake();
    director->refreshHealthUI();
    director->pushEnemy(nullptr);
}

using ContactManagersTest = ContactWorld;

TEST_F(ContactManagersTest, ManagersAreCreatedOnceAndKept) {
    auto* director = GameDirector::getInstance();
    director->createManager();
    EnemyManager* enemies = director->getEnemyManager();
    EnemyDataManager* catalogue = director->getEnemyDataManager();
    DataManager* data = director->getDataManager();
    SoundManager* sound = director->getSoundManager();
    ASSERT_NE(enemies, nullptr);
    ASSERT_NE(catalogue, nullptr);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(sound, nullptr);
    // Equal pointers alone would not reveal a store that was reloaded in place, so a count of 11
    // is written before the second createManager() and must still be there after it.
    data->updateJewelTable(3, 11);
    director->createManager();
    EXPECT_EQ(director->getEnemyManager(), enemies);
    EXPECT_EQ(director->getEnemyDataManager(), catalogue);
    EXPECT_EQ(director->getDataManager(), data);
    EXPECT_EQ(director->getSoundManager(), sound);
    EXPECT_EQ(data->selectJewelTable(3), 11) << "the store's data is untouched";
    // Going from 11 to 12 shows that the director adds to the very store the test holds.
    director->addJewel(3, {0.0f, 0.0f});
    EXPECT_EQ(data->selectJewelTable(3), 12);
}

using ContactShakeTest = ContactWorld;

TEST_F(ContactShakeTest, TheSceneShakesUntilToldToStop) {
    auto* director = GameDirector::getInstance();
    director->onSceneShake();
    eng::Action* shake = scene_->getActionByTag(333);
    ASSERT_NE(shake, nullptr);
    // 12 s outlasts one 10 s round, so a shake that ran only once would be gone by now.
    stepSeconds(12.0f);
    EXPECT_NE(scene_->getActionByTag(333), nullptr) << "repeated past its 10 s";
    director->offSceneShake();
    EXPECT_EQ(scene_->getActionByTag(333), nullptr);
    // Stopping must also put the scene back at its origin; otherwise it would stay at whatever
    // offset the shake had reached.
    EXPECT_EQ(scene_->getPosition(), (eng::Vec2{0.0f, 0.0f}));
}

TEST_F(ContactShakeTest, TheDirectorReachesTheScenesPlayer) {
    auto* director = GameDirector::getInstance();
    EXPECT_EQ(director->getPlayer(), player_);
    // A cell that differs in both column and row from the start (4, 3) and from the default
    // without a scene shows that the answer really comes from the player.
    placePlayer(6, 2);
    EXPECT_EQ(director->getPlayerGrid(), (std::pair<float, float>{6.0f, 2.0f}));
    EXPECT_TRUE(director->applyGuard()) << "the director reports the player's answer";
    // Guarding leaves the skill state normal, unlike the auto run below, so the two are told apart
    // here.
    EXPECT_EQ(player_->getSkillState(), Player::kNormal);
    director->applyAutoRun();
    EXPECT_FALSE(director->isPlayerNormalState());
}
