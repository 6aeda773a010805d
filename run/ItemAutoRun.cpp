/*
 * Builds either half of the carriage and collects the pair as one. The half that dies runs
 * objectDie, which sends its partner through objectAnotherDie and then asks the host for a single
 * ride.
 */
#include "run/ItemAutoRun.h"

#include "core/FieldHost.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "run/EnemyManager.h"
#include "run/FieldActions.h"

ItemAutoRun* ItemAutoRun::create(int part) {
    return eng::initAndAutorelease(new ItemAutoRun(), &ItemAutoRun::initAutoRun, part);
}

bool ItemAutoRun::initAutoRun(int part) {
    part_ = part;
    // Any part other than 1 becomes a cart.
    bool horse = part == 1;
    if (!initItem(horse ? kHorseType : kCartType)) return false;
    eng::Vec2 offset = horse ? eng::Vec2{2.0f, -4.0f} : eng::Vec2{-3.0f, -8.0f};
    auto* glow =
        FieldActions::spriteFromFile(horse ? "horse/img_horseglow.png" : "horse/img_cartglow.png");
    glow->setPosition(offset);
    picture_->setPosition(offset);
    picture_->setAnchorPoint({0.5f, 0.5f});
    // Fades down to opacity 120 of 255, so this glow dims but does not vanish.
    glow->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::FadeIn::create(0.5f), eng::FadeTo::create(0.5f, 120)})));
    addChild(glow);
    return true;
}

void ItemAutoRun::objectAnotherDie() {
    anotherBody_ = nullptr;
    // The cell list holds a plain pointer, so the cell is cleared before the node leaves its
    // parent. Column 5 of row 2 is index 5 + 9 * 2 = 23.
    if (EnemyManager* manager = FieldHost::getInstance()->getEnemyManager()) {
        manager->removeEnemyVector(EnemyManager::gridToIndex(gridColumn_, gridRow_));
    }
    removeFromParent();
}

// The pair is collected once: the other half leaves without a ride of its own.
void ItemAutoRun::objectDie(bool flag) {
    (void)flag;
    if (ItemAutoRun* other = anotherBody_) {
        // Unlinked before the call, so neither half keeps a pointer to the other.
        anotherBody_ = nullptr;
        other->objectAnotherDie();
    }
    FieldHost::getInstance()->applyAutoRun();
    dieAnimation();
}
