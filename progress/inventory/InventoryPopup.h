#pragma once
// InventoryPopup: the upgrade popup of one stat on the stat panel. It slides
// in from the right and shows the stat's icon, title and level and the price
// of the next level in two kinds of jewels, with an upgrade button that is
// disabled while the jewels fall short. ARMOR and DAMAGE use the small box,
// the three skills the wide one.
//
// While it is open it takes every touch; from 0.5 s after it opened, a touch
// outside its box closes it. It takes the back key over from the game scene
// and gives it back once it has slid out. The stat panel creates it as its
// child; it calls the panel's close callback as it starts to leave.
//
// It takes the store from its frame; create() has no room for the game scene
// whose key handling it holds: that comes from HudHost.

#include <functional>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "progress/UpgradeRules.h"
#include "progress/inventory/UpgradePriceView.h"

namespace eng {
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Label;
class MenuItemImage;
class Sprite;
}  // namespace eng
class DataManager;
class InventoryView;

class InventoryPopup : public eng::Node {
public:
    using CloseCallback = std::function<void()>;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kTouchCloseAfter = 0.5f;
    static constexpr float kOutX = eng::kDesignSize.width;  // the right edge of the screen

    // type: InventoryStat::Type (0 ARMOR to 4 SMASH).
    static InventoryPopup* create(int type, CloseCallback onClose, InventoryView* inventoryView);
    const char* getTypeName() const override { return "InventoryPopup"; }

    void onUpgrade();
    void initData();
    void fitAmounts();
    void checkButtonEnabled();
    void endPopup();
    void initSetting1();  // ARMOR and DAMAGE
    void initSetting2();  // the skills

    void onExit() override;

    // --- state, for the panel and tests ------------------------------------------------
    int getType() const { return type_; }
    float getSlideDistance() const { return slideDistance_; }
    const UpgradePrice& getPrice() const { return price_; }
    eng::MenuItemImage* getUpgradeButton() const { return upgradeButton_; }
    const UpgradePriceView& getPriceView() const { return priceView_; }
    eng::Sprite* getBackground() const { return background_; }
    bool isClosing() const { return closing_; }

protected:
    InventoryPopup() = default;
    bool initWithType(int type, CloseCallback onClose, InventoryView* inventoryView);

private:
    struct Layout;
    void buildContents();
    void applyLayout(const Layout& layout);
    void installInput();
    void removeInput();
    void takeBackKey();
    void giveBackKey();

    int type_ = 0;
    Upgrade upgrade_ = Upgrade::Armor;
    int level_ = 0;
    UpgradePrice price_;
    InventoryView* frame_ = nullptr;  // outlives the popup
    DataManager* store_ = nullptr;    // the frame's
    CloseCallback onClose_;
    float slideDistance_ = 0.0f;
    bool touchClosable_ = false;
    bool closing_ = false;
    bool holdsBackKey_ = false;  // the game scene's key handling waits for this popup

    eng::Sprite* background_ = nullptr;
    eng::Sprite* icon_ = nullptr;
    eng::Label* title_ = nullptr;
    UpgradePriceView priceView_;  // children of this popup
    eng::MenuItemImage* upgradeButton_ = nullptr;
    eng::EventListenerTouchOneByOne* touchListener_ = nullptr;
    eng::EventListenerKeyboard* keyListener_ = nullptr;
};
