#pragma once
// UpgradeRules: what the eight upgrades bought with jewels between runs cost,
// and where their levels are stored. The five stats (ARMOR, DAMAGE and the
// skills STRAIGHT, SHIELD, SMASH) have no maximum level; the three items
// (GAIN H.P, HORSE CARRIAGE, WIND) stop at 20, 30 and 30.
//
// The price of the next level at current level L is two amounts of two jewel
// kinds, from bands of L: each band fixes the two kinds and a constant c, and
// a formula per upgrade turns L and c into the amounts. Pure functions with no
// scene and no store, so the inventory screens, their hints and a headless
// balancing run all use the same ones.
//
//   UpgradePrice next = UpgradeRules::armorPrice(7);  // 6 of kind 2, 3 of kind 3

#include <vector>

enum class Upgrade { Armor, Damage, Straight, Shield, Smash, GainHp, HorseCarriage, Wind };

// amountA jewels of kindA and amountB jewels of kindB (kinds 1 to 7).
struct UpgradePrice {
    int kindA = 0;
    int amountA = 0;
    int kindB = 0;
    int amountB = 0;

    // The four numbers in the order the inventory's price check reads them.
    std::vector<int> list() const { return {kindA, amountA, kindB, amountB}; }
    bool operator==(const UpgradePrice&) const = default;
};

namespace UpgradeRules {

// The highest level a run uses: a stored level is held to 0 .. kMostLevel.
// No play gets near it (each level costs more jewels than the one before),
// and at it every stat formula fits in 32 bits: the largest, SMASH, is
// 50,007 x 5,000.5. A stat at it is at its maximum: a purchase would add
// nothing a run uses.
constexpr int kMostLevel = 9999;

// --- stats ----------------------------------------------------------------------------------
// ARMOR and DAMAGE multiply in single precision and truncate toward zero.
UpgradePrice armorPrice(int level);
UpgradePrice damagePrice(int level);
UpgradePrice straightPrice(int level);
UpgradePrice shieldPrice(int level);
UpgradePrice smashPrice(int level);

// --- items ----------------------------------------------------------------------------------
UpgradePrice gainHpPrice(int level);
UpgradePrice horseCarriagePrice(int level);
UpgradePrice windPrice(int level);

// --- by upgrade -----------------------------------------------------------------------------
UpgradePrice priceFor(Upgrade upgrade, int level);
// The data-store row that holds the upgrade's level.
const char* levelKey(Upgrade upgrade);
// The highest level an item reaches; 0 for the stats, which have none.
int maximumLevel(Upgrade upgrade);
bool isStat(Upgrade upgrade);
// The level past which nothing is bought: an item's maximum, or kMostLevel.
int highestLevel(Upgrade upgrade);

// The value the stat panel shows under SHIELD: 14 per level, 420 from level 30.
int shownShield(int shieldLevel);

}  // namespace UpgradeRules
