#include "run/ItemHeart.h"

#include "app/GameDirector.h"
#include "run/FieldActions.h"

ItemHeart* ItemHeart::create() {
    return eng::initAndAutorelease(new ItemHeart(), &ItemHeart::initItem, kHeartType);
}

void ItemHeart::objectDie(bool flag) {
    (void)flag;
    GameDirector::getInstance()->addHealthPoint();
    dieAnimation();
    FieldActions::playEffect("item_hart.mp3");
}
