// The whole game with the keyboard alone, as a player without a mouse
// meets it: from the title through an upgrade bought, a box opened and a
// sword equipped, to a run, its pause screen and the credits. Every step
// moves the focus with arrows only and presses with Enter, and the ring
// never rests where nothing could be tapped.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Menu.h"
#include "progress/inventory/InventoryPopup.h"
#include "progress/inventory/InventoryStat.h"
#include "screens/CreditView.h"
#include "screens/PauseView.h"
#include "screens/kit/MenuItemImageSound.h"
#include "tests/progress/inventory/scenarios/sword_world.h"

namespace {

using eng::KeyCode;

class KeyboardWalk : public SwordWorld {
protected:
    void SetUp() override {
        SwordWorld::SetUp();
        focus_ = std::make_unique<eng::FocusNavigator>();
    }
    void TearDown() override {
        focus_.reset();
        SwordWorld::TearDown();
    }

    void key(KeyCode k) {
        td().pressKey(k);
        step();
        expectRingOnACandidate();
    }
    // Moves the focus with the arrows toward `target`, as a player would: the
    // longer way first, the other way from a button the walk came back to.
    // False when it never gets there.
    bool focusOn(const eng::Node* target) {
        std::map<const eng::Node*, int> tries;
        for (int i = 0; i < 60 && focus_->getFocused() != target; ++i) {
            eng::Node* from = focus_->getFocused();
            if (from == nullptr) {
                key(KeyCode::DOWN_ARROW);
                continue;
            }
            const eng::Vec2 d = centre(*target) - centre(*from);
            const KeyCode across = d.x > 0 ? KeyCode::RIGHT_ARROW : KeyCode::LEFT_ARROW;
            const KeyCode along = d.y > 0 ? KeyCode::UP_ARROW : KeyCode::DOWN_ARROW;
            const bool sideways = (std::fabs(d.x) > std::fabs(d.y)) != (tries[from]++ % 2 == 1);
            key(sideways ? across : along);
            if (focus_->getFocused() == from) key(sideways ? along : across);
        }
        return focus_->getFocused() == target;
    }
    static eng::Vec2 centre(const eng::Node& node) {
        const eng::Rect r = eng::FocusNavigator::worldRect(node);
        return {r.midX(), r.midY()};
    }
    void expectRingOnACandidate() {
        eng::Node* focused = focus_->getFocused();
        if (focused == nullptr) return;
        const auto nodes = focus_->candidates();
        EXPECT_NE(std::find(nodes.begin(), nodes.end(), focused), nodes.end())
            << "the ring rests on something no finger could tap";
    }

    std::unique_ptr<eng::FocusNavigator> focus_;
};

TEST_F(KeyboardWalk, FromTheTitleThroughTheInventoryARunAndTheCredits) {
    setJewels(500);
    setKeys(1);
    setBoxes(1);
    openScene();
    key(KeyCode::ENTER);
    ASSERT_TRUE(scene()->isHomeOpen()) << "Enter on the title presses TAP";
    stepSeconds(0.6f);

    // STATUS: an upgrade bought with keys, then the popup and the tab closed.
    ASSERT_TRUE(focusOn(frame()->getTabButton(InventoryView::kStatusTab)));
    key(KeyCode::ENTER);
    stepSeconds(0.6f);
    auto* stat = openPanel<InventoryStat>();
    ASSERT_NE(stat, nullptr);
    ASSERT_TRUE(focusOn(stat->getButton(InventoryStat::kArmor)));
    key(KeyCode::ENTER);
    stepSeconds(0.6f);
    ASSERT_NE(stat->getPopup(), nullptr);
    ASSERT_TRUE(focusOn(stat->getPopup()->getUpgradeButton()));
    key(KeyCode::ENTER);
    stepSeconds(0.6f);
    EXPECT_EQ(level(DataManager::kArmorLevelKey), 2) << "the upgrade was bought";
    key(KeyCode::BACK);
    stepSeconds(0.6f);
    EXPECT_EQ(stat->getPopup(), nullptr);

    // SWORD: a box opened with the key, then a sword equipped in the collection.
    ASSERT_TRUE(focusOn(frame()->getTabButton(InventoryView::kSwordTab)));
    key(KeyCode::ENTER);
    stepSeconds(0.6f);
    ASSERT_NE(sword(), nullptr);
    ASSERT_TRUE(focusOn(sword()->getUseKeyButton()));
    key(KeyCode::ENTER);
    stepSeconds(4.5f);
    EXPECT_EQ(keys(), 0) << "the key opened the box";
    ASSERT_NE(sword()->getPrizeView(), nullptr);
    key(KeyCode::ENTER);
    step();
    EXPECT_EQ(sword()->getPrizeView(), nullptr) << "Enter ends the prize, as a touch does";
    ownSwords({7});
    ASSERT_TRUE(focusOn(sword()->getCollectionButton()));
    key(KeyCode::ENTER);
    InventoryCollection* collection = sword()->getCollection();
    ASSERT_NE(collection, nullptr);
    ASSERT_TRUE(focusOn(collection->getSwordSprite(7)));
    key(KeyCode::ENTER);
    ASSERT_TRUE(focusOn(collection->getSelectButton()));
    key(KeyCode::ENTER);
    EXPECT_EQ(level(DataManager::kSelectedSwordKey), 7) << "the sword was equipped";
    stepSeconds(1.1f);  // the panel takes no input for a second after the collection
    key(KeyCode::BACK);
    stepSeconds(0.6f);

    // A run: PLAY, a few steps, the pause screen, the credits and back.
    ASSERT_TRUE(focusOn(scene()->getTitleMenu()->getChildren().front()));
    key(KeyCode::ENTER);
    ASSERT_FALSE(scene()->isHomeOpen()) << "Enter at home presses PLAY";
    stepSeconds(0.6f);
    td().director()->getEventDispatcher()->dispatchKeyPressed(KeyCode::DOWN_ARROW);
    step(30);
    td().director()->getEventDispatcher()->dispatchKeyReleased(KeyCode::DOWN_ARROW);
    EXPECT_GT(ui()->getMoveCount(), 0) << "the arrows steered";
    key(KeyCode::BACK);
    PauseView* pause = childOfType<PauseView>(ui());
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(focusOn(pause->getCreditItem()));
    key(KeyCode::ENTER);
    CreditView* credits = childOfType<CreditView>(pause);
    ASSERT_NE(credits, nullptr);
    ASSERT_TRUE(focusOn(credits->getCloseItem()));
    key(KeyCode::ENTER);
    step();
    ASSERT_TRUE(focusOn(pause->getContinueItem()));
    key(KeyCode::ENTER);
    EXPECT_EQ(childOfType<PauseView>(ui()), nullptr);
    EXPECT_FALSE(engine()->isPaused()) << "the run goes on";
}

}  // namespace
