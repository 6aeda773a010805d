#pragma once
// BigEnemy: the invisible owner of the four Enemy quarters that form a 2 x 2
// enemy (1 top left, 2 top right, 3 bottom left, 4 bottom right). It keeps
// the four quarters at the same health, shows one shared health bar, attacks
// once per cycle for the whole body and makes the quarters fly off as one
// when it dies. The field layer owns it (and the bar, once placed); it keeps
// its quarters alive while they belong to it.
//
// create() is handed no manager: its blows go to FieldHost, which also names the enemy manager.

#include <vector>

#include "run/ObjectBase.h"

class Enemy;

class BigEnemy : public ObjectBase {
public:
    static BigEnemy* create();
    const char* getTypeName() const override { return "BigEnemy"; }

    void setHealthPoint(int h) override;
    int getHealthPoint() const override;
    void setDamage(int d) override;
    int getDamage() override;
    bool isLife() const override;
    void applyDamage(int d) override;
    void objectDie(bool flag) override;

    // Joins a quarter; call in quarter order 1 to 4.
    void addQuarter(Enemy* quarter);
    // Lets the quarters go (they become one-cell enemies) and leaves the field.
    void removeBig();
    void onHealthUI();
    // Puts the bar over quarter 1, in the field layer.
    void setUIPosition();
    void startIdleAnimation();
    void attackAnimationStart(eng::Vec2 direction);
    void attackAnimationEnd();

    const std::vector<eng::RefPtr<Enemy>>& getQuarters() const { return quarters_; }
    bool isDead() const { return dead_; }
    bool isAttacking() const { return attacking_; }
    eng::Sprite* getHealthBack() const { return healthBack_; }
    eng::Sprite* getHealthFill() const { return healthFill_; }

protected:
    BigEnemy() = default;
    bool init() override;

private:
    void removeHealthBar();

    std::vector<eng::RefPtr<Enemy>> quarters_;
    std::vector<eng::Vec2> savedPositions_;
    bool dead_ = false;
    bool attacking_ = false;
    eng::Sprite* healthBack_ = nullptr;  // child of this node, then of the field layer
    eng::Sprite* healthFill_ = nullptr;  // child of the back
};
