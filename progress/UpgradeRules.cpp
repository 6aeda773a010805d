#include "progress/UpgradeRules.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <span>

#include "progress/DataManager.h"

namespace {

// Levels up to `upTo` pay in kindA and kindB, with the band constant c.
struct Band {
    // Inclusive: level 6 still belongs to a band that ends at 6, level 7 to the next one.
    int upTo;
    int kindA;
    int kindB;
    int c;
};

constexpr Band kArmorBands[] = {
    {6, 1, 2, 0},   {16, 2, 3, 5},  {35, 3, 4, 11},      {55, 4, 5, 21},
    {76, 5, 6, 33}, {98, 6, 7, 45}, {INT_MAX, 6, 7, 57},
};
// Same limits and kinds as ARMOR; the constants part from the third band on, 14 here against 11
// there.
constexpr Band kDamageBands[] = {
    {6, 1, 2, 0},   {16, 2, 3, 5},  {35, 3, 4, 14},      {55, 4, 5, 25},
    {76, 5, 6, 35}, {98, 6, 7, 49}, {INT_MAX, 6, 7, 60},
};
constexpr Band kStraightBands[] = {
    {2, 1, 2, 0},  {5, 2, 4, 2},   {8, 3, 5, 5},        {11, 4, 6, 7},
    {14, 5, 7, 9}, {17, 6, 7, 11}, {INT_MAX, 6, 7, 13},
};
// SHIELD shares STRAIGHT's bands but for its first kind B.
constexpr Band kShieldBands[] = {
    {2, 1, 3, 0},  {5, 2, 4, 2},   {8, 3, 5, 5},        {11, 4, 6, 7},
    {14, 5, 7, 9}, {17, 6, 7, 11}, {INT_MAX, 6, 7, 13},
};
// Kind A is not always the lower one: from level 15 on it is one above kind B.
constexpr Band kSmashBands[] = {
    {2, 2, 4, 0},  {5, 1, 2, 1},  {8, 3, 4, 3},       {11, 4, 6, 4},
    {14, 5, 7, 5}, {17, 6, 5, 6}, {INT_MAX, 7, 6, 7},
};
constexpr Band kGainHpBands[] = {
    {2, 1, 2, 0},  {5, 1, 3, 2},   {8, 1, 4, 4},        {11, 2, 5, 6},
    {14, 2, 6, 9}, {17, 2, 7, 11}, {INT_MAX, 3, 7, 13},
};
constexpr Band kHorseCarriageBands[] = {
    {5, 2, 3, 0}, {10, 2, 4, 5}, {15, 3, 4, 9}, {20, 3, 5, 13}, {25, 4, 5, 17}, {INT_MAX, 4, 6, 21},
};
constexpr Band kWindBands[] = {
    {5, 3, 4, 0}, {10, 3, 5, 4}, {15, 4, 5, 8}, {20, 4, 6, 12}, {25, 5, 6, 16}, {INT_MAX, 5, 7, 20},
};

// The first band that reaches the level wins, so a table must be sorted by upTo. Negative levels
// land in the first band, and the INT_MAX row catches whatever is past the others.
const Band& bandFor(std::span<const Band> bands, int level) {
    for (const Band& band : bands) {
        if (level <= band.upTo) return band;
    }
    return bands.back();
}

// Prices of levels edited far past play (or below zero) are held at 0 to
// the largest 32-bit count: a price never wraps, and never pays the buyer.
int clampedCount(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

// A product of the original's single-precision arithmetic, truncated toward
// zero: (90 x 1.3f) is 116, not 117.
int truncatedProduct(int64_t steps, float factor) {
    const float product = static_cast<float>(steps) * factor;
    if (product >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (product <= 0.0f) return 0;
    return static_cast<int>(product);
}

// ARMOR and DAMAGE: amount A from L - c/2, amount B from L - c, scaled.
UpgradePrice scaledPrice(std::span<const Band> bands, int level, float factorA, float factorB) {
    const Band& band = bandFor(bands, level);
    // DAMAGE at level 20 has c 14: 13 x 1.8 gives 23 of kind 3, and 6 x 1.5 gives 9 of kind 4.
    return {band.kindA, truncatedProduct(int64_t(level) - band.c / 2, factorA), band.kindB,
            truncatedProduct(int64_t(level) - band.c, factorB)};
}

// STRAIGHT, SHIELD and the items: whole multiples of L - c/2 + 1 and L - c + 1.
UpgradePrice steppedPrice(std::span<const Band> bands, int level, int perStepA, int perStepB) {
    const Band& band = bandFor(bands, level);
    // STRAIGHT at level 3 has c 2: (3 - 1 + 1) x 10 is 30 of kind 2, and (3 - 2 + 1) x 5 is 10 of
    // kind 4. The added 1 makes level 0 cost one step instead of nothing.
    return {band.kindA, clampedCount((int64_t(level) - band.c / 2 + 1) * perStepA), band.kindB,
            clampedCount((int64_t(level) - band.c + 1) * perStepB)};
}

struct UpgradeRow {
    const char* levelKey;
    int maximumLevel;  // 0: none
};

// In the order of the Upgrade enumeration.
constexpr UpgradeRow kUpgradeRows[] = {
    {DataManager::kArmorLevelKey, 0},     {DataManager::kDamageLevelKey, 0},
    {DataManager::kStraightLevelKey, 0},  {DataManager::kShieldLevelKey, 0},
    {DataManager::kSmashLevelKey, 0},     {DataManager::kGainHpLevelKey, 20},
    {DataManager::kCarriageLevelKey, 30}, {DataManager::kWindLevelKey, 30},
};

const UpgradeRow& rowOf(Upgrade upgrade) {
    // The enumeration's value is the index, so a new upgrade needs its row at the same position.
    return kUpgradeRows[static_cast<int>(upgrade)];
}

constexpr int kShieldPerLevel = 14;
constexpr int kShieldFullLevel = 30;

}  // namespace

namespace UpgradeRules {

UpgradePrice armorPrice(int level) {
    return scaledPrice(kArmorBands, level, 1.3f, 1.5f);
}

UpgradePrice damagePrice(int level) {
    return scaledPrice(kDamageBands, level, 1.8f, 1.5f);
}

UpgradePrice straightPrice(int level) {
    return steppedPrice(kStraightBands, level, 10, 5);
}

UpgradePrice shieldPrice(int level) {
    return steppedPrice(kShieldBands, level, 11, 8);
}

// SMASH's amount A counts from L - c, not from L - c/2.
UpgradePrice smashPrice(int level) {
    const Band& band = bandFor(kSmashBands, level);
    const int64_t steps = int64_t(level) - band.c + 1;
    return {band.kindA, clampedCount(steps * 11), band.kindB, clampedCount(steps * 8)};
}

UpgradePrice gainHpPrice(int level) {
    return steppedPrice(kGainHpBands, level, 7, 5);
}

UpgradePrice horseCarriagePrice(int level) {
    return steppedPrice(kHorseCarriageBands, level, 7, 5);
}

UpgradePrice windPrice(int level) {
    return steppedPrice(kWindBands, level, 8, 6);
}

UpgradePrice priceFor(Upgrade upgrade, int level) {
    switch (upgrade) {
        case Upgrade::Armor:
            return armorPrice(level);
        case Upgrade::Damage:
            return damagePrice(level);
        case Upgrade::Straight:
            return straightPrice(level);
        case Upgrade::Shield:
            return shieldPrice(level);
        case Upgrade::Smash:
            return smashPrice(level);
        case Upgrade::GainHp:
            return gainHpPrice(level);
        case Upgrade::HorseCarriage:
            return horseCarriagePrice(level);
        case Upgrade::Wind:
            return windPrice(level);
    }
    // Reached just by a value outside the enumeration, which gets a price of all zeros.
    return {};
}

const char* levelKey(Upgrade upgrade) {
    return rowOf(upgrade).levelKey;
}

int maximumLevel(Upgrade upgrade) {
    return rowOf(upgrade).maximumLevel;
}

bool isStat(Upgrade upgrade) {
    // A maximum of 0 is what marks a stat, so an item's row must hold a positive one.
    return maximumLevel(upgrade) == 0;
}

int highestLevel(Upgrade upgrade) {
    return isStat(upgrade) ? kMostLevel : maximumLevel(upgrade);
}

int shownShield(int shieldLevel) {
    // The level is compared before multiplying, so a huge one cannot overflow. Level 12 shows 168,
    // a negative level 0.
    return shieldLevel >= kShieldFullLevel ? kShieldPerLevel * kShieldFullLevel
                                           : kShieldPerLevel * std::max(shieldLevel, 0);
}

}  // namespace UpgradeRules
