// The touch-cancel layer swallows every touch while it is up, and the
// clicking button still runs its callback when there is no sound manager.

#include <gmock/gmock.h>

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "screens/kit/MenuItemImageSound.h"
#include "screens/kit/UiToolMethods.h"
#include "tests/screens/kit/ui_kit_world.h"
#include "tests/support/TestRunHost.h"

namespace {

// Puts one 200 by 200 button on the main layer and counts how often its callback runs, with and
// without touch-cancel layers above it. Taps go through the director as real touches, so a tap
// that leaves the counter unchanged was held back on its way. The cancel layers are counted by
// their tag among the main layer's children, which shows creation and removal separately from
// their effect on touches. The last test uses the plain scene fixture and activates its button
// directly.
class TouchCancelTest : public UiKitWorld {
protected:
    void SetUp() override {
        // Has to run first, because it creates the layer that the menu is added to.
        UiKitWorld::SetUp();
        button_ = eng::MenuItem::create([this](eng::Ref*) { ++taps_; });
        button_->setContentSize(eng::Size(200, 200));
        button_->setPosition(400, 600);
        eng::Menu* menu = eng::Menu::create(button_);
        menu->setPosition(0, 0);
        layer()->addChild(menu, 10);
        step();
    }

    // A tap on the middle of the button.
    void tap() {
        // (100, 100) is the centre in the button's own space. Converting it to world space keeps
        // the tap on target wherever the button is placed.
        const eng::Vec2 at = button_->convertToWorldSpace(eng::Vec2(100, 100));
        td().tap(at.x, at.y);
        step();
    }
    int cancelLayers() const {
        int count = 0;
        for (eng::Node* child : layer()->getChildren()) {
            count += child->getTag() == UiToolMethods::kTouchCancelTag;
        }
        return count;
    }

    eng::MenuItem* button_ = nullptr;  // owned by its menu
    int taps_ = 0;
};

TEST_F(TouchCancelTest, ButtonWorksWithoutTheLayer) {
    tap();
    EXPECT_EQ(taps_, 1);
}

TEST_F(TouchCancelTest, TouchUnderTheLayerNeverReachesTheButton) {
    UiToolMethods::createTouchCancelLayer();
    ASSERT_EQ(cancelLayers(), 1);
    // Looks the layer up by the number itself, while cancelLayers() uses the constant, so a
    // changed constant is noticed here.
    eng::Node* blocker = layer()->getChildByTag(1112);
    EXPECT_EQ(blocker->getLocalZOrder(), 100000);
    tap();
    EXPECT_EQ(taps_, 0);
    UiToolMethods::removeTouchCancelLayer();
    EXPECT_EQ(cancelLayers(), 0);
    tap();
    EXPECT_EQ(taps_, 1) << "its listener goes with the layer";
}

// Each create adds another layer and each removal takes away just one, so callers have to pair the
// calls.
TEST_F(TouchCancelTest, TwoLayersNeedTwoRemovals) {
    UiToolMethods::createTouchCancelLayer();
    UiToolMethods::createTouchCancelLayer();
    EXPECT_EQ(cancelLayers(), 2);
    UiToolMethods::removeTouchCancelLayer();
    EXPECT_EQ(cancelLayers(), 1);
    tap();
    EXPECT_EQ(taps_, 0) << "one layer is still up";
    UiToolMethods::removeTouchCancelLayer();
    tap();
    EXPECT_EQ(taps_, 1);
}

TEST_F(TouchCancelTest, RemovalWithoutALayerDoesNothing) {
    // The count is taken with the menu already present, so a removal that took the wrong child
    // would show.
    const size_t children = layer()->getChildrenCount();
    UiToolMethods::removeTouchCancelLayer();
    EXPECT_EQ(layer()->getChildrenCount(), children);
    tap();
    EXPECT_EQ(taps_, 1);
}

TEST_F(UiKitWorld, ClickingButtonRunsItsCallbackWithoutASoundManager) {
    testsupport::TestRunHost host;  // a game whose sound manager is not made
    int taps = 0;
    eng::Ref* sender = nullptr;
    auto* item = MenuItemImageSound::create("inventory/inventory_sword/btn_usekey_on.png",
                                            "inventory/inventory_sword/btn_usekey_off.png",
                                            [&](eng::Ref* s) {
                                                ++taps;
                                                sender = s;
                                            });
    ASSERT_NE(item, nullptr);
    item->activate();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(sender, item);
    item->setEnabled(false);
    item->activate();
    EXPECT_EQ(taps, 1) << "a disabled button does nothing";
}

}  // namespace
