// Menus, image items and toggles driven by touches through the director's
// event dispatcher.

#include <gtest/gtest.h>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "render_fixture.h"

namespace {

using namespace rendertest;

class MenuTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Both halves get the same colour, so a pixel anywhere on the item tells which picture is
        // drawn: red for normal, blue for pressed.
        normal_ = writePng("btn.png", halvesImage(100, 60, kRed, kRed));
        pressed_ = writePng("btn_prs.png", halvesImage(100, 60, kBlue, kBlue));
        item_ = eng::MenuItemImage::create(normal_, pressed_, [this](eng::Ref* sender) {
            ++taps_;
            sender_ = sender;
        });
        item_->setPosition(300, 300);  // covers x 250..350, y 270..330
        menu_ = eng::Menu::create(item_);
        scene_->addChild(menu_);
        step();
    }

    eng::EventDispatcher* input() { return director_->getEventDispatcher(); }
    // Sends no move in between, so the lift point alone decides whether the finger is still on the
    // item. Both events carry touch id 1, which ties them together.
    void tap(eng::Vec2 down, eng::Vec2 up) {
        input()->dispatchTouchBegan(1, down);
        input()->dispatchTouchEnded(1, up);
    }

    std::string normal_, pressed_;
    eng::MenuItemImage* item_ = nullptr;
    eng::Menu* menu_ = nullptr;
    int taps_ = 0;
    eng::Ref* sender_ = nullptr;
};

TEST_F(MenuTest, ActivatesWhenTheFingerLiftsOnTheItem) {
    // (340, 320) is away from the first point but still inside 250..350 by 270..330.
    tap({300, 300}, {340, 320});
    EXPECT_EQ(taps_, 1);
    EXPECT_EQ(sender_, item_);
}

TEST_F(MenuTest, NothingWhenTheFingerLiftsOutside) {
    input()->dispatchTouchBegan(1, {300, 300});
    input()->dispatchTouchMoved(1, {500, 500});
    EXPECT_FALSE(item_->isSelected()) << "leaving the item drops the pressed look";
    input()->dispatchTouchEnded(1, {500, 500});
    tap({300, 300}, {600, 300});  // no move events on the way
    EXPECT_EQ(taps_, 0);
    tap({100, 100}, {300, 300});  // began outside: not claimed
    EXPECT_EQ(taps_, 0);
}

TEST_F(MenuTest, ShowsTheSelectedImageWhileThePressLasts) {
    EXPECT_EQ(item_->getImageName(), normal_);
    input()->dispatchTouchBegan(1, {300, 300});
    // The item switches pictures during the dispatch itself, so the name changes without a step;
    // draw() then brings it to the screen.
    EXPECT_EQ(item_->getImageName(), pressed_);
    draw();
    EXPECT_EQ(pixel(300.5f, 300.5f), kBlue);
    input()->dispatchTouchEnded(1, {300, 300});
    EXPECT_EQ(item_->getImageName(), normal_);
    draw();
    EXPECT_EQ(pixel(300.5f, 300.5f), kRed);
}

struct BlockedCase {
    const char* name;
    void (*block)(eng::Menu*, eng::MenuItemImage*);
};

class MenuBlockedTest : public MenuTest, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(MenuBlockedTest, IgnoresTouches) {
    // The same tap counts once on an unblocked menu, so a count of 0 comes from the block.
    GetParam().block(menu_, item_);
    tap({300, 300}, {300, 300});
    EXPECT_EQ(taps_, 0);
}

// The menu hangs directly on the scene, so ParentHidden hides the scene itself: visibility has to
// be checked up through the ancestors, not just on the menu and the item.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuBlockedTest,
    ::testing::Values(
        BlockedCase{"MenuDisabled",
                    [](eng::Menu* m, eng::MenuItemImage*) { m->setEnabled(false); }},
        BlockedCase{"ItemDisabled",
                    [](eng::Menu*, eng::MenuItemImage* i) { i->setEnabled(false); }},
        BlockedCase{"ItemHidden", [](eng::Menu*, eng::MenuItemImage* i) { i->setVisible(false); }},
        BlockedCase{"MenuHidden", [](eng::Menu* m, eng::MenuItemImage*) { m->setVisible(false); }},
        BlockedCase{"ParentHidden",
                    [](eng::Menu* m, eng::MenuItemImage*) { m->getParent()->setVisible(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, ClaimedTouchIsSwallowedFromNodesBelow) {
    auto* below = eng::Node::create();
    // Order -1 puts this node behind the menu, so the menu is offered the touch first.
    scene_->addChild(below, -1);
    int belowBegan = 0;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // The comma operator counts the touch, then yields true to claim it.
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++belowBegan, true; };
    input()->addEventListenerWithSceneGraphPriority(listener, below);
    tap({300, 300}, {300, 300});
    EXPECT_EQ(belowBegan, 0);
    tap({700, 700}, {700, 700});
    EXPECT_EQ(belowBegan, 1) << "touches off the items go on";
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    // The removal happens while the menu is still handling the touch, so menu and item must
    // outlive their own callback. Afterwards menu_ and item_ may point to freed nodes, and the
    // test does not use them again.
    item_->setCallback([this](eng::Ref*) {
        ++taps_;
        menu_->removeFromParent();
    });
    tap({300, 300}, {300, 300});
    EXPECT_EQ(taps_, 1);
    step();
    tap({300, 300}, {300, 300});
    EXPECT_EQ(taps_, 1);
}

TEST_F(MenuTest, OpacityCascadesToTheItems) {
    // Opacity is set on the menu alone, and black is the bare background, so the item must have
    // taken the value over.
    menu_->setOpacity(0);
    draw();
    EXPECT_EQ(pixel(300.5f, 300.5f), kBlack);
}

// A dimmed menu (opacity 76 while a panel covers the title) shows every
// look of every item dimmed: the normal and pressed pictures and a toggle's
// sub-items, whose pictures sit two levels below the menu.
TEST_F(MenuTest, DimmedMenuDimsEveryLookOfItsItems) {
    const std::string green = writePng("green.png", halvesImage(80, 80, kGreen, kGreen));
    // The first nullptr is the callback, the last one ends the list of states.
    auto* toggle = eng::MenuItemToggle::createWithCallback(
        nullptr, eng::MenuItemImage::create(green, green), nullptr);
    toggle->setPosition(700, 700);
    menu_->addChild(toggle);
    menu_->setOpacity(76);
    draw();
    // Over black, full red at opacity 76 gives 255 * 76 / 255 = 76. Dimming applied twice on the
    // way down the tree would give about 23.
    EXPECT_EQ(pixel(300.5f, 300.5f), eng::Color4B(76, 0, 0, 255));
    EXPECT_EQ(pixel(700.5f, 700.5f), eng::Color4B(0, 76, 0, 255));

    input()->dispatchTouchBegan(1, {300, 300});  // the pressed look
    draw();
    EXPECT_EQ(pixel(300.5f, 300.5f), eng::Color4B(0, 0, 76, 255));
    input()->dispatchTouchEnded(1, {300, 300});

    menu_->setOpacity(255);
    draw();
    EXPECT_EQ(pixel(300.5f, 300.5f), kRed) << "restored at full strength";
}

TEST_F(MenuTest, ToggleStepsToTheNextStateThenCallsBack) {
    const std::string off = writePng("off.png", halvesImage(80, 80, kGreen, kGreen));
    std::vector<unsigned> seen;
    auto* toggle = eng::MenuItemToggle::createWithCallback(
        [&](eng::Ref* sender) {
            // The index is read inside the callback, so it shows the state after the step: 0 to 1
            // on the first tap, round to 0 on the second.
            seen.push_back(static_cast<eng::MenuItemToggle*>(sender)->getSelectedIndex());
        },
        eng::MenuItemImage::create(normal_, pressed_), eng::MenuItemImage::create(off, off),
        nullptr);
    ASSERT_EQ(toggle->getItemCount(), 2u);
    toggle->setPosition(700, 700);
    menu_->addChild(toggle);
    EXPECT_EQ(toggle->getImageName(), normal_);

    tap({700, 700}, {700, 700});
    tap({700, 700}, {700, 700});
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0}));
    // The toggle takes on the size of the state it shows, so it goes from 100 x 60 to 80 x 80
    // here.
    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->getImageName(), off);
    EXPECT_EQ(toggle->getContentSize(), eng::Size(80, 80));
    EXPECT_EQ(seen.size(), 2u) << "setting the index does not call back";
    draw();
    EXPECT_EQ(pixel(700.5f, 700.5f), kGreen);
}

}  // namespace
