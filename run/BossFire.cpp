/*
 * Sets a fire cell up as an ordinary Enemy, then fixes its health, damage and picture.
 */
#include "run/BossFire.h"

BossFire* BossFire::create() {
    return eng::initAndAutorelease(new BossFire(), &BossFire::init);
}

bool BossFire::init() {
    if (!Enemy::init()) return false;
    ObjectBase::setHealthPoint(1);
    setDamage(0);
    initTextureFrame(kFireType);
    return true;
}
