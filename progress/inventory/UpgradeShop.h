#pragma once
// UpgradeShop: buys the next level of an upgrade with jewels. One purchase
// reads the level and the two jewel counts, checks the price of
// UpgradeRules, and stores the two reduced counts and the raised level in
// one transaction of the data store, so no crash can leave jewels spent
// without the level or the level raised without the price. A purchase then
// unlocks the achievements it earns and mirrors the progress to the cloud.
//
// It needs no scene: the inventory's popups and item columns buy through it,
// and so can a headless run between games.
//
//   if (UpgradeShop::buy(*store, Upgrade::Wind) == PurchaseResult::Bought) refresh();

#include "progress/UpgradeRules.h"

class DataManager;

enum class PurchaseResult {
    Bought,
    TooFewJewels,  // nothing stored
    AtMaximum,     // at its highest level (a stat at the level runs use); nothing stored
    NotStored,     // the store's transaction failed; nothing changed
};

namespace UpgradeShop {

constexpr int kFirstUpgradeAchievement = 8;  // "First upgrade": any purchase
constexpr int kFinalArmorAchievement = 9;    // "Final armor": the seventh armor look

// True when the stored counts cover the price: kind B is read only when
// kind A suffices.
bool canAfford(const DataManager& store, const UpgradePrice& price);

PurchaseResult buy(const DataManager& store, Upgrade upgrade);

}  // namespace UpgradeShop
