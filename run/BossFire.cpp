#include "run/BossFire.h"

BossFire* BossFire::create() {
    auto* fire = new BossFire();
    if (!fire->init()) {
        delete fire;
        return nullptr;
    }
    fire->ObjectBase::setHealthPoint(1);
    fire->setDamage(0);
    fire->initTextureFrame(kFireType);
    fire->autorelease();
    return fire;
}
