#pragma once
// SwordWorld: the SWORD tab of the home screen's inventory, played through
// touches on the real game scene and store (InventoryWorld). Helpers set the
// keys, boxes and swords held, open the sword panel and its collection, and
// tell what the store holds of a box opening.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "progress/inventory/InventoryCollection.h"
#include "progress/inventory/InventorySword.h"
#include "progress/inventory/RandomBoxItemView.h"
#include "tests/progress/inventory/scenarios/inventory_world.h"

class SwordWorld : public InventoryWorld {
protected:
    static constexpr float kPanelY = 1464.0f - InventoryView::kSwordPanelHeight;  // 98

    void setKeys(int keys) { setLevel(DataManager::kKeysKey, keys); }
    void setBoxes(int boxes) { setLevel(DataManager::kBoxesKey, boxes); }
    int keys() const { return level(DataManager::kKeysKey); }
    int boxes() const { return level(DataManager::kBoxesKey); }
    void ownSwords(const std::vector<int>& numbers) {
        for (int number : numbers) store()->insertSwordTable(number);
    }
    std::vector<int> swords() const {
        std::vector<int> owned = store()->selectSwordTable();
        std::sort(owned.begin(), owned.end());
        return owned;
    }
    int jewelTotal() const {
        int total = 0;
        for (int kind = 1; kind <= 7; ++kind) total += jewel(kind);
        return total;
    }

    InventorySword* sword() const { return openPanel<InventorySword>(); }

    // Home, then the SWORD tab, at its place.
    void openSword() {
        openHome();
        openTab(InventoryView::kSwordTab);
        ASSERT_NE(sword(), nullptr);
    }

    // The collection from the panel's COLLECTION button.
    InventoryCollection* openCollection() {
        tapNode(sword()->getCollectionButton());
        return sword()->getCollection();
    }

    // What a touch on the panel does while a show runs: nothing under the
    // touch cancel hears it.
    void tapCollectionButton() { tapNode(sword()->getCollectionButton()); }
};
