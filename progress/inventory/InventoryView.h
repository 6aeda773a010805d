#pragma once
// InventoryView: the inventory frame of the home screen. The game scene
// slides it in from the top between runs and discards it when a run starts.
// It shows the seven jewel counts and three tabs, STATUS, SWORD and ITEMS;
// touching a tab slides that tab's panel down out of the frame (the stat
// panel, the sword panel or the item panel), touching it again slides the
// panel back up. On opening, a tab glows where something can be done: an
// affordable stat or item upgrade, or a treasure box picked up since the
// last look.
//
// The frame is a child of the game scene at z 10. Its panels live in a
// clipping holder that the frame adds to the scene at z 11, one frame after
// it was built: panels show above the frame and only below its lower edge
// (y 1464). The frame removes its holder when it leaves the scene. Panels
// call back into the frame to refresh the jewel counts and to test prices.
//
// create() has no room for the store: the frame takes it from HudHost once, in
// init(), and every panel, column and popup made for it takes it from here.

#include <array>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace eng {
class ClippingRectangleNode;
class EventListenerTouchOneByOne;
class Label;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace eng
class DataManager;

class InventoryView : public eng::Node {
public:
    enum Tab { kStatusTab = 0, kSwordTab = 1, kItemsTab = 2, kNoTab = 3 };

    static constexpr int kDepth = 10;        // in the game scene
    static constexpr int kHolderDepth = 11;  // the panel holder, above the frame
    static constexpr int kStatGlowTag = 1111;
    static constexpr int kSwordGlowTag = 1112;
    static constexpr int kItemsGlowTag = 1113;
    static constexpr float kFrameHeight = 744.0f;  // what the frame covers
    // 1464: panels hang from here.
    static constexpr float kPanelTop = eng::kDesignSize.height - kFrameHeight;
    static constexpr float kNoPanelHeight = eng::kDesignSize.height;  // while none is open
    static constexpr float kStatPanelHeight = 1367.0f;
    static constexpr float kSwordPanelHeight = 1366.0f;
    static constexpr float kItemsPanelHeight = 1169.0f;
    static constexpr float kPanelEnterSeconds = 0.5f;
    static constexpr float kPanelLeaveSeconds = 0.3f;
    static constexpr uint8_t kDimmedTabLabel = 61;

    static InventoryView* create();
    const char* getTypeName() const override { return "InventoryView"; }

    // The game's data store, which the panels made for this frame use; null
    // when there is none.
    DataManager* store() const { return store_; }
    // The store of a piece made for `frame`: the frame's; for a piece made
    // without a frame (the crash driver opens a box with none), HudHost's.
    static DataManager* storeFor(const InventoryView* frame);

    // --- jewels and prices ------------------------------------------------------------
    // The seven jewel counts, kind 1 first.
    using JewelCounts = std::array<int, 7>;
    // Label k shows the stored count of jewel kind k + 1.
    void refreshJawelData();
    // costs = (kind A, amount A, kind B, amount B): true when both stored
    // counts cover their amounts. Kind B is read only when kind A suffices; a
    // list of fewer than four entries is a caller's fault and is never covered.
    bool checkData(const std::vector<int>& costs) const;
    // The opening hints: a tab glows where an upgrade is affordable or a box
    // waits. Prices are tested against `counts`, the stored ones: init passes
    // those it has just read for the labels (nothing writes in between), so
    // the levels are the only values the hints read: the eight at once.
    void checkingUpgrade(const JewelCounts& counts);

    // --- tabs -------------------------------------------------------------------------
    void onPlay();   // STATUS
    void onSword();  // SWORD
    void onHeart();  // ITEMS
    void onPlayGlow();
    void onSwordGlow();
    void onHeartGlow();
    void offGlow();
    void glowAction(eng::Sprite* sprite, eng::Label* label);
    void buttonEnabledTrue();
    void buttonEnabledFalse();
    void buttonAllPrs();
    void buttonReset();
    void changeItemImage(eng::MenuItemImage* button, const std::string& normalImage,
                         const std::string& selectedImage);

    // --- panels -----------------------------------------------------------------------
    void changeView(eng::Node* panel, float height);
    void onView(float delay);
    // False when no panel is open; true when it started closing the panel or
    // when the frame is locked (the panel then stays).
    bool offView(float delay);
    // What a touch outside the panel and the back key do: the tabs look
    // unpressed, the open panel leaves and no tab is open. Returns offView's
    // answer. While the frame is locked nothing changes and it returns true.
    bool closePanel();
    // While locked the open panel cannot be closed (the sword panel's
    // uninterruptible sequences set it).
    void setViewLocked(bool locked) { viewLocked_ = locked; }
    bool isViewLocked() const { return viewLocked_; }
    // The game scene calls it when it slides the frame away.
    void removeTouch();

    void onExit() override;

    // --- state, for the panels and tests ------------------------------------------------
    int getOpenTab() const { return openTab_; }
    void setOpenTab(int tab) { openTab_ = tab; }
    eng::Node* getOpenPanel() const { return panel_; }
    float getPanelHeight() const { return panelHeight_; }
    eng::ClippingRectangleNode* getPanelHolder() const { return holder_; }
    eng::MenuItemImage* getTabButton(int tab) const { return tabs_[tab].button; }
    eng::Label* getTabLabel(int tab) const { return tabs_[tab].label; }
    eng::Label* getJewelLabel(int kind) const { return jewelLabels_[kind - 1]; }
    bool hasTouchListener() const { return touchListener_ != nullptr; }

protected:
    InventoryView() = default;
    bool init() override;

private:
    struct TabParts {
        eng::MenuItemImage* button = nullptr;
        eng::Label* label = nullptr;
    };

    void buildFrame();
    void buildTabs();
    void buildJewelCounts();
    void createHolder();
    void installTouch();
    bool onTouchBegan(float y);
    void onTab(int tab);
    // The panel of a tab, or null when it cannot be built.
    eng::Node* createPanel(int tab);
    void onTabGlow(int tab);

    eng::Size winSize_;
    DataManager* store_ = nullptr;  // the game director's, not owned
    int openTab_ = kNoTab;
    std::array<TabParts, 3> tabs_;
    eng::Menu* tabMenu_ = nullptr;  // holds the three tab buttons
    std::array<eng::Label*, 7> jewelLabels_{};
    JewelCounts shownCounts_{};                     // what the labels were last given
    eng::ClippingRectangleNode* holder_ = nullptr;  // a child of the game scene
    eng::Node* panel_ = nullptr;                    // a child of the holder
    float panelHeight_ = kNoPanelHeight;
    bool viewLocked_ = false;
    eng::EventListenerTouchOneByOne* touchListener_ = nullptr;
};
