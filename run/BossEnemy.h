#pragma once
// BossEnemy: the dragon of the boss room, built after every 33 levels. Its
// number n (bosses defeated so far + 1) sets its strength and pictures. Its
// death blinks, explodes eight times and ends the boss fight, so the field
// builds lines again. The field layer owns it.
//
// create(n) is handed no manager: it asks FieldHost for the enemy manager its death ends.

#include <string>

#include "run/Enemy.h"

class BossEnemy : public Enemy {
public:
    static BossEnemy* create(int number);
    const char* getTypeName() const override { return "BossEnemy"; }

    // Health and damage are fixed by the boss number.
    void setHealthPoint(int h) override { (void)h; }
    void setDamage(int d) override { (void)d; }
    void objectDie(bool flag) override;
    void objectDieAction(float spins, float dx, float height) override;
    void playIdleAnimation() override {}

    int getBossNumber() const { return bossNumber_; }
    const std::string& getPicturePrefix() const { return picturePrefix_; }
    int getExplosionCount() const { return explosionCount_; }

    static int healthForBoss(int number);
    static int damageForBoss(int number);

private:
    BossEnemy() = default;
    bool initBoss(int number);
    void addExplosion();

    int explosionCount_ = 0;
    std::string picturePrefix_;
    int bossNumber_ = 0;
};
