#pragma once
// HeartUpgradeData: one column of the item panel. It shows the item's level,
// picture and name, the price of the next level in two kinds of jewels and
// an upgrade button. The button is disabled while the jewels fall short, and
// shows the "max" picture once the item has reached its highest level.
//
// The item panel (InventoryHeart) creates three and owns them; each stands
// at its column's x, and its parts are laid out around x 0.
//
// It takes the store from the frame it is made for (InventoryView::storeFor).

#include <string>

#include "engine/scene/Node.h"
#include "progress/UpgradeRules.h"
#include "progress/inventory/UpgradePriceView.h"

namespace eng {
class Label;
class MenuItemImage;
class Sprite;
}  // namespace eng
class DataManager;
class InventoryView;

class HeartUpgradeData : public eng::Node {
public:
    // type: InventoryHeart::Column (0 GAIN H.P, 1 HORSE CARRIAGE, 2 WIND).
    static HeartUpgradeData* create(InventoryView* inventoryView, int type, int maximum);
    const char* getTypeName() const override { return "HeartUpgradeData"; }

    void createObjects();
    void initDatas();
    void checkButtonEnabled();
    void onUpgrade();

    // --- state, for the panel and tests ------------------------------------------------
    int getLevel() const { return level_; }
    int getMaximum() const { return maximum_; }
    const UpgradePrice& getPrice() const { return price_; }
    const std::string& getName() const { return name_; }
    eng::MenuItemImage* getUpgradeButton() const { return upgradeButton_; }
    const UpgradePriceView& getPriceView() const { return priceView_; }

protected:
    HeartUpgradeData() = default;
    bool initWithType(InventoryView* inventoryView, int type, int maximum);

private:
    bool isAtMaximum() const { return level_ >= maximum_; }
    void showMaximum();

    InventoryView* frame_ = nullptr;  // outlives the column
    DataManager* store_ = nullptr;    // the frame's
    Upgrade upgrade_ = Upgrade::GainHp;
    std::string key_;
    std::string iconPath_;
    std::string name_;
    int maximum_ = 0;
    int level_ = 0;
    UpgradePrice price_;

    UpgradePriceView priceView_;  // children of this column
    eng::MenuItemImage* upgradeButton_ = nullptr;
};
