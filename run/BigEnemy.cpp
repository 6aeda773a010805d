/*
 * Runs a large enemy as one body made of smaller ones. Health and damage are written to every
 * quarter and read back from the first, so the quarters must join before these are set; without
 * quarters the getters give 0 and isLife is false. In an attack the quarters move while this node
 * deals the blow, and savedPositions_ lets the end undo the movement. Both objectDie and removeBig
 * cut the quarters' link to this body before it leaves the field.
 */
#include "run/BigEnemy.h"

#include "core/FieldHost.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "run/Enemy.h"
#include "run/EnemyManager.h"
#include "run/FieldActions.h"

namespace {

constexpr float kUpperBob = 14.0f;  // the upper half bobs with the idle squash

}  // namespace

BigEnemy* BigEnemy::create() {
    return eng::initAndAutorelease(new BigEnemy(), &BigEnemy::init);
}

bool BigEnemy::init() {
    if (!ObjectBase::init()) return false;
    auto [back, fill] = FieldActions::createHealthBar(56.0f);
    healthBack_ = back;
    healthFill_ = fill;
    addChild(healthBack_, 10);
    return true;
}

void BigEnemy::addQuarter(Enemy* quarter) {
    quarters_.emplace_back(quarter);
}

void BigEnemy::setHealthPoint(int h) {
    for (auto& quarter : quarters_) quarter->setHealthPoint(h);
}

int BigEnemy::getHealthPoint() const {
    return quarters_.empty() ? 0 : quarters_.front()->getHealthPoint();
}

void BigEnemy::setDamage(int d) {
    for (auto& quarter : quarters_) quarter->setDamage(d);
}

int BigEnemy::getDamage() {
    return quarters_.empty() ? 0 : quarters_.front()->getDamage();
}

bool BigEnemy::isLife() const {
    return !quarters_.empty() && quarters_.front()->isLife();
}

// All four quarters always hold the same health.
void BigEnemy::applyDamage(int d) {
    for (auto& quarter : quarters_) quarter->applyDamageBigEnemy(d);
    onHealthUI();
}

void BigEnemy::onHealthUI() {
    if (quarters_.empty() || healthFill_ == nullptr) return;
    const Enemy& first = *quarters_.front();
    // A maximum of 0 would mean a division by zero below. With 300 of 1200 points left, the fill
    // is scaled to 0.25.
    if (first.getMaxHealthPoint() == 0) return;
    healthBack_->setVisible(true);
    healthFill_->setVisible(true);
    healthFill_->setScaleX(static_cast<float>(first.getHealthPoint()) /
                           static_cast<float>(first.getMaxHealthPoint()));
}

void BigEnemy::setUIPosition() {
    if (quarters_.empty() || healthBack_ == nullptr) return;
    eng::Node* field = quarters_.front()->getParent();
    if (field == nullptr) return;
    // The bar becomes a sibling of the first quarter and so can use its coordinates: a quarter at
    // (200, 800) puts the bar at (256, 860). It does not follow later moves without another call.
    healthBack_->setPosition(quarters_.front()->getPosition() + eng::Vec2{56.0f, 60.0f});
    // Detaching could drop the last reference to the bar; this extra one keeps it alive until the
    // field holds it.
    healthBack_->retain();
    healthBack_->removeFromParentAndCleanup(false);
    field->addChild(healthBack_, 10);
    healthBack_->release();
}

void BigEnemy::startIdleAnimation() {
    for (size_t i = 0; i < quarters_.size(); ++i) {
        Enemy* quarter = quarters_[i].get();
        quarter->unschedule("playIdleAction");
        quarter->stopIdleAnimation();
        quarter->playIdleAnimation();
        // Only the upper two quarters go on. Their pictures drop by 14 and return half a second
        // later, so each one-second cycle ends where it began.
        if (i >= 2 || quarter->getTexture() == nullptr) continue;
        quarter->getTexture()->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::MoveBy::create(0.0f, {0.0f, -kUpperBob}), eng::DelayTime::create(0.5f),
             eng::MoveBy::create(0.0f, {0.0f, kUpperBob}), eng::DelayTime::create(0.5f)})));
    }
}

// The quarters lunge together; the body deals its damage once per cycle.
void BigEnemy::attackAnimationStart(eng::Vec2 direction) {
    if (dead_ || attacking_) return;
    attacking_ = true;
    // One draw of 1.0 to 1.2 s for all; separate waits would let the quarters drift apart.
    float wait = 1.0f + 0.2f * eng::Random::getInstance()->randomReal();
    savedPositions_.clear();
    for (auto& quarter : quarters_) {
        eng::Vec2 home = quarter->getPosition();
        savedPositions_.push_back(home);
        auto* lunge = eng::RepeatForever::create(eng::Sequence::create(
            {eng::MoveTo::create(Enemy::kLungeTime, home + direction * Enemy::kLungeDistance),
             eng::MoveTo::create(Enemy::kLungeTime, home), eng::DelayTime::create(wait)}));
        lunge->setTag(Enemy::kAttackTag);
        quarter->runAction(lunge);
    }
    // This loop and the lunge both last 2 * kLungeTime + wait, so the blow falls when the quarters
    // are furthest out.
    auto* strike = eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(Enemy::kLungeTime), eng::CallFunc::create([this, direction] {
             FieldHost::getInstance()->applyPlayerDamage(getDamage(), direction);
         }),
         eng::DelayTime::create(wait + Enemy::kLungeTime)}));
    strike->setTag(Enemy::kAttackTag);
    runAction(strike);
}

void BigEnemy::attackAnimationEnd() {
    if (dead_ || !attacking_) return;
    attacking_ = false;
    for (size_t i = 0; i < quarters_.size(); ++i) {
        quarters_[i]->stopAllActionsByTag(Enemy::kAttackTag);
        // A lunge may be cut off halfway, hence the return to the saved place. A quarter that
        // joined during the attack has none.
        if (i < savedPositions_.size()) quarters_[i]->setPosition(savedPositions_[i]);
    }
    stopAllActionsByTag(Enemy::kAttackTag);
    savedPositions_.clear();
}

// The four quarters fly off as one body: one set of draws for all of them,
// then each picture is re-anchored about the body's centre.
void BigEnemy::objectDie(bool flag) {
    (void)flag;
    if (healthBack_ != nullptr) healthBack_->setVisible(false);
    // Has to come before dead_ is set: attackAnimationEnd returns at once for a dead body, and the
    // quarters would keep lunging.
    attackAnimationEnd();
    dead_ = true;
    auto* random = eng::Random::getInstance();
    auto spins = static_cast<float>(random->randomInt(1, 3));
    auto dx = static_cast<float>(random->randomInt(-300, 300));
    auto height = static_cast<float>(random->randomInt(1400, 1700));
    EnemyManager* manager = FieldHost::getInstance()->getEnemyManager();
    for (auto& quarter : quarters_) {
        if (manager != nullptr) {
            manager->removeEnemyVector(
                EnemyManager::gridToIndex(quarter->getGridColumn(), quarter->getGridRow()));
        }
        quarter->objectDieAction(spins, dx, height);
    }
    // Each anchor is the corner that touches the body's centre: the top left quarter gets its
    // bottom right corner, {1, 0}. The flags passed below are true for the left column and for the
    // upper row.
    static const eng::Vec2 kAnchors[] = {{1, 0}, {0, 0}, {1, 1}, {0, 1}};
    for (size_t i = 0; i < quarters_.size() && i < 4; ++i) {
        quarters_[i]->settingTextureData(kAnchors[i], i % 2 == 0, i < 2);
        quarters_[i]->setOwner(nullptr);  // nothing may reach this body once it is gone
    }
    removeHealthBar();
    removeFromParent();
}

void BigEnemy::removeBig() {
    for (auto& quarter : quarters_) quarter->setOwner(nullptr);
    dead_ = true;
    quarters_.clear();
    removeHealthBar();
    removeFromParent();
}

void BigEnemy::removeHealthBar() {
    if (healthBack_ == nullptr) return;
    // Once placed in the field layer, the bar no longer leaves together with this node. Clearing
    // both pointers makes later calls of onHealthUI and setUIPosition do nothing.
    healthBack_->removeFromParent();
    healthBack_ = nullptr;
    healthFill_ = nullptr;
}
