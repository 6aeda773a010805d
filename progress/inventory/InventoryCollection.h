#pragma once
// InventoryCollection: the sword collection, a full-screen list of every
// sword of the catalogue in a vertically scrolling area, one section per
// rank (NORMAL, UNIQUE, LEGENDARY, SUPER LEGENDARY, and the ultimate sword).
// Owned swords show in colour, the others as black shapes under a question
// mark. A tap (a touch that moved no more than 100 points up or down)
// chooses the sword under it: it stands out, its damage bonus shows under
// it, and an owned one can be equipped with the select button, which closes
// the collection. The back button and the back key close it too.
//
// Opening it grants the ultimate sword once the three super legendary
// swords are owned (with a native popup) and unlocks the sword-count
// achievements. The sword panel opens it in the game scene above the
// inventory, which waits hidden and locked until the close callback runs.
//
// It takes the store from the sword panel it is opened from (HudHost's when
// made without one).

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace eng {
class Label;
class MenuItemImage;
class ScrollView;
class Sprite;
class Touch;
}  // namespace eng
class DataManager;
class InventorySword;

class InventoryCollection : public eng::Node {
public:
    using CloseCallback = std::function<void()>;

    static constexpr float kContentHeight = 5872.0f;
    static constexpr float kViewHeight = 2005.0f;  // the list's top edge
    // The list's bottom edge: 20 points above the select button (150 high at 245).
    static constexpr float kListBottom = 340.0f;
    static constexpr int kUltimateSword = 28;
    static constexpr int kQuestionMarkTagOffset = 100;  // question mark of sword n: n + 100
    static constexpr uint8_t kOtherSwordOpacity = 102;
    static constexpr uint8_t kQuestionMarkOpacity = 90;
    static constexpr float kTapSlop = 100.0f;  // a touch that moved further scrolled
    static constexpr const char* kUltimatePopup = "Got a Ultimate Sword !!";
    static constexpr int kSwordsForTenAchievement = 10;
    static constexpr int kSwordsForAllAchievement = 27;
    static constexpr int kTenSwordsAchievement = 6;
    static constexpr int kAllSwordsAchievement = 7;

    static InventoryCollection* create(CloseCallback onClose, InventorySword* swordPanel);
    const char* getTypeName() const override { return "InventoryCollection"; }

    // "Collect 10 swords" from 10 owned (the starting sword counts), and
    // "Collect all swords" as well from 27.
    static void unlockSwordAchievements(const DataManager& store);

    void checkUltimateSword();
    void initScrollView();
    // A rank's box and its swords three to a row.
    void createScrollLayout(const std::string& boxImage, const std::vector<int>& swordNumbers);
    void createSword(float offset, const std::vector<int>& swordNumbers);
    void createSuperLegendaryLayout();
    void createUltimateLegendaryLayout();
    void swordBlack(eng::Sprite* sprite, int number);
    bool checkSwordHave(int number) const;
    void allSwordOpacity();
    // index: into the sword sprites, in display order.
    void choiceSword(int index, bool owned);
    void onSelectButton(bool isSelected);
    void offSelectButton();
    void selectOn();
    void onBack();
    void initTouch();
    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);

    // --- state, for tests ----------------------------------------------------------------
    eng::ScrollView* getScrollView() const { return scroll_; }
    eng::Node* getContent() const { return content_; }
    eng::MenuItemImage* getSelectButton() const { return selectButton_; }
    eng::MenuItemImage* getBackButton() const { return backButton_; }
    eng::Label* getDamageText() const { return damageText_; }
    const std::vector<eng::Sprite*>& getSwordSprites() const { return swords_; }
    eng::Sprite* getSwordSprite(int number) const;
    int getViewedSword() const { return viewed_; }
    int getSelectedSword() const { return selected_; }

protected:
    InventoryCollection() = default;
    bool initWithPanel(CloseCallback onClose, InventorySword* swordPanel);

private:
    void buildTitle();
    void buildButtons();
    void buildSections();
    void chooseSelectedSword();
    void installBackKey();
    // The sword sprite placed at `at` in the content.
    eng::Sprite* addSword(int number, eng::Vec2 at);
    // The box of a section at the running offset; returns its height.
    float addSectionBox(const std::string& boxImage);

    CloseCallback onClose_;
    InventorySword* swordPanel_ = nullptr;  // it removes the collection when it leaves
    DataManager* store_ = nullptr;
    eng::ScrollView* scroll_ = nullptr;
    eng::Node* content_ = nullptr;  // the scroll area's container
    eng::MenuItemImage* selectButton_ = nullptr;
    eng::MenuItemImage* backButton_ = nullptr;
    eng::Label* damageText_ = nullptr;  // in the content
    std::vector<int> owned_;
    std::vector<eng::Sprite*> swords_;  // in the content, in display order
    int viewed_ = 0;
    int selected_ = 0;
    float offset_ = 0.0f;  // from the top of the content, where the next section starts
    eng::Vec2 touchStart_;
    bool closed_ = false;
};
