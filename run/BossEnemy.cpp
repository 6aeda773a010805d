/*
 * Builds a boss on top of the common enemy and plays its death. The number given to initBoss
 * decides health, damage and pictures. objectDie hides the bar, starts the death show through
 * objectDieAction, ends the boss fight if there is a manager and unlocks the achievement. The show
 * then runs by itself: picture_ blinks and removes itself while a schedule puts explosions on it.
 */
#include "run/BossEnemy.h"

#include <algorithm>

#include "bridge/GSCommunicator.h"
#include "core/FieldHost.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "run/EnemyManager.h"
#include "run/FieldActions.h"

namespace {

constexpr int kExplosions = 8;
constexpr int kBossAchievement = 5;

}  // namespace

// Numbers count from 1: bosses 1, 2 and 3 get 80000, 500000 and 1000000 points. The first is a
// case of its own because the formula would give it 0.
int BossEnemy::healthForBoss(int number) {
    return number == 1 ? 80000 : 500000 * (number - 1);
}

int BossEnemy::damageForBoss(int number) {
    return number == 1 ? 2000 : 10000 * (number - 1);
}

BossEnemy* BossEnemy::create(int number) {
    return eng::initAndAutorelease(new BossEnemy(), &BossEnemy::initBoss, number);
}

bool BossEnemy::initBoss(int number) {
    if (!initEnemy(false)) return false;
    bossNumber_ = number;
    ObjectBase::setHealthPoint(healthForBoss(number));
    ObjectBase::setDamage(damageForBoss(number));
    // From the third boss on the pictures stay the same: boss 5 also uses "monster/img_boss3_".
    picturePrefix_ = "monster/img_boss" + std::to_string(std::min(number, 3)) + "_";
    picture_ = FieldActions::spriteFromFile(picturePrefix_ + "1.png");
    picture_->setScale(2.0f);
    picture_->setAnchorPoint({0.5f, 1.0f});
    picture_->setPosition(0.0f, -56.0f);
    addChild(picture_);
    picture_->runAction(FieldActions::animateFilesForever(
        {picturePrefix_ + "1.png", picturePrefix_ + "2.png"}, 0.1f));
    initHealthUI();
    return true;
}

void BossEnemy::objectDie(bool flag) {
    (void)flag;
    if (healthBack_ != nullptr) healthBack_->setVisible(false);
    objectDieAction(0.0f, 0.0f, 0.0f);
    if (EnemyManager* manager = FieldHost::getInstance()->getEnemyManager()) {
        manager->endBossFight();
    }
    GSCommunicator::unLockAchievements(kBossAchievement);
}

void BossEnemy::objectDieAction(float spins, float dx, float height) {
    (void)spins;
    (void)dx;
    (void)height;
    if (picture_ == nullptr) return;
    // Without this the endless two-picture loop from initBoss would go on and replace the death
    // picture.
    picture_->stopAllActions();
    if (bossNumber_ <= 2) {
        picture_->setTexture(picturePrefix_ + "die.png");
    } else {
        picture_->runAction(FieldActions::animateFilesForever(
            {"monster/img_bossmonster3.png", "monster/img_bossmonster4.png"}, 0.25f));
    }
    auto* blink =
        eng::Sequence::create({eng::FadeTo::create(0.0f, 120), eng::DelayTime::create(0.1f),
                               eng::FadeIn::create(0.0f), eng::DelayTime::create(0.1f)});
    // Six blinks of 0.2 s and one second at opacity 120 make 2.2 s. The eight explosions, 0.2 s
    // apart, span 1.4 s from first to last and so fit within it.
    picture_->runAction(
        eng::Sequence::create({eng::Repeat::create(blink, 6), eng::FadeTo::create(0.0f, 120),
                               eng::DelayTime::create(1.0f), eng::RemoveSelf::create()}));
    schedule([this](float) { addExplosion(); }, 0.2f, "repeat");
}

void BossEnemy::addExplosion() {
    if (picture_ == nullptr || picture_->getParent() == nullptr) {
        unschedule("repeat");
        return;
    }
    auto* random = eng::Random::getInstance();
    // The spot is chosen in the picture's own unscaled coordinates; as a child, the explosion is
    // enlarged by the picture's scale of 2.
    eng::Size size = picture_->getContentSize();
    float rx = random->randomReal();
    float ry = random->randomReal();
    auto* explosion = FieldActions::spriteFromFile("effect/img_explode.png");
    explosion->setPosition(rx * size.width, ry * size.height);
    explosion->setScale(0.0f);
    picture_->addChild(explosion);
    explosion->runAction(eng::Sequence::create(
        {eng::EaseBackOut::create(eng::ScaleTo::create(0.1f, 1.0f)), eng::DelayTime::create(0.1f),
         eng::FadeOut::create(0.1f), eng::RemoveSelf::create()}));
    if (++explosionCount_ >= kExplosions) unschedule("repeat");
}
