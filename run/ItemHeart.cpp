#include "run/ItemHeart.h"

#include "app/GameDirector.h"
#include "run/FieldActions.h"

ItemHeart* ItemHeart::create() {
    auto* heart = new ItemHeart();
    if (!heart->initItem(200)) {
        delete heart;
        return nullptr;
    }
    heart->autorelease();
    return heart;
}

void ItemHeart::objectDie(bool flag) {
    (void)flag;
    GameDirector::getInstance()->addHealthPoint();
    dieAnimation();
    FieldActions::playEffect("item_hart.mp3");
}
