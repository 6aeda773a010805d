/*
 * Builds the swordsman from stored levels and handles its blows, wounds and short animations.
 * init() turns the levels into a picture, stats and a sword, and attaches both sprites as
 * children. In play, moveToGrid() records a cell and glides there, getDamage() rolls the value of
 * a blow, and applyDamage() spends guard points before health. Animations carry action tags, by
 * which a later call finds a running one and either stops it or leaves it to finish.
 */
#include "run/Player.h"

#include <algorithm>
#include <cmath>

#include "core/FieldHost.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "progress/DataManager.h"
#include "run/EnemyManager.h"
#include "run/FieldActions.h"
#include "screens/kit/StaticFunction.h"

namespace {

constexpr float kCharacterY = -56.0f;  // the feet stand half a cell below the cell's centre
constexpr float kSwordScale = 0.555f;
constexpr float kLungePoints = 20.0f;
constexpr float kLungeSeconds = 0.04f;
constexpr float kSwingDegrees = -200.0f;
constexpr float kSwingSeconds = 0.05f;
constexpr uint8_t kHiddenOpacity = 76;  // 30 % while an inventory view covers the player

}  // namespace

Player* Player::create() {
    return eng::initAndAutorelease(new Player(), &Player::init);
}

bool Player::init() {
    if (!ObjectBase::init()) return false;
    auto* director = FieldHost::getInstance();
    // Both managers must be fetched before the levels are read: without dataManager_ every stored
    // level counts as 0.
    dataManager_ = director->getDataManager();
    enemyManager_ = director->getEnemyManager();
    skillState_ = kNormal;
    // The look, the stats and the sword come from one reading of the store.
    const std::vector<int> stored =
        storedLevels({DataManager::kArmorLevelKey, DataManager::kDamageLevelKey,
                      DataManager::kSelectedSwordKey});
    // The values come back in the order of the keys: armor, damage, sword.
    const int armorLevel = stored[0];
    picture_ = eng::Sprite::create(characterPictureFor(armorLevel));
    // The anchor is at the middle of the lower edge, so kCharacterY places the feet.
    picture_->setAnchorPoint({0.5f, 0.0f});
    picture_->setPosition(0.0f, kCharacterY);
    addChild(picture_);
    applyStats(stored[1], armorLevel);
    // The sword comes after the picture because initSword() takes its height from picture_.
    initSword(stored[2]);
    return true;
}

// --- stats ----------------------------------------------------------------------------

int Player::damageForLevel(int damageLevel) {
    return 5 * damageLevel + 12;
}

int Player::healthStepForArmor(int armorLevel) {
    if (armorLevel <= 16) return 1000;
    if (armorLevel <= 27) return 1500;
    if (armorLevel <= 38) return 2200;
    if (armorLevel <= 49) return 2800;
    return 3050;
}

int Player::maxHealthForArmor(int armorLevel) {
    // The step of the current band applies to all levels below too, so health jumps at a band's
    // edge: armor 16 gives 1000 x 15 + 500 = 15500, armor 17 gives 1500 x 16 + 500 = 24500.
    return healthStepForArmor(armorLevel) * (armorLevel - 1) + 500;
}

int Player::lookForArmor(int armorLevel) {
    // The limits 16, 27, 38 and 49 are also those of healthStepForArmor(); the looks change at 6
    // and 60 as well.
    if (armorLevel <= 6) return 1;
    if (armorLevel <= 16) return 2;
    if (armorLevel <= 27) return 3;
    if (armorLevel <= 38) return 4;
    if (armorLevel <= 49) return 5;
    if (armorLevel <= 60) return 6;
    return 7;
}

std::string Player::characterPictureFor(int armorLevel) {
    return "character/img_character" + std::to_string(lookForArmor(armorLevel)) + ".png";
}

std::string Player::swordPictureFor(int swordNumber) {
    return "swordcollection_ui/" + std::to_string(swordNumber) + ".png";
}

int Player::clampStoredLevel(int level) {
    return std::clamp(level, 0, kMostStoredLevel);
}

// Levels edited far past play stay inside what the stat formulas can compute.
int Player::storedLevel(const char* key) const {
    return clampStoredLevel(dataManager_ != nullptr ? dataManager_->selectDataTable(key) : 0);
}

std::vector<int> Player::storedLevels(const std::vector<const char*>& keys) const {
    // Without a store the list still has one zero per key, so callers can index it as usual.
    std::vector<int> levels = dataManager_ != nullptr ? dataManager_->selectDataTables(keys)
                                                      : std::vector<int>(keys.size(), 0);
    for (int& level : levels) level = clampStoredLevel(level);
    return levels;
}

void Player::applyStats() {
    const std::vector<int> stored =
        storedLevels({DataManager::kDamageLevelKey, DataManager::kArmorLevelKey});
    applyStats(stored[0], stored[1]);
}

void Player::applyStats(int damageLevel, int armorLevel) {
    setDamage(damageForLevel(damageLevel));
    setHealthPoint(maxHealthForArmor(armorLevel));
}

// --- ObjectBase ---------------------------------------------------------------------------

int Player::getMaxHealthPoint() const {
    return maxHealthPoint_ + bonusMaxHealthPoint_;
}

int Player::getDamage() {
    const float d = static_cast<float>(damage_);
    float working = d;
    // The flag describes the latest blow only, so isCritical() has to be read before the next
    // call.
    critical_ = false;
    const float r = eng::Random::getInstance()->randomReal();
    // The 500 on both sides cancels out: with a chance of 10 the blow is critical when r x 100 is
    // at most 10.
    if (r * 100.0f + 500.0f <= criticalChance_ + 500.0f) {
        critical_ = true;
        // A critical blow adds at least 1. With damage 62 and factor 20 it adds 62 x 20 x 0.1 =
        // 124.
        working += static_cast<float>(std::max(1, static_cast<int>(d * criticalFactor_ * 0.1f)));
    }
    // The sword's bonus is a percentage of the plain damage, not of the critical total: 62 with a
    // bonus of 20 gains 12.4, and the fraction of the sum is cut off at the end.
    return static_cast<int>(working + d * DataManager::getSwordDamageBonus(swordNumber_) * 0.01f);
}

void Player::applyDamage(int damage) {
    if (guardPoint_ > 0) {
        guardPoint_ -= damage;
        // With 1500 guard points a hit of 2000 leaves -500, so 500 goes on to health. A hit of
        // exactly 1500 leaves 0 and costs no health.
        if (guardPoint_ < 0) {
            // The excess is copied first because endGuard() sets guardPoint_ to 0.
            const int beyondShield = -guardPoint_;
            endGuard();
            healthPoint_ -= beyondShield;
        }
    } else {
        healthPoint_ -= damage;
    }
    // The check uses the maximum without the shield's bonus.
    FieldHost::getInstance()->dangerEffectCheck(healthPoint_, maxHealthPoint_);
}

void Player::dieAnimation() {
    for (eng::Node* part :
         {static_cast<eng::Node*>(picture_), static_cast<eng::Node*>(swordPicture_)}) {
        if (part == nullptr) continue;
        // Running actions are stopped so that a swing in progress cannot turn the sword during the
        // fade.
        part->stopAllActions();
        part->runAction(eng::FadeOut::create(0.5f));
    }
    auto* effect = eng::Sprite::create("effect/img_dieeffect1.png");
    effect->setScale(1.5f);
    addChild(effect);
    std::vector<std::string> frames;
    for (int i = 1; i <= 5; ++i)
        frames.push_back("effect/img_dieeffect" + std::to_string(i) + ".png");
    // The fade of zero length hides the effect after its last frame; the sprite itself remains a
    // child of the player.
    effect->runAction(eng::Sequence::create(
        {FieldActions::animateFiles(frames, 0.15f), eng::FadeOut::create(0.0f)}));
}

// --- life in a scene --------------------------------------------------------------------

void Player::initSword() {
    initSword(storedLevel(DataManager::kSelectedSwordKey));
}

void Player::initSword(int swordNumber) {
    swordNumber_ = swordNumber;
    criticalChance_ = kCriticalChance;
    criticalFactor_ = DataManager::getSwordDamageBonus(swordNumber_);
    // Each call adds a new sword sprite. To change the sword of a player already built,
    // refreshTexture() swaps the texture instead.
    swordPicture_ = eng::Sprite::create(swordPictureFor(swordNumber_));
    swordPicture_->setScale(kSwordScale);
    // Anchored at its lower right corner, the sword sits to the left of the body and turns around
    // that corner in swingSword().
    swordPicture_->setAnchorPoint({1.0f, 0.0f});
    swordPicture_->setPosition(-15.0f, picture_->getPositionY() + 5.0f);
    addChild(swordPicture_);
}

void Player::startPlayer() {
    applyStats();
}

void Player::refreshTexture() {
    // Only the pictures and the sword number are read again here; damage and health wait for
    // applyStats().
    picture_->setTexture(characterPictureFor(storedLevel(DataManager::kArmorLevelKey)));
    swordNumber_ = storedLevel(DataManager::kSelectedSwordKey);
    swordPicture_->setTexture(swordPictureFor(swordNumber_));
    swordPicture_->setAnchorPoint({1.0f, 0.0f});
}

void Player::onViewHide() {
    picture_->setOpacity(kHiddenOpacity);
    swordPicture_->setOpacity(kHiddenOpacity);
}

void Player::onViewShow() {
    picture_->setOpacity(255);
    swordPicture_->setOpacity(255);
    // Armor or sword may have been changed while the player was covered, so the pictures are
    // renewed on return.
    refreshTexture();
}

// --- animations -------------------------------------------------------------------------

void Player::moveToGrid(int column, int row, float /*duration*/) {
    // The cell is set first because moveAni() takes its target from it. From here on, game logic
    // sees the new cell although the picture is still gliding.
    setGridCell(column, row);
    moveAni(kMoveSeconds);
}

void Player::moveAni(float duration) {
    // A lunge left running would end with a move back to its starting point and pull the player
    // off the new cell.
    stopActionByTag(kLungeTag);
    // The target is an absolute position, so a move cut short by the next one still ends exactly
    // on a cell.
    stopActionByTag(kMoveTag);
    eng::Action* move =
        eng::MoveTo::create(duration, EnemyManager::gridToPosition(gridColumn_, gridRow_));
    move->setTag(kMoveTag);
    runAction(move);
}

void Player::attackAni(int dx, int dy) {
    // One lunge at a time: a second would take a point halfway out as its place to return to.
    if (getActionByTag(kLungeTag) != nullptr) return;
    const eng::Vec2 from = getPosition();
    const eng::Vec2 step{kLungePoints * static_cast<float>(dx),
                         kLungePoints * static_cast<float>(dy)};
    // The way back goes to the saved point rather than by the opposite offset, so lunges leave no
    // drift. Both halves together take 0.08 s.
    eng::Action* lunge = eng::Sequence::create(
        {eng::MoveBy::create(kLungeSeconds, step), eng::MoveTo::create(kLungeSeconds, from)});
    lunge->setTag(kLungeTag);
    runAction(lunge);
}

void Player::swingSword() {
    if (swordPicture_->getActionByTag(kSwingTag) != nullptr) return;
    // The sword jumps to the swung angle and jumps back after 0.05 s; there is no turning in
    // between.
    swordPicture_->setRotation(kSwingDegrees);
    eng::Sprite* sword = swordPicture_;
    eng::Action* swing =
        eng::Sequence::create({eng::DelayTime::create(kSwingSeconds),
                               eng::CallFunc::create([sword] { sword->setRotation(0.0f); })});
    swing->setTag(kSwingTag);
    // The action runs on the sword itself, so the pointer held by the callback lives as long as
    // the action does.
    sword->runAction(swing);
    FieldActions::playEffect(eng::Random::getInstance()->randomInt(1, 2) == 1 ? "attack1.wav"
                                                                              : "attack2.wav");
}
