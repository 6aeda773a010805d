#include "run/Item.h"

#include <cmath>

#include "app/GameDirector.h"
#include "run/EnemyManager.h"

bool Item::initItem(int type) {
    if (!initEnemy(false)) return false;
    ObjectBase::setHealthPoint(1);
    setDamage(0);
    initTextureFrame(type);
    return true;
}

void Item::applyDamage(int damage) {
    auto* director = GameDirector::getInstance();
    auto [playerX, playerY] = director->getPlayerGrid();
    EnemyManager* manager = director->getEnemyManager();
    auto cellEmpty = [manager](int column, int row) {
        return manager == nullptr || manager->getObject(column, row) == nullptr;
    };
    if (isStrikeReachable(gridColumn_, gridRow_, static_cast<int>(playerX),
                          static_cast<int>(playerY), cellEmpty)) {
        healthPoint_ -= damage;
    }
}
