// Text that fits: every value label keeps inside its box at the longest
// value it can show (the stat panel at the highest levels a store can hold,
// the collection's bonus under each sword), and no label of any screen
// leaves the screen, nor the button or box picture it is written on.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "progress/inventory/InventoryStat.h"
#include "run/Player.h"
#include "screens/CreditView.h"
#include "screens/PauseView.h"
#include "screens/kit/DoubleLabel.h"
#include "screens/kit/MenuItemImageSound.h"
#include "tests/app/label_boxes.h"
#include "tests/progress/inventory/scenarios/sword_world.h"

namespace {

using labelboxes::worldRectOf;

class LabelsFit : public SwordWorld {
protected:
    // Every shown label with text lies across the screen's width, the
    // picture it is written on (a button, a box) and the one it sits on.
    static void expectEveryLabelOnScreen(const std::string& where) {
        for (const std::string& fault : labelboxes::labelsOutOfTheirBoxes(where)) {
            ADD_FAILURE() << fault;
        }
    }
    // The upgrades at the highest levels a store can hold: the longest "Lv." texts.
    void setHighestLevels() {
        const int most = Player::clampStoredLevel(INT_MAX);
        for (const char* key : {DataManager::kArmorLevelKey, DataManager::kDamageLevelKey,
                                DataManager::kStraightLevelKey, DataManager::kShieldLevelKey,
                                DataManager::kSmashLevelKey}) {
            setLevel(key, most);
        }
    }
    static void expectWithin(const eng::Node& text, float left, float right,
                             const std::string& what) {
        const eng::Rect r = worldRectOf(text);
        EXPECT_TRUE(r.minX() >= left - 0.5f && r.maxX() <= right + 0.5f)
            << what << " spans " << r.minX() << " to " << r.maxX() << ", its box " << left << " to "
            << right;
    }
};

TEST_F(LabelsFit, TheStatValuesKeepToTheirBoxesAtTheHighestLevels) {
    setHighestLevels();
    ownSwords({22});
    setLevel(DataManager::kSelectedSwordKey, 22);  // "Sword damage 15%", once wider than its box
    openHome();
    openTab(InventoryView::kStatusTab);
    auto* stat = openPanel<InventoryStat>();
    ASSERT_NE(stat, nullptr);
    const float panelX = stat->convertToWorldSpace({0, 0}).x;
    const float panelY = stat->convertToWorldSpace({0, 0}).y;
    // The values box of the background, x 100 to 620 and y 1150 to 1310; the
    // skills' thirds of their shelf, x 60 to 1182.
    for (int value :
         {InventoryStat::kDamageValue, InventoryStat::kHealthValue, InventoryStat::kSwordValue}) {
        const DoubleLabel* label = stat->getValueLabel(value);
        expectWithin(*label, panelX + 100, panelX + 620, label->first->getString());
        for (const eng::Label* part : {label->first, label->second}) {
            const eng::Rect drawn = worldRectOf(*part);
            EXPECT_TRUE(drawn.minY() >= panelY + 1150 && drawn.maxY() <= panelY + 1310)
                << "\"" << part->getString() << "\" runs from y " << drawn.minY() - panelY << " to "
                << drawn.maxY() - panelY << ", out of its box";
        }
    }
    EXPECT_EQ(stat->getValueLabel(InventoryStat::kSwordValue)->second->getString(), "15%");
    const float third = (1182.0f - 60.0f) / 3.0f;
    int column = 0;
    for (int value :
         {InventoryStat::kStraightValue, InventoryStat::kShieldValue, InventoryStat::kSmashValue}) {
        const float left = panelX + 60 + third * float(column++);
        expectWithin(*stat->getValueLabel(value), left, left + third,
                     stat->getValueLabel(value)->first->getString());
    }
    expectEveryLabelOnScreen("status");
}

TEST_F(LabelsFit, EachSwordsBonusKeepsToItsCell) {
    openSword();
    InventoryCollection* collection = openCollection();
    ASSERT_NE(collection, nullptr);
    const std::vector<eng::Sprite*>& swords = collection->getSwordSprites();
    for (size_t i = 0; i < swords.size(); ++i) {
        collection->choiceSword(static_cast<int>(i), false);
        const float x = swords[i]->convertToWorldSpaceAR({0, 0}).x;
        const bool inGrid = swords[i]->getTag() < 25;
        const float half = inGrid ? 350.0f / 2 : 1130.0f / 2;  // a column, or the section's box
        expectWithin(*collection->getDamageText(), x - half, x + half,
                     "sword " + std::to_string(swords[i]->getTag()) + "'s \"" +
                         collection->getDamageText()->getString() + "\"");
    }
    EXPECT_EQ(collection->getDamageText()->getString(), "Critical Damage +25");
}

TEST_F(LabelsFit, NoLabelOfAnyScreenLeavesItOrItsPicture) {
    setHighestLevels();
    setJewels(INT_MAX);
    setKeys(INT_MAX);
    setBoxes(INT_MAX);
    openScene();
    expectEveryLabelOnScreen("title");
    tapTitle();
    stepSeconds(0.6f);
    expectEveryLabelOnScreen("home");
    // The jewel counts stand on the frame's picture in columns of their own.
    for (int kind = 1; kind < 7; ++kind) {
        const eng::Rect count = worldRectOf(*frame()->getJewelLabel(kind));
        const eng::Rect next = worldRectOf(*frame()->getJewelLabel(kind + 1));
        EXPECT_LT(count.maxX(), next.minX()) << "the full purses of jewels " << kind << " and "
                                             << kind + 1 << " run into each other";
    }
    for (int tab :
         {InventoryView::kStatusTab, InventoryView::kSwordTab, InventoryView::kItemsTab}) {
        openTab(tab);
        expectEveryLabelOnScreen("tab " + std::to_string(tab));
    }
    td().pressKey(eng::KeyCode::BACK);  // the open panel closes
    stepSeconds(0.6f);
    tapPlay();
    stepSeconds(0.6f);
    ASSERT_FALSE(scene()->isHomeOpen());
    expectEveryLabelOnScreen("run");
    ui()->pauseWhereBackKeyWould();
    step();
    auto* pause = childOfType<PauseView>(ui());
    ASSERT_NE(pause, nullptr);
    expectEveryLabelOnScreen("pause");
    tapNode(pause->getCreditItem());
    expectEveryLabelOnScreen("credits");
}

}  // namespace
