#pragma once
// BossFire: one fire cell of the boss room's four fire rows. It cannot be
// damaged, never dies and never attacks: it only blocks its cell, leaving
// the middle column as the one way down to the boss. The field layer owns it.

#include "run/Enemy.h"

class BossFire : public Enemy {
public:
    static BossFire* create();
    const char* getTypeName() const override { return "BossFire"; }

    void applyDamage(int d) override { (void)d; }
    void objectDie(bool flag) override { (void)flag; }
    void attackAnimationStart(eng::Vec2 direction) override { (void)direction; }
    void attackAnimationEnd() override {}

protected:
    bool init() override;  // an enemy of one health point and no damage, drawn as fire

private:
    BossFire() = default;
};
