#include "app/GameDirector.h"

#include "app/GameAdvertEffects.h"
#include "app/GameScene.h"
#include "bridge/IronSourceCommunicator.h"
#include "core/GameNames.h"
#include "engine/actions/RepeatForever.h"
#include "hud/GameUI.h"
#include "hud/GameView.h"
#include "progress/DataManager.h"
#include "run/EnemyDataManager.h"
#include "run/EnemyManager.h"
#include "run/Player.h"
#include "screens/kit/Shake.h"
#include "screens/kit/SoundManager.h"

namespace {

// One heart restores 3 % plus 0.45 % per GAIN H.P level of the maximum
// health at the stored armor level; from level 30 on it restores 1 point.
int heartHealingFor(int armorLevel, int gainLevel) {
    if (gainLevel > 29) return 1;
    const float maximum =
        static_cast<float>(Player::maxHealthForArmor(Player::clampStoredLevel(armorLevel)));
    // Example with a maximum of 100 and gain level 10: (0.45 + 0.3) / 10 is 0.075, so 7.5, cut to
    // 7 points.
    return static_cast<int>(maximum * ((0.045f * static_cast<float>(gainLevel) + 0.3f) / 10.0f));
}

GameUI* hudOf(GameScene* scene) {
    return scene != nullptr ? scene->getUI() : nullptr;
}
}  // namespace

// The one director is the host of the folders below app/, and the game
// around an advertisement reacts through it.
GameDirector::GameDirector() {
    RunHost::install(this);
    IronSourceCommunicator::getInstance()->setEffects(gameAdvertEffects());
}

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
    enemyManager_->setDataManager(dataManager_);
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
    // Kept even when there are no managers yet; in that case they are not told later, so the
    // caller has to set the target again once they exist.
    target_ = fieldLayer;
    if (enemyManager_) enemyManager_->setTarget(fieldLayer);
    if (soundManager_) soundManager_->setTarget(fieldLayer);
}

void GameDirector::addJewel(int kind, eng::Vec2 /*position*/) {
    if (!dataManager_) return;
    // The stock goes up by one through addCapped(); the position plays no part.
    dataManager_->updateJewelTable(kind,
                                   DataManager::addCapped(dataManager_->selectJewelTable(kind), 1));
}

// --- the run's player and scene -----------------------------------------------------
// Until a scene with its backdrop view exists, the run operations do nothing
// and the queries answer as for a player waiting above the first row.

RunScene* GameDirector::getRunScene() const {
    return scene_;
}

eng::Scene* GameDirector::createGameScene() {
    return GameScene::createScene();
}

Player* GameDirector::getPlayer() const {
    // GameScene::buildContent() registers the scene before it creates the view, so a scene without
    // a view is a normal state here.
    if (scene_ == nullptr || scene_->getView() == nullptr) return nullptr;
    return scene_->getView()->getPlayer();
}

// With no scene the answer is true, the same as the scene gives without a player.
bool GameDirector::contectCheck(int dx, int dy, bool move) {
    // The scene answers true itself while it has no player.
    return scene_ == nullptr || scene_->contectCheckDirection(dx, dy, move);
}

void GameDirector::pushEnemy(eng::Node* node) {
    if (scene_ != nullptr) scene_->pushEnemy(node);
}

void GameDirector::applyPlayerDamage(int damage, eng::Vec2 direction) {
    // The scene ignores the blow while it has no player.
    if (scene_ != nullptr) scene_->applyPlayerDamage(damage, direction);
}

bool GameDirector::applyStraight() {
    Player* player = getPlayer();
    return countSkillUse(RunTally::Straight, player != nullptr && player->skillStraight());
}

bool GameDirector::applyGuard() {
    Player* player = getPlayer();
    return countSkillUse(RunTally::Shield, player != nullptr && player->skillGuard());
}

bool GameDirector::applyPowerAttack() {
    Player* player = getPlayer();
    return countSkillUse(RunTally::Smash, player != nullptr && player->skillPowerAttack());
}

bool GameDirector::countSkillUse(RunTally::Skill skill, bool started) {
    if (started && enemyManager_ != nullptr) ++enemyManager_->getTally().skillUses[skill];
    return started;
}

void GameDirector::applyAutoRun() {
    if (Player* player = getPlayer()) player->startAutoRun();
}

void GameDirector::addHealthPoint() {
    Player* player = getPlayer();
    if (player == nullptr || dataManager_ == nullptr) return;
    const int armor = dataManager_->selectDataTable(DataManager::kArmorLevelKey);
    const int gain = dataManager_->selectDataTable(DataManager::kGainHpLevelKey);
    // Healing comes first because the danger check and the HUD update below read the new health.
    player->addHealthPoint(heartHealingFor(armor, gain));
    if (player->isNormalState()) createSkillPopup(3, false);
    // Danger is measured against the base maximum, whereas the HUD is given getMaxHealthPoint().
    dangerEffectCheck(player->getHealthPoint(), player->getBaseMaxHealthPoint());
    if (GameUI* hud = hudOf(scene_)) {
        hud->updateHealthPoint(player->getHealthPoint(), player->getGuardPoint(),
                               player->getMaxHealthPoint());
    }
}

void GameDirector::createSkillPopup(int kind, bool stay) {
    if (GameUI* hud = hudOf(scene_)) hud->createSkillPopup(kind, stay);
}

void GameDirector::removeSkillPopup() {
    if (GameUI* hud = hudOf(scene_)) hud->removeSkillPopup();
}

void GameDirector::onBoostEffect(eng::Color3B colour) {
    if (GameUI* hud = hudOf(scene_)) hud->onBoostEffect(colour);
}

void GameDirector::offBoostEffect() {
    if (GameUI* hud = hudOf(scene_)) hud->offBoostEffect();
}

void GameDirector::onDangerEffect() {
    if (GameUI* hud = hudOf(scene_)) hud->onDangerEffect();
}

void GameDirector::offDangerEffect() {
    if (GameUI* hud = hudOf(scene_)) hud->offDangerEffect();
}

void GameDirector::dangerEffectCheck(int health, int maxHealth) {
    // The limit itself counts as danger: with a maximum of 200, health 30 turns the effect on and
    // 31 turns it off.
    if (static_cast<float>(health) <= 0.15f * static_cast<float>(maxHealth)) {
        onDangerEffect();
    } else {
        offDangerEffect();
    }
}

void GameDirector::onSceneShake() {
    if (scene_ == nullptr) return;
    eng::Action* shake = eng::RepeatForever::create(Shake::actionWithDuration(10.0f, 50.0f));
    // The repeat has no end of its own; the tag is how offSceneShake() finds it again.
    shake->setTag(kSceneShakeTag);
    scene_->runAction(shake);
}

void GameDirector::offSceneShake() {
    if (scene_ == nullptr) return;
    scene_->stopActionByTag(kSceneShakeTag);
    // The shake can be stopped while the scene is displaced, so the scene is put back at its
    // origin.
    scene_->setPosition(0.0f, 0.0f);
}

bool GameDirector::isPlayerNormalState() const {
    const Player* player = getPlayer();
    // No player counts as normal, in line with the other queries.
    return player == nullptr || player->isNormalState();
}

void GameDirector::refreshHealthUI() {
    // The scene's method uses its view unchecked; getPlayer() being non-null proves that the view
    // exists.
    if (scene_ != nullptr && getPlayer() != nullptr) scene_->refreshHealtPointUI();
}

std::pair<float, float> GameDirector::getPlayerGrid() const {
    const Player* player = getPlayer();
    if (player == nullptr) return kNoPlayerGrid;
    return {static_cast<float>(player->getGridColumn()), static_cast<float>(player->getGridRow())};
}
