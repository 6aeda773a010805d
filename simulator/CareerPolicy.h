#pragma once
// CareerPolicy: how a simulated career spends its jewels between two runs,
// the way a thrifty player would: the cheapest affordable upgrade first,
// again and again until none is affordable. The cheapest is the one whose
// next level costs the fewest jewels in all (amount A + amount B); on a tie
// the inventory's order decides (ARMOR, DAMAGE, STRAIGHT, SHIELD, SMASH,
// GAIN H.P, HORSE CARRIAGE, WIND). An item at its maximum level is not
// for sale.
//
// Prices come from UpgradeRules and every purchase goes through
// UpgradeShop::buy, as the inventory's buttons do: the same check, the same
// one transaction of the store, the same achievements.
//
//   CareerSpending spent = CareerPolicy::spendJewels(store);

#include <optional>

#include "progress/UpgradeRules.h"
#include "simulator/RunRecord.h"

class DataManager;

struct CareerSpending {
    UpgradeLevels levels{};  // after the purchases, in the order of Upgrade
    int levelsBought = 0;
    UpgradeLevels bought{};    // levels bought of each upgrade
    long long jewelsHeld = 0;  // all kinds, before the purchases
    long long jewelsSpent = 0;
};

namespace CareerPolicy {

// The upgrade bought next, or nullopt when nothing is affordable.
std::optional<Upgrade> nextPurchase(const DataManager& store);
// Buys until nothing is affordable.
CareerSpending spendJewels(const DataManager& store);
// The stored levels of the eight upgrades, in the order of Upgrade.
UpgradeLevels levelsOf(const DataManager& store);
// The jewels held, all kinds together.
long long jewelsOf(const DataManager& store);

}  // namespace CareerPolicy
