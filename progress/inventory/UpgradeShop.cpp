/*
 * Sells upgrade levels for the jewels counted in the store. A purchase goes through a fixed order:
 * level limit, price, remainders, transaction, then achievements and cloud copy; every early
 * return leaves before those last two steps.
 */
#include "progress/inventory/UpgradeShop.h"

#include "bridge/GSCommunicator.h"
#include "progress/DataManager.h"
#include "run/Player.h"

namespace {

constexpr int kFinalArmorLook = 7;

void unlockEarnedAchievements(const DataManager& store, Upgrade upgrade) {
    // Any stat purchase shows the character again, and the seventh look earns "Final armor".
    if (UpgradeRules::isStat(upgrade) &&
        Player::lookForArmor(store.selectDataTable(UpgradeRules::levelKey(Upgrade::Armor))) ==
            kFinalArmorLook) {
        GSCommunicator::unLockAchievements(UpgradeShop::kFinalArmorAchievement);
    }
    GSCommunicator::unLockAchievements(UpgradeShop::kFirstUpgradeAchievement);
}

}  // namespace

namespace UpgradeShop {

bool canAfford(const DataManager& store, const UpgradePrice& price) {
    return store.selectJewelTable(price.kindA) >= price.amountA &&
           store.selectJewelTable(price.kindB) >= price.amountB;
}

PurchaseResult buy(const DataManager& store, Upgrade upgrade) {
    const char* key = UpgradeRules::levelKey(upgrade);
    const int level = store.selectDataTable(key);
    // Checked before the price is looked up, so priceFor is not asked about a level that has no
    // next one.
    if (level >= UpgradeRules::highestLevel(upgrade)) return PurchaseResult::AtMaximum;

    const UpgradePrice price = UpgradeRules::priceFor(upgrade, level);
    const int leftA = store.selectJewelTable(price.kindA) - price.amountA;
    const int leftB = store.selectJewelTable(price.kindB) - price.amountB;
    // The remainders to be stored serve as the check too: 30 jewels against a price of 50 leave
    // -20, and the purchase stops.
    if (leftA < 0 || leftB < 0) return PurchaseResult::TooFewJewels;
    if (!store.storePurchase(price.kindA, leftA, price.kindB, leftB, key, level + 1)) {
        return PurchaseResult::NotStored;
    }
    // Looks up the armor level in the store, so it must run after storePurchase has raised it.
    unlockEarnedAchievements(store, upgrade);
    store.mirrorToCloud();
    return PurchaseResult::Bought;
}

}  // namespace UpgradeShop
