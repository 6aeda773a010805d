#include "run/ItemHeart.h"

#include "core/RunHost.h"
#include "run/FieldActions.h"

ItemHeart* ItemHeart::create() {
    return eng::initAndAutorelease(new ItemHeart(), &ItemHeart::initItem, kHeartType);
}

void ItemHeart::objectDie(bool flag) {
    (void)flag;
    RunHost::getInstance()->addHealthPoint();
    dieAnimation();
    FieldActions::playEffect("item_hart.mp3");
}
