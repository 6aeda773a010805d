/*
 * Gives a one-cell object its picture, health bar, idle bob, attack loop and death throw. Damage,
 * attack calls and death pass to owner_ when one is set, so a quarter runs no fight of its own.
 * The node carries the lunge and the throw while the child picture carries the idle loop, so one
 * can stop without the other. An attack saves the home position first, and ending it puts the
 * object back there.
 */
#include "run/Enemy.h"

#include "core/FieldHost.h"
#include "core/GameNames.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "run/BigEnemy.h"
#include "run/FieldActions.h"

namespace {

constexpr float kPictureY = -56.0f;   // the picture stands on the cell's lower edge
constexpr float kHealthBarY = 56.0f;  // the bar floats over the cell's upper edge

}  // namespace

Enemy* Enemy::create() {
    return eng::initAndAutorelease(new Enemy(), &Enemy::init);
}

bool Enemy::init() {
    if (!initEnemy(true)) return false;
    return true;
}

bool Enemy::initEnemy(bool withHealthBar) {
    if (!ObjectBase::init()) return false;
    savedPosition_ = kNoPosition;
    if (withHealthBar) initHealthUI();
    float delay = eng::Random::getInstance()->randomReal();
    scheduleOnce([this](float) { playIdleAnimation(); }, delay, "playIdleAction");
    return true;
}

// The pickups must be matched before the jewel range, because 200, 300 and 999 lie inside
// 101..999. A jewel's last digit picks its file, so 103 gives img_jewel3.png. An unknown type such
// as 0 returns an empty name with isFrame false, and initTextureFrame then makes a blank sprite.
std::string Enemy::pictureNameForType(int type, bool* isFrame) {
    *isFrame = true;
    if (type >= 1 && type <= 33) return "enemy_" + std::to_string(type);
    if (type >= 34 && type <= 100) return "enemy_33";
    if (type >= 1001 && type <= 6004) return "enemy_" + std::to_string(type);
    *isFrame = false;
    switch (type) {
        case kHeartType:
            return "item/img_heart.png";
        case kBoxType:
            return "item/img_box.png";
        case kHorseType:
            return "horse/img_horse.png";
        case kCartType:
            return "horse/img_cart.png";
        case kFireType:
            return "fire/img_fire3.png";
        default:
            break;
    }
    if (type >= 101 && type <= 999) return "jewels/img_jewel" + std::to_string(type % 10) + ".png";
    return {};
}

void Enemy::initTextureFrame(int type) {
    bool isFrame = false;
    std::string name = pictureNameForType(type, &isFrame);
    if (name.empty()) {
        picture_ = eng::Sprite::create();
    } else {
        picture_ =
            isFrame ? FieldActions::spriteFromFrame(name) : FieldActions::spriteFromFile(name);
    }
    // Anchored at the bottom centre, so the idle squash lowers the top while the lower edge stays
    // put.
    picture_->setAnchorPoint({0.5f, 0.0f});
    picture_->setPosition(0.0f, kPictureY);
    addChild(picture_);
    type_ = type;
    if (type == kFireType) {
        float delay = eng::Random::getInstance()->randomReal() * 0.5f;
        scheduleOnce([this](float) { startFireAnimation(); }, delay, "random");
    }
}

void Enemy::startFireAnimation() {
    picture_->runAction(FieldActions::animateFilesForever(
        {"fire/img_fire3.png", "fire/img_fire4.png", "fire/img_fire5.png", "fire/img_fire4.png"},
        0.1f));
}

void Enemy::initHealthUI() {
    auto [back, fill] = FieldActions::createHealthBar(kHealthBarY);
    healthBack_ = back;
    healthFill_ = fill;
    addChild(healthBack_, 10);
}

void Enemy::onHealthUI() {
    // Objects built without a bar stop here, and a zero maximum would divide by zero. With 30 of
    // 40 points left the fill scales to 0.75.
    if (healthFill_ == nullptr || maxHealthPoint_ == 0) return;
    float ratio = static_cast<float>(healthPoint_) / static_cast<float>(maxHealthPoint_);
    healthFill_->setScaleX(ratio);
    if (ratio > 0.0f) {
        healthBack_->setVisible(true);
        healthFill_->setVisible(true);
    }
}

void Enemy::applyDamage(int d) {
    if (owner_ != nullptr) {
        owner_->applyDamage(d);
        return;
    }
    healthPoint_ -= d;
    onHealthUI();
}

// Takes health off this object itself, without the hand-over to owner_ that applyDamage makes and
// without redrawing a bar.
void Enemy::applyDamageBigEnemy(int d) {
    healthPoint_ -= d;
}

void Enemy::playIdleAnimation() {
    if (picture_ == nullptr) return;
    auto* idle = eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(0.0f, 1.0f, 0.875f), eng::DelayTime::create(0.5f),
         eng::ScaleTo::create(0.0f, 1.0f), eng::DelayTime::create(0.5f)}));
    idle->setTag(kIdleTag);
    picture_->runAction(idle);
}

void Enemy::stopIdleAnimation() {
    // This also ends the fire flicker, which runs on the picture; the lunge goes on, since it runs
    // on the node.
    if (picture_ != nullptr) picture_->stopAllActions();
}

void Enemy::attackAnimationStart(eng::Vec2 direction) {
    if (!isLife()) return;
    if (owner_ != nullptr) {
        owner_->attackAnimationStart(direction);
        return;
    }
    eng::Vec2 home = getPosition();
    // attackAnimationEnd can cut the loop in mid-lunge, so home is kept to put the enemy back.
    savedPosition_ = home;
    // Drawn once per attack start, so the pause stays the same for the whole loop.
    float wait = 1.0f + 0.2f * eng::Random::getInstance()->randomReal();
    auto* loop = eng::RepeatForever::create(eng::Sequence::create({
        eng::MoveTo::create(kLungeTime, home + direction * kLungeDistance),
        eng::CallFunc::create([this, direction] {
            // The blow lands at the far end of the lunge, and getDamage() is read afresh at every
            // blow.
            attackEffect(direction);
            FieldHost::getInstance()->applyPlayerDamage(getDamage(), direction);
        }),
        eng::MoveTo::create(kLungeTime, home),
        eng::DelayTime::create(wait),
    }));
    loop->setTag(kAttackTag);
    runAction(loop);
}

void Enemy::attackAnimationEnd() {
    if (owner_ != nullptr) {
        owner_->attackAnimationEnd();
        return;
    }
    stopAllActionsByTag(kAttackTag);
    if (hasSavedPosition()) {
        setPosition(savedPosition_);
    } else {
        savedPosition_ = getPosition();
    }
}

void Enemy::attackEffect(eng::Vec2 direction) {
    (void)direction;
}

// Moves by 57 or 56 points on both axes, toward the side the anchor lies on: anchor (1, 0) with
// wide set moves the object by (57, -57). A coordinate of exactly 0.5 counts as the low side.
void Enemy::settingTextureData(eng::Vec2 anchor, bool wide, bool flag) {
    (void)flag;
    if (picture_ != nullptr) picture_->setAnchorPoint(anchor);
    int m = wide ? 57 : 56;
    int sx = anchor.x > 0.5f ? 1 : -1;
    int sy = anchor.y > 0.5f ? 1 : -1;
    movePosition(sx * m, sy * m);
}

void Enemy::objectDie(bool flag) {
    if (healthBack_ != nullptr) healthBack_->setVisible(false);
    if (owner_ != nullptr) {
        owner_->objectDie(flag);
        return;
    }
    FieldHost::getInstance()->pushEnemy(this);
    objectDieAction(0.0f, 0.0f, 0.0f);
}

// A zero argument means not chosen, so a random value is drawn for it. Two spins become 720
// degrees over the 1.5 seconds of the jump, after which the node removes itself.
void Enemy::objectDieAction(float spins, float dx, float height) {
    stopAllActionsByTag(kSceneShakeTag);
    if (picture_ != nullptr) picture_->stopAllActions();
    auto* random = eng::Random::getInstance();
    if (spins == 0.0f) spins = static_cast<float>(random->randomInt(1, 3));
    runAction(eng::RotateBy::create(1.5f, spins * 360.0f));
    if (dx == 0.0f) dx = static_cast<float>(random->randomInt(-300, 300));
    if (height == 0.0f) height = static_cast<float>(random->randomInt(1400, 1700));
    // Falls a whole screen height, off the bottom of the design area.
    runAction(
        eng::Sequence::create({eng::JumpBy::create(1.5f, {dx, -eng::kDesignSize.height}, height, 1),
                               eng::RemoveSelf::create()}));
    FieldActions::playEffectSimpleMulty("pop.mp3");
}
