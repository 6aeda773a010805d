#pragma once
// InventoryStat: the STATUS tab's panel. It shows the character in the
// armor it has earned, the equipped sword, the player's fighting values and
// five upgrade buttons (ARMOR, DAMAGE and the skills STRAIGHT, SHIELD,
// SMASH), each with its level above or below it. A button opens the
// stat's upgrade popup (InventoryPopup); while it is open the panel dims and
// its buttons wait. A button glows while its next level is affordable.
//
// The inventory frame creates it for the STATUS tab and places it in its
// panel holder; the panel owns its popup.
//
// It takes the store from its frame; create() has no room for the player whose
// picture an upgrade refreshes: that comes from HudHost.

#include <array>
#include <functional>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {
class Label;
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace eng
class DataManager;
class DoubleLabel;
class InventoryPopup;
class InventoryView;

class InventoryStat : public eng::Node {
public:
    // The popup types, in the order of the buttons.
    enum Type { kArmor = 0, kDamage = 1, kStraight = 2, kShield = 3, kSmash = 4 };
    // The buttons' glow order: the hint tests damage first.
    enum UpgradeState {
        kDamageState = 0,
        kArmorState = 1,
        kStraightState = 2,
        kShieldState = 3,
        kSmashState = 4
    };
    // The six values, in the order they are built.
    enum Value {
        kDamageValue = 0,
        kHealthValue,
        kSwordValue,
        kStraightValue,
        kShieldValue,
        kSmashValue,
        kValueCount
    };
    static constexpr uint8_t kDimmed = 61;
    static constexpr float kPopupSlideSeconds = 0.5f;

    static InventoryStat* create(InventoryView* inventoryView);
    const char* getTypeName() const override { return "InventoryStat"; }

    void onButtonSelect(int type);
    // The character's look from the armor level, the player in the scene,
    // then the values.
    void refreshCharacter();
    void refreshDamageDatas();
    void initLevelText(int type, eng::MenuItemImage* button, bool below);
    void checkUpgradeState();
    void onUpgradeState(int state);
    void resetGlow();
    // Writes the title and valueFunction(level) as decimal text.
    void refreshData(DoubleLabel* label, const std::function<int(int)>& valueFunction, int level,
                     const std::string& title);

    // --- state, for the popup and tests ----------------------------------------------
    eng::MenuItemImage* getButton(int type) const { return buttons_[type]; }
    DoubleLabel* getValueLabel(int value) const { return values_[value]; }
    eng::Sprite* getCharacter() const { return character_; }
    eng::Sprite* getSword() const { return sword_; }
    eng::Menu* getMenu() const { return menu_; }
    InventoryPopup* getPopup() const { return popup_; }
    // The "Lv." text of a button.
    eng::Label* getLevelText(int type) const { return levelTexts_[type]; }

protected:
    InventoryStat() = default;
    bool initWithFrame(InventoryView* inventoryView);

private:
    void buildPictures();
    void buildButtons();
    void buildValueLabels();
    void buildLevelTexts();
    void onPopupClosed();
    void setDimmed(bool dimmed);
    int storedLevel(const char* key) const;
    int selectedSword() const;

    InventoryView* frame_ = nullptr;  // the frame that shows this panel; it outlives it
    DataManager* store_ = nullptr;
    eng::Sprite* character_ = nullptr;
    eng::Sprite* sword_ = nullptr;
    eng::Menu* menu_ = nullptr;
    std::array<eng::MenuItemImage*, 5> buttons_{};
    std::array<DoubleLabel*, kValueCount> values_{};
    std::array<eng::Label*, 5> levelTexts_{};  // children of the buttons
    std::vector<eng::Node*> dimmable_;         // what dims while a popup is open
    InventoryPopup* popup_ = nullptr;          // a child while one is open
};
