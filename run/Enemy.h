#pragma once
// Enemy: a one-cell field object. It is an ordinary enemy, one quarter of a
// big enemy (then its owner holds the shared health and attacks for it), and
// the base of the boss, the boss-room fire and the pickups. The field layer
// owns it; the enemy manager's cell list points at it while it stands in its
// cell. It idles until a contact start makes it attack the player, and dies
// by being knocked off the field into the game scene's dead layer.
//
// The type number picks the picture (see initTextureFrame):
//   1..33 enemy frames, 34..100 show frame 33, 101..107 jewels, 200 heart,
//   300 box, 999 horse, 1000 cart, 1001..6004 big-enemy quarters, 10000 fire.
//
// create() is handed no manager: its blows and its push go to FieldHost.

#include <string>

#include "run/ObjectBase.h"

class BigEnemy;

class Enemy : public ObjectBase {
public:
    // Action tags of the attack loop and the idle loop.
    static constexpr int kAttackTag = 10;
    static constexpr int kIdleTag = 99;
    // Type numbers of the pickups and the boss-room fire (see above).
    static constexpr int kHeartType = 200;
    static constexpr int kBoxType = 300;
    static constexpr int kHorseType = 999;
    static constexpr int kCartType = 1000;
    static constexpr int kFireType = 10000;
    // The attack lunge of an enemy and of a big enemy: 20 points toward the
    // player and back, 0.04 s each way.
    static constexpr float kLungeDistance = 20.0f;
    static constexpr float kLungeTime = 0.04f;

    static Enemy* create();
    const char* getTypeName() const override { return "Enemy"; }

    void applyDamage(int d) override;
    void objectDie(bool flag) override;

    virtual void initTextureFrame(int type);
    // Re-anchors the picture and moves the object so that it stays in place
    // (the big enemy's quarters fly about their common centre).
    virtual void settingTextureData(eng::Vec2 anchor, bool wide, bool flag);
    virtual void applyDamageBigEnemy(int d);
    virtual void objectDieAction(float spins, float dx, float height);
    virtual void playIdleAnimation();
    virtual void stopIdleAnimation();
    // direction: a unit step from the enemy toward the player, y up.
    virtual void attackAnimationStart(eng::Vec2 direction);
    virtual void attackAnimationEnd();
    virtual void attackEffect(eng::Vec2 direction);
    virtual void onHealthUI();
    virtual void onSideAttack() { sideAttack_ = true; }
    virtual void offSideAttack() { sideAttack_ = false; }
    virtual bool isSideAttack() const { return sideAttack_; }

    void initHealthUI();

    int getType() const { return type_; }
    int getQuarter() const { return quarter_; }
    void setQuarter(int quarter) { quarter_ = quarter; }
    BigEnemy* getOwner() const { return owner_; }
    void setOwner(BigEnemy* owner) { owner_ = owner; }
    bool hasSavedPosition() const { return savedPosition_ != kNoPosition; }
    eng::Vec2 getSavedPosition() const { return savedPosition_; }
    eng::Sprite* getHealthBack() const { return healthBack_; }
    eng::Sprite* getHealthFill() const { return healthFill_; }

    // The picture's file or sprite-frame name for a type, and whether it is a
    // frame of the sprite-frame cache (true) or a file (false).
    static std::string pictureNameForType(int type, bool* isFrame);

protected:
    static constexpr eng::Vec2 kNoPosition{-1001.0f, -1001.0f};

    Enemy() = default;
    bool init() override;
    // The common construction; pickups and the boss build no bar here.
    bool initEnemy(bool withHealthBar);
    void startFireAnimation();

    bool sideAttack_ = false;
    int type_ = 0;
    int quarter_ = 0;
    BigEnemy* owner_ = nullptr;  // the big enemy this quarter belongs to; not owned
    eng::Vec2 savedPosition_ = kNoPosition;
    eng::Sprite* healthBack_ = nullptr;  // child of this node
    eng::Sprite* healthFill_ = nullptr;  // child of the back
};
