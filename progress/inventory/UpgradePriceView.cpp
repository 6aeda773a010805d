/*
 * Writes an upgrade's level and two-jewel price into nodes owned elsewhere; show uses all five
 * pointers unchecked, so its owner must fill them in first, and jewelPicture turns a jewel kind
 * into its picture's path.
 */
#include "progress/inventory/UpgradePriceView.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

void UpgradePriceView::show(int levelValue, const UpgradePrice& price,
                            const std::string& amountPrefix) const {
    level->setString("Lv." + std::to_string(levelValue));
    jewelA->setTexture(jewelPicture(price.kindA));
    amountA->setString(amountPrefix + std::to_string(price.amountA));
    jewelB->setTexture(jewelPicture(price.kindB));
    amountB->setString(amountPrefix + std::to_string(price.amountB));
}

std::string UpgradePriceView::jewelPicture(int kind) {
    return "jewels/img_jewel" + std::to_string(kind) + ".png";
}
