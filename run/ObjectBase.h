#pragma once
// ObjectBase: what every object standing in a cell of the field has in
// common - the player and every field object (enemies, big enemies, the
// boss, the boss-room fire, the pickups). It keeps health, maximum health,
// damage, the grid cell and the picture (a child sprite). Objects are
// scene-graph nodes owned by their parent (the field layer).

#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

class ObjectBase : public eng::Node {
public:
    const char* getTypeName() const override { return "ObjectBase"; }

    // health = maximum = h
    virtual void setHealthPoint(int h);
    // health = min(health + h, maximum)
    virtual void addHealthPoint(int h);
    virtual int getHealthPoint() const { return healthPoint_; }
    virtual int getMaxHealthPoint() const { return maxHealthPoint_; }
    virtual void setDamage(int d) { damage_ = d; }
    virtual int getDamage() { return damage_; }
    // Alive while health > 0; a large hit may drive health below zero.
    virtual bool isLife() const { return healthPoint_ > 0; }
    virtual eng::Sprite* getTexture() const { return picture_; }
    virtual void applyDamage(int d) { healthPoint_ -= d; }
    virtual void objectDie(bool flag) { (void)flag; }

    // Grows to 1.5, shrinks to nothing and removes itself (a pickup taken).
    void dieAnimation();
    void movePosition(int dx, int dy);

    // The cell the object stands in (column 0..8, row 0.. downward).
    void setGridCell(int column, int row) {
        gridColumn_ = column;
        gridRow_ = row;
    }
    int getGridColumn() const { return gridColumn_; }
    int getGridRow() const { return gridRow_; }

protected:
    ObjectBase() = default;

    eng::Sprite* picture_ = nullptr;  // child of this node, owned by it
    int healthPoint_ = 0;
    int maxHealthPoint_ = 0;
    int damage_ = 0;
    int gridColumn_ = 0;
    int gridRow_ = 0;
};
