#pragma once
// InventoryWorld: the home screen's inventory played through touches, on
// the real game scene and a real store file (GameWorld). The update hint
// counts as seen, so nothing covers the frame; helpers give jewels and
// levels, open the frame and its tabs, and find the open panel.

#include <string>
#include <vector>

#include "bridge/GSCommunicator.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/ui/MenuItemImage.h"
#include "progress/inventory/InventoryView.h"
#include "tests/support/game/GameWorld.h"

class InventoryWorld : public GameWorld {
protected:
    static constexpr float kFrameIn = 1498.0f;  // the frame's y once it has slid in
    // The tab buttons' centre height on screen, and a height and an x where
    // a touch meets no button of the frame or of a panel.
    static constexpr float kTabY = kFrameIn + 105.0f;
    static constexpr float kFreeX = 40.0f;

    void prepareInstall() override {
        GameWorld::prepareInstall();
        eng::Settings::getInstance()->setInt("update count", 2);
        eng::Settings::getInstance()->setInt("getbox", 0);
    }

    // Title -> home, and the frame has slid in (its holder is built).
    void openHome() {
        openScene();
        tapTitle();
        stepSeconds(0.5f);
    }

    InventoryView* frame() const { return scene()->getInventory(); }
    eng::Node* panel() const { return frame()->getOpenPanel(); }
    template <typename Panel>
    Panel* openPanel() const {
        return dynamic_cast<Panel*>(panel());
    }

    // A tab press, and the panel's entry to its place (0.5 s).
    void openTab(int tab) {
        tapNode(frame()->getTabButton(tab));
        stepSeconds(0.5f);
    }

    void setJewels(int count) {
        for (int kind = 1; kind <= 7; ++kind) store()->updateJewelTable(kind, count);
    }
    void setJewel(int kind, int count) { store()->updateJewelTable(kind, count); }
    int jewel(int kind) const { return store()->selectJewelTable(kind); }
    void setLevel(const char* key, int level) { store()->updateDataTable(key, level); }
    int level(const char* key) const { return store()->selectDataTable(key); }

    static std::string unlockCall(int achievement) {
        return "unLockAchievements(" +
               GSCommunicator::getInstance()->getAchievementIds()[achievement] + ")";
    }
    // The achievements unlocked since the last call, in order.
    std::vector<std::string> takeUnlocks() {
        std::vector<std::string> unlocks;
        for (const std::string& call : takeJavaCalls()) {
            if (call.rfind("unLockAchievements(", 0) == 0) unlocks.push_back(call);
        }
        return unlocks;
    }
};
