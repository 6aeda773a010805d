#pragma once
// ContactWorld: the game-scene world (GameWorld) with a field laid out by
// hand. The scene is built as a later game scene of the process (the intro
// is done), so it shows its content at once: the backdrop view with the
// player and its first lines. The test then empties every built cell,
// puts enemies and pickups where the case needs them and places the player.
// The store's levels that the player reads are set before the scene (and so
// the player) is built; a fixture changes them through levels().

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/GameDirector.h"
#include "app/GameScene.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "hud/GameUI.h"
#include "hud/GameView.h"
#include "progress/DataManager.h"
#include "run/Enemy.h"
#include "run/EnemyManager.h"
#include "run/Player.h"
#include "tests/support/TestDirector.h"
#include "tests/support/game/GameWorld.h"

namespace contactworld {

using Levels = std::map<std::string, int>;

// A fresh store's levels: damage, armor and GAIN H.P 1, the starting sword,
// no skills and no items.
inline Levels freshLevels() {
    return {{DataManager::kDamageLevelKey, 1},   {DataManager::kArmorLevelKey, 1},
            {DataManager::kSelectedSwordKey, 0}, {DataManager::kStraightLevelKey, 0},
            {DataManager::kShieldLevelKey, 0},   {DataManager::kSmashLevelKey, 0},
            {DataManager::kWindLevelKey, 0},     {DataManager::kCarriageLevelKey, 0},
            {DataManager::kGainHpLevelKey, 1}};
}

}  // namespace contactworld

class ContactWorld : public GameWorld {
protected:
    static constexpr int kBaseDamage = 17;      // 5 x 1 + 12
    static constexpr int kCriticalDamage = 25;  // 17 + 8 with the starting sword
    static constexpr int kStartHealth = 500;    // armor level 1

    // A fresh install, then the levels of the case.
    void prepareInstall() override {
        GameWorld::prepareInstall();
        contactworld::Levels levels = contactworld::freshLevels();
        for (const auto& [key, value] : this->levels()) levels[key] = value;
        for (const auto& [key, value] : levels) store()->updateDataTable(key, value);
    }

    void SetUp() override {
        GameWorld::SetUp();
        data_ = store();
        eng::Random::getInstance()->seed(seed());
        GameDirector::getInstance()->setIntroDone(true);
        openScene();
        scene_ = scene();
        ASSERT_NE(scene_, nullptr);
        view_ = scene_->getView();
        ASSERT_NE(view_, nullptr);
        player_ = view_->getPlayer();
        ASSERT_NE(player_, nullptr);
        manager_ = GameDirector::getInstance()->getEnemyManager();
        ASSERT_NE(manager_, nullptr);
        buildRowsTo(14);
        clearField();
        placePlayer(4, 3);
    }

    void TearDown() override {
        auto* director = GameDirector::getInstance();
        if (manager_ != nullptr) manager_->contactEnemyNull();
        director->setScene(nullptr);
        director->setTarget(nullptr);
        GameWorld::TearDown();
    }

    // Levels that differ from a fresh store.
    virtual contactworld::Levels levels() const { return {}; }
    virtual uint32_t seed() const { return 7; }

    void buildRowsTo(int rows) {
        while (manager_->getNextRow() < rows && !manager_->isBossActive()) {
            manager_->createEnemyLine();
        }
    }

    // Every built cell empty (its object leaves the field).
    void clearField() {
        for (int row = 0; row < manager_->getNextRow(); ++row) {
            for (int column = 0; column < EnemyManager::kColumns; ++column) clearCell(column, row);
        }
    }

    void clearCell(int column, int row) {
        Enemy* object = manager_->getObject(column, row);
        if (object == nullptr) return;
        manager_->removeEnemyVector(EnemyManager::gridToIndex(column, row));
        object->removeFromParent();
    }

    // An ordinary enemy (type 1) with the health given.
    Enemy* placeEnemy(int column, int row, int health, int damage = 10) {
        clearCell(column, row);
        Enemy* enemy = Enemy::create();
        enemy->initTextureFrame(1);
        enemy->setHealthPoint(health);
        enemy->setDamage(damage);
        manager_->setObject(column, row, enemy);
        return enemy;
    }

    void placePlayer(int column, int row) {
        player_->stopAllActions();
        player_->moveToGrid(column, row);
        player_->stopAllActions();
        player_->setPosition(EnemyManager::gridToPosition(column, row));
    }

    std::pair<int, int> playerCell() const {
        return {player_->getGridColumn(), player_->getGridRow()};
    }

    // The damage the last blow dealt, from the player's critical flag.
    int lastBlow() const { return player_->isCritical() ? kCriticalDamage : kBaseDamage; }

    // The labels (damage numbers) now in the field layer.
    int numbersInField() const {
        int count = 0;
        for (eng::Node* child : view_->getChildren()) {
            if (dynamic_cast<eng::Label*>(child) != nullptr) ++count;
        }
        return count;
    }

    eng::Label* lastNumberInField() const {
        eng::Label* last = nullptr;
        for (eng::Node* child : view_->getChildren()) {
            if (auto* label = dynamic_cast<eng::Label*>(child)) {
                if (last == nullptr || label->getOrderOfArrival() > last->getOrderOfArrival()) {
                    last = label;
                }
            }
        }
        return last;
    }

    GameScene* scene_ = nullptr;  // owned by the running scene
    GameView* view_ = nullptr;
    Player* player_ = nullptr;
    EnemyManager* manager_ = nullptr;
    DataManager* data_ = nullptr;
};
