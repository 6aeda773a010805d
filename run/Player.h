#pragma once
// Player: the swordsman. A field object standing in one grid cell of the
// field layer (the run backdrop view builds it once per game scene and owns
// it as a child). Contact resolution moves it one cell at a time and asks it
// for the damage of each blow; attacking enemies damage it through the game
// director. Its stats come from the stored armor and damage levels and the
// selected sword.
//
// It also carries the three skills (STRAIGHT, SHIELD, SMASH) and the two
// rides (the wing boost and the horse carriage); their timers belong to
// this node, so they end with it. The skills live in PlayerSkills.cpp.
//
// create() is handed no manager: init() takes the store and the enemy manager from
// FieldHost, and the skills send their effects and popups there.

#include <string>
#include <vector>

#include "progress/UpgradeRules.h"
#include "run/ObjectBase.h"

namespace eng {
class Sprite;
class Node;
}  // namespace eng
class DataManager;
class EnemyManager;

class Player : public ObjectBase {
public:
    // Action tags.
    static constexpr int kMoveTag = 123;    // one grid move
    static constexpr int kLungeTag = 2323;  // the attack lunge
    static constexpr int kSwingTag = 1010;  // the sword swing
    // Child tags.
    static constexpr int kWingsTag = 100;        // on the character picture
    static constexpr int kShieldPulseTag = 777;  // the pulsing shield
    static constexpr int kShieldTag = 778;       // the steady shield
    static constexpr const char* kGuardBackgroundName = "guard bg";

    // Skill states.
    static constexpr int kNormal = 0;
    static constexpr int kBoosting = 1;
    static constexpr int kRiding = 2;  // STRAIGHT or the horse carriage

    static constexpr float kMoveSeconds = 0.08f;
    static constexpr float kCriticalChance = 10.0f;  // per cent
    static constexpr int kRideDamage = 999999999;

    static Player* create();
    const char* getTypeName() const override { return "Player"; }

    // --- stats (levels from the store) -----------------------------------------------
    // 5 x D + 12.
    static int damageForLevel(int damageLevel);
    // Health added per armor level: 1000, 1500, 2200, 2800 or 3050.
    static int healthStepForArmor(int armorLevel);
    // step x (A - 1) + 500.
    static int maxHealthForArmor(int armorLevel);
    // A stored level held to 0 .. kMostStoredLevel (see UpgradeRules::kMostLevel).
    static constexpr int kMostStoredLevel = UpgradeRules::kMostLevel;
    static int clampStoredLevel(int level);
    // The character picture 1..7 shown at an armor level.
    static int lookForArmor(int armorLevel);
    static std::string characterPictureFor(int armorLevel);
    static std::string swordPictureFor(int swordNumber);

    // --- ObjectBase ----------------------------------------------------------------
    // Maximum health plus the shield's bonus.
    int getMaxHealthPoint() const override;
    // The damage of one blow; rolls the critical flag.
    int getDamage() override;
    // Guard points first; then the danger overlay is checked.
    void applyDamage(int damage) override;
    // The death: pictures fade, the death effect plays.
    virtual void dieAnimation();

    // --- life in a scene ---------------------------------------------------------------
    void initSword();
    void startPlayer();
    void refreshTexture();
    void onViewHide();
    void onViewShow();

    // --- animations --------------------------------------------------------------------
    // Records the cell and moves there; every grid move takes 0.08 s whatever
    // the duration asked for.
    void moveToGrid(int column, int row, float duration = kMoveSeconds);
    void moveAni(float duration);
    void attackAni(int dx, int dy);
    void swingSword();

    // --- skills and rides (PlayerSkills.cpp) ---------------------------------------------
    bool skillStraight();
    bool skillGuard();
    void endGuard();
    bool skillPowerAttack();
    void startBoost();
    void stopBoost();
    void startAutoRun();
    void stopAutoRun();
    void stopStraight();
    void stopAllSkills();

    // Seconds the shield lasts at SHIELD level G: 3, 4 or 5.
    static float guardSecondsFor(int guardLevel);
    // Rows the boost flies at WIND level W.
    static int boostRowsFor(int windLevel);
    // Ticks the carriage runs at HORSE CARRIAGE level H.
    static int carriageTicksFor(int carriageLevel);
    static int straightDamageFor(int baseDamage, int straightLevel);
    static int smashDamageFor(int baseDamage, int smashLevel);

    // --- state ------------------------------------------------------------------------
    int getGuardPoint() const { return guardPoint_; }
    int getBonusMaxHealthPoint() const { return bonusMaxHealthPoint_; }
    // The maximum without the shield's bonus.
    int getBaseMaxHealthPoint() const { return maxHealthPoint_; }
    int getSkillState() const { return skillState_; }
    bool isNormalState() const { return skillState_ == kNormal; }
    bool isCritical() const { return critical_; }
    bool isMoveDown() const { return moveDown_; }
    bool isMoveLeft() const { return moveLeft_; }
    bool isMoveRight() const { return moveRight_; }
    int getSwordNumber() const { return swordNumber_; }
    float getCriticalFactor() const { return criticalFactor_; }
    int getStraightSteps() const { return straightSteps_; }
    bool isStraightAdvancing() const { return straightAdvancing_; }
    int getStraightStartRow() const { return straightStartRow_; }
    int getBoostSteps() const { return boostSteps_; }
    int getCarriageSteps() const { return carriageSteps_; }
    int getCarriageDirection() const { return carriageDirection_; }
    eng::Sprite* getSwordPicture() const { return swordPicture_; }
    eng::Sprite* getHorsePicture() const { return horsePicture_; }
    eng::Sprite* getCartPicture() const { return cartPicture_; }
    eng::Sprite* getWingsPicture() const { return wingsPicture_; }

protected:
    Player() = default;
    bool init() override;

private:
    int storedLevel(const char* key) const;
    // The values under `keys`, held like storedLevel's, read at once.
    std::vector<int> storedLevels(const std::vector<const char*>& keys) const;
    void applyStats();
    // The same with the levels the caller has just read.
    void applyStats(int damageLevel, int armorLevel);
    void initSword(int swordNumber);
    void setMovePermissions(bool down, bool left, bool right);
    void endContactAttacks();
    // A hit on a cell of the built field; 2 (nothing there) outside it.
    int strikeCell(int column, int row, int damage, bool flag);
    void advanceField(bool twoRows);
    void hideRowAbove(int row);
    void attackAroundPlayer();
    void showRedNumber(int value, int column, int row);
    eng::Node* fieldLayer() const;

    // Skill steps (PlayerSkills.cpp).
    void startStraightSweep(int damage);
    void straightTick(int damage);
    void boostTick(int rows);
    void endBoostFlight();
    void autoRunTick(int ticks);
    void endAutoRunRide();
    void turnCarriage();
    void addShieldSprites(float seconds);
    void removeRideEffect(const std::string& name);

    int guardPoint_ = 0;
    int bonusMaxHealthPoint_ = 0;
    int straightSteps_ = 0;
    bool straightAdvancing_ = false;
    int straightStartRow_ = 0;
    int boostSteps_ = 0;
    int carriageSteps_ = 0;
    int swordNumber_ = 0;
    float criticalChance_ = 0.0f;
    float criticalFactor_ = 0.0f;
    bool critical_ = false;
    bool moveDown_ = true;
    bool moveLeft_ = true;
    bool moveRight_ = true;
    int carriageDirection_ = 0;
    int rememberedHealth_ = 0;
    eng::Sprite* swordPicture_ = nullptr;  // children of this node (the wings: of the picture)
    eng::Sprite* horsePicture_ = nullptr;
    eng::Sprite* cartPicture_ = nullptr;
    eng::Sprite* wingsPicture_ = nullptr;
    int skillState_ = kNormal;
    DataManager* dataManager_ = nullptr;  // the game director's, not owned
    EnemyManager* enemyManager_ = nullptr;
};
