/*
 * Gives pickups their shared setup and decides whether a blow costs them health. A subclass calls
 * initItem first and adds its glow afterwards, because the glow takes its place from the picture.
 */
#include "run/Item.h"

#include <cmath>

#include "core/FieldHost.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "run/EnemyManager.h"
#include "run/FieldActions.h"

bool Item::initItem(int type) {
    if (!initEnemy(false)) return false;
    // The qualified call bypasses any override, so health and maximum are both exactly 1.
    ObjectBase::setHealthPoint(1);
    setDamage(0);
    initTextureFrame(type);
    return true;
}

void Item::addBlinkingGlow(const std::string& file) {
    auto* glow = FieldActions::spriteFromFile(file);
    glow->setPosition(picture_->getPosition() + eng::Vec2{0.0f, -22.0f});
    glow->setAnchorPoint(picture_->getAnchorPoint());
    glow->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::FadeOut::create(0.5f), eng::FadeIn::create(0.5f)})));
    addChild(glow);
}

void Item::applyDamage(int damage) {
    auto* director = FieldHost::getInstance();
    auto [playerX, playerY] = director->getPlayerGrid();
    EnemyManager* manager = director->getEnemyManager();
    auto cellEmpty = [manager](int column, int row) {
        return manager == nullptr || manager->getObject(column, row) == nullptr;
    };
    // With the player at (4, 10), a pickup at (5, 11) is hit only if (5, 10) and (4, 11) are both
    // empty. Otherwise the blow changes nothing.
    if (isStrikeReachable(gridColumn_, gridRow_, static_cast<int>(playerX),
                          static_cast<int>(playerY), cellEmpty)) {
        healthPoint_ -= damage;
    }
}
