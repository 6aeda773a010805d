// The whole game with a game controller and no mouse: from the title
// through the inventory and a run to the pause screen, home, and quitting
// with the back key twice. The pad's buttons arrive as the desktop's input
// hands them over; the keyboard focus is the one the program runs with.

#include <gtest/gtest.h>

#include <memory>

#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/FocusNavigator.h"
#include "progress/inventory/InventoryView.h"
#include "screens/PauseView.h"
#include "screens/kit/MenuItemImageSound.h"
#include "tests/support/game/GameWorld.h"

namespace {

using eng::ControllerButton;

class ControllerPlay : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        focus_ = std::make_unique<eng::FocusNavigator>();
    }
    void TearDown() override {
        focus_.reset();
        GameWorld::TearDown();
    }

    void press(ControllerButton button) {
        engine()->getEventDispatcher()->dispatchControllerButton(button, true);
        engine()->getEventDispatcher()->dispatchControllerButton(button, false);
        step();
    }
    // Moves the focus with the d-pad until it rests on `target` (at most a
    // screenful of buttons); false when it never gets there.
    bool focusOn(const eng::Node* target) {
        for (const ControllerButton way :
             {ControllerButton::DPAD_DOWN, ControllerButton::DPAD_RIGHT, ControllerButton::DPAD_UP,
              ControllerButton::DPAD_LEFT}) {
            for (int i = 0; i < 12 && focus_->getFocused() != target; ++i) press(way);
            if (focus_->getFocused() == target) return true;
        }
        return false;
    }
    static bool isInside(const eng::Node* node, const eng::Node* root) {
        for (; node != nullptr; node = node->getParent()) {
            if (node == root) return true;
        }
        return false;
    }

    std::unique_ptr<eng::FocusNavigator> focus_;
};

TEST_F(ControllerPlay, FromTheTitleToQuittingWithoutAMouse) {
    openScene();
    press(ControllerButton::A);
    ASSERT_TRUE(scene()->isHomeOpen()) << "A on the title presses TAP";
    stepSeconds(0.6f);  // the inventory slides in

    // Home: the focus reaches the inventory's tabs as well as PLAY; a tab
    // opens with A and closes with B, the back key.
    InventoryView* inventory = scene()->getInventory();
    eng::Node* tab = nullptr;
    for (eng::Node* node : focus_->candidates()) {
        if (tab == nullptr && isInside(node, inventory)) tab = node;
    }
    ASSERT_NE(tab, nullptr) << "the inventory's tabs take the focus";
    ASSERT_TRUE(focusOn(tab));
    press(ControllerButton::A);
    stepSeconds(0.6f);
    EXPECT_NE(inventory->getOpenTab(), InventoryView::kNoTab) << "A opened the tab";
    press(ControllerButton::B);
    stepSeconds(0.6f);
    EXPECT_EQ(inventory->getOpenTab(), InventoryView::kNoTab) << "B closed it";
    EXPECT_FALSE(engine()->isEnding());
    press(ControllerButton::START);
    ASSERT_FALSE(scene()->isHomeOpen()) << "Start pressed PLAY";

    // The run: the stick steers, Start pauses.
    stepSeconds(0.6f);
    engine()->getEventDispatcher()->dispatchControllerStick({0.0f, -1.0f});
    step(30);
    EXPECT_GT(ui()->getMoveCount(), 0) << "the stick steered";
    engine()->getEventDispatcher()->dispatchControllerStick({});
    press(ControllerButton::START);
    PauseView* pause = childOfType<PauseView>(ui());
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(focus_->getFocused(), pause->getContinueItem()) << "shown at once, on continue";
    press(ControllerButton::B);
    EXPECT_EQ(childOfType<PauseView>(ui()), nullptr) << "B on the pause screen is the back key";
    EXPECT_FALSE(engine()->isPaused());

    // Home from the pause screen, by the focus.
    press(ControllerButton::START);
    pause = childOfType<PauseView>(ui());
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(focusOn(pause->getHomeItem()));
    press(ControllerButton::A);
    stepSeconds(1.0f);
    ASSERT_EQ(dynamic_cast<eng::TransitionFade*>(engine()->getRunningScene()), nullptr);
    ASSERT_NE(scene(), nullptr);
    EXPECT_FALSE(scene()->isHomeOpen()) << "a new scene at the title";

    // The back key twice quits.
    press(ControllerButton::B);
    EXPECT_FALSE(engine()->isEnding());
    press(ControllerButton::B);
    EXPECT_TRUE(engine()->isEnding());
}

}  // namespace
