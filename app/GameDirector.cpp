#include "app/GameDirector.h"

#include "progress/DataManager.h"
#include "run/EnemyDataManager.h"
#include "run/EnemyManager.h"
#include "screens/SoundManager.h"

GameDirector* GameDirector::getInstance() {
    static GameDirector instance;
    return &instance;
}

void GameDirector::createManager() {
    if (managersCreated_) return;
    managersCreated_ = true;
    enemyManager_ = new EnemyManager();
    enemyDataManager_ = new EnemyDataManager();
    dataManager_ = new DataManager();
    soundManager_ = new SoundManager();
}

void GameDirector::initManager() {
    if (!managersCreated_) return;
    enemyDataManager_->initManager();
    dataManager_->initManager();
    enemyManager_->initManager();
    soundManager_->initManager();
}

void GameDirector::endManager() {
    if (!managersCreated_) return;
    enemyManager_->endManager();
    enemyDataManager_->endManager();
    dataManager_->endManager();
    soundManager_->endManager();
}

void GameDirector::setTarget(eng::Node* fieldLayer) {
    target_ = fieldLayer;
    if (enemyManager_) enemyManager_->setTarget(fieldLayer);
    if (soundManager_) soundManager_->setTarget(fieldLayer);
}

void GameDirector::addJewel(int kind, eng::Vec2 /*position*/) {
    if (!dataManager_) return;
    dataManager_->updateJewelTable(kind, dataManager_->selectJewelTable(kind) + 1);
}

// Until the run's scene and player exist, the run operations do nothing and
// the queries answer as for a player waiting above the first row.
Player* GameDirector::getPlayer() const { return nullptr; }
bool GameDirector::contectCheck(int, int, bool) { return true; }
void GameDirector::pushEnemy(eng::Node*) {}
void GameDirector::applyPlayerDamage(int, eng::Vec2) {}
void GameDirector::applyStraight() {}
void GameDirector::applyGuard() {}
void GameDirector::applyPowerAttack() {}
void GameDirector::applyAutoRun() {}
void GameDirector::addHealthPoint() {}
void GameDirector::createSkillPopup(int, bool) {}
void GameDirector::removeSkillPopup() {}
void GameDirector::onBoostEffect(eng::Color3B) {}
void GameDirector::offBoostEffect() {}
void GameDirector::onDangerEffect() {}
void GameDirector::offDangerEffect() {}
void GameDirector::dangerEffectCheck(int health, int maxHealth) {
    if (static_cast<float>(health) <= 0.15f * static_cast<float>(maxHealth)) {
        onDangerEffect();
    } else {
        offDangerEffect();
    }
}
void GameDirector::onSceneShake() {}
void GameDirector::offSceneShake() {}
bool GameDirector::isPlayerNormalState() const { return true; }
void GameDirector::refreshHealthUI() {}
std::pair<float, float> GameDirector::getPlayerGrid() const { return {4.0f, -1.0f}; }
