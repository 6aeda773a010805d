/*
 * Builds the heart pickup and, when it dies, heals the player through the host. The heal does not
 * depend on the field manager; only the count does.
 */
#include "run/ItemHeart.h"

#include "core/FieldHost.h"
#include "run/EnemyManager.h"
#include "run/FieldActions.h"

ItemHeart* ItemHeart::create() {
    return eng::initAndAutorelease(new ItemHeart(), &ItemHeart::initItem, kHeartType);
}

void ItemHeart::objectDie(bool flag) {
    (void)flag;
    FieldHost* host = FieldHost::getInstance();
    host->addHealthPoint();
    if (EnemyManager* field = host->getEnemyManager()) field->addHeartTaken();
    dieAnimation();
    FieldActions::playEffect("item_hart.mp3");
}
