#pragma once
// InventoryHeart: the ITEMS tab's panel, three columns side by side, one per
// item upgrade (HeartUpgradeData): GAIN H.P (how much a heart heals), HORSE
// CARRIAGE (the carriage ride) and WIND (the wing boost at a run's start).
//
// The inventory frame creates it for the ITEMS tab and places it in its
// panel holder; the panel owns its columns.

#include <array>

#include "engine/scene/Node.h"

class HeartUpgradeData;
class InventoryView;

class InventoryHeart : public eng::Node {
public:
    enum Column { kGainHp = 0, kHorseCarriage = 1, kWind = 2 };

    static InventoryHeart* create(InventoryView* inventoryView);
    const char* getTypeName() const override { return "InventoryHeart"; }

    // After a purchase in one column: a column whose next level the jewels
    // left no longer cover disables its button too.
    void refreshColumns();

    HeartUpgradeData* getColumn(int column) const { return columns_[column]; }

protected:
    InventoryHeart() = default;
    bool initWithFrame(InventoryView* inventoryView);

private:
    std::array<HeartUpgradeData*, 3> columns_{};
};
