/*
 * Spends a store's jewels greedily and reports what was bought. spendJewels asks nextPurchase for
 * one upgrade at a time and buys it; since each purchase changes levels, prices and jewels, the
 * choice is made afresh from the store every time. The store itself is the only state between the
 * steps.
 */
#include "simulator/CareerPolicy.h"

#include <algorithm>
#include <iterator>

#include "progress/DataManager.h"
#include "progress/inventory/UpgradeShop.h"

namespace {

// The order does two jobs: it settles price ties, and it fixes which slot of UpgradeLevels belongs
// to which upgrade in both levelsOf and spendJewels. Reordering it changes purchases and the
// meaning of the slots.
constexpr Upgrade kInventoryOrder[kUpgradeCount] = {
    Upgrade::Armor, Upgrade::Damage, Upgrade::Straight,      Upgrade::Shield,
    Upgrade::Smash, Upgrade::GainHp, Upgrade::HorseCarriage, Upgrade::Wind};

bool forSale(const DataManager& store, Upgrade upgrade) {
    const int maximum = UpgradeRules::maximumLevel(upgrade);
    // A maximum of 0 means no limit, so such an upgrade stays for sale at any level.
    return maximum == 0 || store.selectDataTable(UpgradeRules::levelKey(upgrade)) < maximum;
}

}  // namespace

namespace CareerPolicy {

std::optional<Upgrade> nextPurchase(const DataManager& store) {
    std::optional<Upgrade> cheapest;
    int cheapestCost = 0;
    for (Upgrade upgrade : kInventoryOrder) {
        if (!forSale(store, upgrade)) continue;
        const int level = store.selectDataTable(UpgradeRules::levelKey(upgrade));
        const UpgradePrice price = UpgradeRules::priceFor(upgrade, level);
        if (!UpgradeShop::canAfford(store, price)) continue;
        // The two amounts are added whatever their jewel kinds: 3 and 4 cost 7, and a later
        // upgrade that also costs 7 does not replace this one.
        const int cost = price.amountA + price.amountB;
        // Strictly cheaper only: on a tie the earlier upgrade stays.
        if (!cheapest || cost < cheapestCost) {
            cheapest = upgrade;
            cheapestCost = cost;
        }
    }
    return cheapest;
}

CareerSpending spendJewels(const DataManager& store) {
    CareerSpending spent;
    // Must be read before the first purchase, because jewelsSpent is the difference: 50 held and
    // 12 left gives 38.
    spent.jewelsHeld = jewelsOf(store);
    while (std::optional<Upgrade> upgrade = nextPurchase(store)) {
        // A purchase the store cannot keep ends the spending rather than looping on it.
        if (UpgradeShop::buy(store, *upgrade) != PurchaseResult::Bought) break;
        ++spent.levelsBought;
        const auto column =
            std::find(std::begin(kInventoryOrder), std::end(kInventoryOrder), *upgrade);
        ++spent.bought[size_t(column - std::begin(kInventoryOrder))];
    }
    spent.levels = levelsOf(store);
    spent.jewelsSpent = spent.jewelsHeld - jewelsOf(store);
    return spent;
}

long long jewelsOf(const DataManager& store) {
    long long held = 0;
    for (int kind = 1; kind <= DataManager::kJewelKinds; ++kind)
        held += store.selectJewelTable(kind);
    return held;
}

UpgradeLevels levelsOf(const DataManager& store) {
    UpgradeLevels levels{};
    for (int i = 0; i < kUpgradeCount; ++i) {
        levels[static_cast<size_t>(i)] =
            store.selectDataTable(UpgradeRules::levelKey(kInventoryOrder[i]));
    }
    return levels;
}

}  // namespace CareerPolicy
